#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QFrame>

namespace tw {

// A horizontal line across the control's width; never focused.
class Separator : public QFrame, public ControlBase {
    Q_OBJECT
public:
    Separator();

    struct EventsT {
        Event<void(Separator*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
