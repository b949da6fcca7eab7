#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QToolButton>

namespace tw {

// A small triangle that shows whether something is disclosed: it points to
// the side it faces while closed (Value false) and down while open.
class DisclosureTriangle : public QToolButton, public ControlBase {
    Q_OBJECT
public:
    enum class Facing { Right, Left };

    DisclosureTriangle();

    Facing FacingSide() const { return facing_; }
    void SetFacing(Facing facing);
    bool Value() const { return isChecked(); }
    void SetValue(bool open) { setChecked(open); }

    struct EventsT {
        Event<void(DisclosureTriangle*)> Opening;
        // The value changed, by the user or by the program.
        Event<void(DisclosureTriangle*)> Action;
        // The user clicked it (after Action); SetValue raises none.
        Event<void(DisclosureTriangle*)> Pressed;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

private:
    void showArrow();

    Facing facing_ = Facing::Right;
};

} // namespace tw
