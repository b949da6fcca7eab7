/*
 * Runs a control's mouse handlers behind AtQtBoundary and delivers a release only after a press
 * that was taken, which taken_ remembers.
 */
#include "framework/gui/mouse_press.h"

#include "framework/gui/qt_boundary.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace tw {

namespace {

QPoint pointsOf(const QMouseEvent* event)
{
    const QPointF at = event->position();
    // Floor, not truncation: -0.5 becomes -1, outside the control, rather than 0.
    return {int(std::floor(at.x())), int(std::floor(at.y()))};
}

} // namespace

void MousePress::Pressed(QWidget* control, QMouseEvent* event, const Down& down)
{
    const QPoint at = pointsOf(event);
    QPointer<QWidget> alive(control);
    contextual_ = event->button() == Qt::RightButton;
    ended_ = false;
    const bool taken = AtQtBoundary(control, [&] { return down(at.x(), at.y()); });
    // The control owns this object, so once it is gone no member may be touched.
    if (!alive)
        return;
    contextual_ = false;
    // A taken press is still accepted after End, but its release is dropped.
    taken_ = taken && !ended_;
    if (taken)
        event->accept();
    else
        event->ignore();
}

void MousePress::Released(QWidget* control, QMouseEvent* event, const Up& up)
{
    if (!taken_) {
        event->ignore();
        return;
    }
    taken_ = false;
    const QPoint at = pointsOf(event);
    AtQtBoundary(control, [&] { up(at.x(), at.y()); });
}

} // namespace tw
