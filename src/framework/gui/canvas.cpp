#include "framework/gui/canvas.h"

#include "framework/gui/graphics.h"
#include "framework/gui/qt_boundary.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace tw {

namespace {

QPoint pointsOf(const QMouseEvent* event)
{
    const QPointF at = event->position();
    return {int(std::floor(at.x())), int(std::floor(at.y()))};
}

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const Picture& picture)
{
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
        Graphics g(painter, rect(), font());
        Event_Paint(g);
    });
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = pointsOf(event);
    QPointer<Canvas> self(this);
    contextual_ = event->button() == Qt::RightButton;
    pressEnded_ = false;
    const bool taken = AtQtBoundary(this, [&] { return Event_MouseDown(at.x(), at.y()); });
    if (!self)
        return;
    contextual_ = false;
    pressTaken_ = taken && !pressEnded_;
    if (taken)
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressTaken_) {
        event->ignore();
        return;
    }
    pressTaken_ = false;
    const QPoint at = pointsOf(event);
    AtQtBoundary(this, [&] { Event_MouseUp(at.x(), at.y()); });
}

} // namespace tw
