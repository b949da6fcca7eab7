/*
 * Paints the backdrop and then lets the paint hook draw over it, and passes mouse input on to the
 * other hooks. Press and release both go through press_, which carries the state between them.
 */
#include "framework/gui/canvas.h"

#include "framework/gui/graphics.h"
#include "framework/gui/qt_boundary.h"

#include <QPainter>

namespace tw {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const Picture& picture)
{
    // update() only schedules a repaint, so several changes in a row can be painted together.
    backdrop_ = picture;
    update();
}

void Canvas::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
}

void Canvas::SetAcceptFocus(bool accept)
{
    setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    backdrop_.Draw(painter, QPointF(0, 0));
    AtQtBoundary(this, [&] {
        // Graphics draws with the painter above, so a hook must not keep it after returning.
        Graphics g(painter, rect(), font());
        Event_Paint(g);
    });
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    press_.Pressed(this, event, [this](int x, int y) { return Event_MouseDown(x, y); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    press_.Released(this, event, [this](int x, int y) { Event_MouseUp(x, y); });
}

void Canvas::enterEvent(QEnterEvent*)
{
    AtQtBoundary(this, [this] { Event_MouseEnter(); });
}

} // namespace tw
