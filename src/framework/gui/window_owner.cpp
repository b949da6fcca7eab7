#include "framework/gui/window_owner.h"

#include "framework/gui/menu_router.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/window_base.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

bool canOwn(const WindowBase* w, const QWidget* self)
{
    return w && w != self && !w->IsClosed() && w->isVisible() && !w->isMinimized();
}

int ontoRange(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

void placeOverOwner(QWidget& window, const WindowBase& owner, bool centre, const QMargins& knownFrame)
{
    const QMargins margins = Window_ExpectedFrame(owner, knownFrame);
    const QRect frame = window.geometry().marginsAdded(margins);
    const QRect available = Placement_AvailableAreaAt(owner.Bounds());
    const QRect placed =
        centre ? Placement_OverOwner(owner.Bounds(), frame.size(), available) : Placement_OntoArea(frame, available);
    if (placed != frame)
        window.setGeometry(placed.marginsRemoved(margins));
}

const QString kPlaceAgainName = QStringLiteral("tw-place-when-owner-framed");

// Places its window over the owner again once the owner's handle is first
// exposed, by which time the window manager has framed it, and again as the
// owner takes its place for a short while after (a window manager may move
// a window it has framed a moment later, on a busy machine a long one); then
// goes. A child of the window, so it goes with it.
class PlaceWhenOwnerFramed final : public QObject {
public:
    PlaceWhenOwnerFramed(QWidget& window, const WindowBase& owner, bool centre, const QMargins& knownFrame)
        : QObject(&window), window_(window), owner_(&owner), ownerObject_(&owner), ownerHandle_(owner.windowHandle()),
          centre_(centre), knownFrame_(knownFrame)
    {
        setObjectName(kPlaceAgainName);
        ownerHandle_->installEventFilter(this);
    }

    // Events come while the owner is being destroyed too, when it is no
    // window any more: they are told apart by object, never through it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!ownerObject_)
            return false;
        if (watched == ownerHandle_ && event->type() == QEvent::Expose && ownerHandle_->isExposed()) {
            watched->removeEventFilter(this);
            const_cast<QObject*>(ownerObject_.data())->installEventFilter(this);
            QTimer::singleShot(kSettleMs, this, [this] { deleteLater(); });
            placeSoon();
        } else if (watched == ownerObject_.data()
                   && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            placeSoon();
        }
        return false;
    }

private:
    // How long after its framing the owner's moves are followed.
    static constexpr int kSettleMs = 3000;

    // After the owner's own handling of the event, which applies the frame
    // it asked for before it was framed.
    void placeSoon()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (ownerObject_ && window_.isVisible())
                    placeOverOwner(window_, *owner_, centre_, knownFrame_);
            },
            Qt::QueuedConnection);
    }

    QWidget& window_;
    const WindowBase* owner_;
    QPointer<const QObject> ownerObject_;
    QPointer<QWindow> ownerHandle_;
    bool centre_;
    QMargins knownFrame_;
};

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

QPoint Placement_CenteredOver(const QRect& ownerFrame, const QSize& frame)
{
    const double left = ownerFrame.left() + ownerFrame.width() / 2.0 - frame.width() / 2.0;
    const double top = ownerFrame.top() + ownerFrame.height() / 2.0 - frame.height() / 2.0;
    return QPoint(static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)));
}

QRect Placement_OverOwner(const QRect& ownerFrame, const QSize& frame, const QRect& available)
{
    return Placement_OntoArea(QRect(Placement_CenteredOver(ownerFrame, frame), frame), available);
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

QMargins Window_ExpectedFrame(const WindowBase& owner, const QMargins& knownFrame)
{
    if (!knownFrame.isNull())
        return knownFrame;
    const QRect ownerFrame = owner.Bounds();
    const QRect ownerInner = owner.geometry();
    return QMargins(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                    ownerFrame.right() - ownerInner.right(), ownerFrame.bottom() - ownerInner.bottom());
}

void Window_PlaceOverOwner(QWidget& window, const WindowBase& owner, bool centre, const QMargins& knownFrame)
{
    placeOverOwner(window, owner, centre, knownFrame);
    // The latest showing's wait replaces an earlier one.
    delete window.findChild<QObject*>(kPlaceAgainName, Qt::FindDirectChildrenOnly);
    if (owner.isVisible() && owner.windowHandle() && !owner.windowHandle()->isExposed())
        new PlaceWhenOwnerFramed(window, owner, centre, knownFrame);
}

} // namespace tw
