#include "framework/gui/window_owner.h"

#include "framework/gui/menu_router.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/window_base.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

bool canOwn(const WindowBase* w, const QWidget* self)
{
    return w && w != self && !w->IsClosed() && w->isVisible() && !w->isMinimized();
}

int centredStart(int ownerStart, int ownerLength, int length)
{
    return static_cast<int>(std::trunc(ownerStart + ownerLength / 2.0 - length / 2.0));
}

int ontoRange(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

WindowBase* Window_Owner(WindowBase* given, const QWidget* self)
{
    if (given && given != self)
        return given;
    if (auto* active = qobject_cast<WindowBase*>(QApplication::activeWindow()); canOwn(active, self))
        return active;
    const QList<WindowBase*> windows = Router().WindowsFrontToBack();
    const auto front = std::find_if(windows.cbegin(), windows.cend(), [self](const WindowBase* w) { return canOwn(w, self); });
    return front == windows.cend() ? nullptr : *front;
}

QRect Placement_OntoArea(const QRect& frame, const QRect& available)
{
    return QRect(QPoint(ontoRange(frame.left(), frame.width(), available.left(), available.width()),
                        ontoRange(frame.top(), frame.height(), available.top(), available.height())),
                 frame.size());
}

QRect Placement_OverOwner(const QRect& ownerFrame, const QSize& frame, const QRect& available)
{
    const QRect centred(QPoint(centredStart(ownerFrame.left(), ownerFrame.width(), frame.width()),
                               centredStart(ownerFrame.top(), ownerFrame.height(), frame.height())),
                        frame);
    return Placement_OntoArea(centred, available);
}

QRect Placement_AvailableAreaAt(const QRect& rect)
{
    const QList<ScreenArea> screens = Screens().Screens();
    if (screens.isEmpty())
        return rect;
    const auto holding = std::find_if(screens.cbegin(), screens.cend(),
                                      [&rect](const ScreenArea& s) { return s.geometry.contains(rect.center()); });
    return (holding == screens.cend() ? screens.constFirst() : *holding).available;
}

void Window_TieToOwner(QWidget& window, const QWidget& owner)
{
    window.winId();
    owner.window()->winId();
    if (window.windowHandle() && owner.window()->windowHandle())
        window.windowHandle()->setTransientParent(owner.window()->windowHandle());
}

void Window_PlaceOverOwner(QWidget& window, const WindowBase& owner, bool centre, const QMargins& knownFrame)
{
    const QRect ownerFrame = owner.Bounds();
    const QRect ownerInner = owner.geometry();
    const QMargins margins = knownFrame.isNull()
                                 ? QMargins(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                                            ownerFrame.right() - ownerInner.right(),
                                            ownerFrame.bottom() - ownerInner.bottom())
                                 : knownFrame;
    const QRect frame = window.geometry().marginsAdded(margins);
    const QRect available = Placement_AvailableAreaAt(ownerFrame);
    const QRect placed =
        centre ? Placement_OverOwner(ownerFrame, frame.size(), available) : Placement_OntoArea(frame, available);
    if (placed != frame)
        window.setGeometry(placed.marginsRemoved(margins));
}

} // namespace tw
