#include "framework/gui/window_geometry.h"

#include "framework/core/exceptions.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/window_base.h"

#include <QRegion>
#include <QWidget>

namespace tw {

namespace {

QWidget* windowGeometryContainer(const QWidget* control)
{
    if (!control || !control->parentWidget())
        throw NilObjectException(QStringLiteral("control without a container"));
    return control->parentWidget();
}

// Content coordinates are those of the window's content widget, or of the
// top-level widget for a control outside a window of ours.
QWidget* windowGeometryOrigin(const QWidget* control)
{
    QWidget* top = control->window();
    if (auto* window = qobject_cast<WindowBase*>(top)) {
        if (window->Content()->isAncestorOf(control))
            return window->Content();
    }
    return top;
}

} // namespace

QRect WindowRect(const QWidget* control)
{
    QWidget* container = windowGeometryContainer(control);
    QWidget* origin = windowGeometryOrigin(control);
    const QPoint topLeft = container == origin ? control->pos() : container->mapTo(origin, control->pos());
    return {topLeft, control->size()};
}

void SetWindowLeft(QWidget* control, int left)
{
    const int dx = left - WindowRect(control).left();
    control->move(control->x() + dx, control->y());
}

void SetWindowTop(QWidget* control, int top)
{
    const int dy = top - WindowRect(control).top();
    control->move(control->x(), control->y() + dy);
}

void SetWindowWidth(QWidget* control, int width)
{
    windowGeometryContainer(control);
    control->resize(width, control->height());
    FollowContainer(control);
}

void SetWindowHeight(QWidget* control, int height)
{
    windowGeometryContainer(control);
    control->resize(control->width(), height);
    FollowContainer(control);
}

bool ShownInWindow(const QWidget* control)
{
    // The visible region is clipped by every container the control lies in.
    return control->isVisible() && !control->visibleRegion().isEmpty();
}

} // namespace tw
