/*
 * Derives the arrow from the checked state and the facing side, and forwards Qt's toggled and
 * clicked signals as events.
 */
#include "framework/gui/disclosure_triangle.h"

#include "framework/gui/qt_boundary.h"

namespace tw {

DisclosureTriangle::DisclosureTriangle()
{
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // No toggle has happened yet, so the closed arrow is set here.
    showArrow();
    connect(this, &QToolButton::toggled, this, [this] {
        // Comes before Action, so handlers already find the new arrow.
        showArrow();
        AtQtBoundary(this, [this] { Events.Action(this); });
    });
    connect(this, &QToolButton::clicked, this, [this] { AtQtBoundary(this, [this] { Events.Pressed(this); }); });
}

void DisclosureTriangle::SetFacing(Facing facing)
{
    facing_ = facing;
    showArrow();
}

void DisclosureTriangle::showArrow()
{
    if (isChecked())
        setArrowType(Qt::DownArrow);
    else
        setArrowType(facing_ == Facing::Left ? Qt::LeftArrow : Qt::RightArrow);
}

} // namespace tw
