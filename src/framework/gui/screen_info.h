#pragma once

#include <QList>
#include <QRect>

namespace tw {

// One screen: its whole area and the part not taken by system bars, in global
// logical pixels.
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// The screens, main screen first.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    virtual QList<ScreenArea> Screens() const = 0;

    static ScreenInfo& Production();
};

ScreenInfo& Screens();

} // namespace tw
