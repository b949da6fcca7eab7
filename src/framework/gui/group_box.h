#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QGroupBox>

namespace tw {

// A framed box around a group of controls, without a caption unless one is
// set. It is their container, with its own AnchorLayout; it never takes the
// focus itself.
class GroupBox : public QGroupBox, public ControlBase {
    Q_OBJECT
public:
    explicit GroupBox(const QString& caption = {});

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }

    struct EventsT {
        Event<void(GroupBox*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
