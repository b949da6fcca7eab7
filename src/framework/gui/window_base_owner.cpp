#include "framework/gui/window_base.h"

#include "framework/gui/window_geometry.h"
#include "framework/gui/window_owner.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace tw {

void WindowBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        placeOverOwner();
    // The window manager has framed the window by the time it is exposed,
    // which it may do without moving the content.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    applyPendingBounds(FrameState::Unknown);
}

bool WindowBase::event(QEvent* event)
{
    // Qt makes the handle anew when a child first needs another kind of
    // surface (a web page's view): the new one is its owner's transient too,
    // tied before it is shown, when the window manager reads the tie.
    if (event->type() == QEvent::WinIdChange && owner_ && internalWinId() && windowHandle() &&
        owner_->windowHandle())
        windowHandle()->setTransientParent(owner_->windowHandle());
    return QWidget::event(event);
}

void WindowBase::Show()
{
    adoptOwner(nullptr, BelongsToOwner);
    show();
    raise();
    activateWindow();
}

void WindowBase::CentreOver(WindowBase* owner)
{
    if (!owner || owner == this)
        return;
    owner_ = owner;
    centreOverOwner_ = true;
}

void WindowBase::adoptOwner(WindowBase* given, bool owned)
{
    // A shown window keeps the owner it has: its handle cannot change kind.
    if (isVisible() || closed_)
        return;
    WindowBase* wanted = given ? given : centreOverOwner_ ? owner_.data() : nullptr;
    if (!wanted && !owned)
        return;
    owner_ = Window_Owner(wanted, this);
    if (!owner_) {
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
        return;
    }
    if (windowType() != Qt::Dialog) {
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        applyTitleBarBoxes();
    }
    Window_TieToOwner(*this, *owner_);
}

void WindowBase::placeOverOwner()
{
    const bool centre = centreOverOwner_;
    centreOverOwner_ = false;
    if (!owner_)
        return;
    // A frame still waiting for the window manager's is placed as a frame;
    // one the program gave stays unless centring was asked for.
    if (pendingBounds_) {
        const QRect ownerFrame = owner_->Bounds();
        const QRect available = Placement_AvailableAreaAt(ownerFrame);
        // A frame too small for the smallest content grows to hold it, its top
        // left kept: the frame it grows to is the one placed.
        const QSize least = frame_->totalMinimumSize().expandedTo(minimumSize()).grownBy(
            Window_ExpectedFrame(*owner_, frameMargins()));
        const QRect frame(pendingBounds_->topLeft(), pendingBounds_->size().expandedTo(least));
        pendingBounds_ = centre ? Placement_OverOwner(ownerFrame, frame.size(), available)
                                : Placement_OntoArea(frame, available);
        return;
    }
    Window_PlaceOverOwner(*this, *owner_, centre || !testAttribute(Qt::WA_Moved), frameMargins());
}

} // namespace tw
