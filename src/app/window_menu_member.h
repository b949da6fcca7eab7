#pragma once

#include <QtGlobal>

// What the Window menu needs of a window it lists: which kind it is, for the
// counters, and the slot it was given.
class WindowMenuMember {
public:
    enum class WindowKind { Main, Editor, Info };

    virtual ~WindowMenuMember() = default;
    virtual WindowKind MenuWindowKind() const = 0;

    qint64 WindowNumber = -1;
};
