#include "framework/gui/window_base.h"

#include "framework/gui/anchor_layout.h"
#include "framework/gui/qt_boundary.h"

#include <QLayout>
#include <QMargins>
#include <QVBoxLayout>
#include <QWindow>

namespace tw {

QSize WindowBase::MinimumContentSize() const
{
    return content_->minimumSize();
}

void WindowBase::SetMinimumContentSize(int width, int height)
{
    // The frame's layout adds the bars to the content's minimum and makes
    // that the window's.
    content_->setMinimumSize(width, height);
    frame_->activate();
}

QSize WindowBase::MaximumContentSize() const
{
    return content_->maximumSize();
}

void WindowBase::SetMaximumContentSize(int width, int height)
{
    content_->setMaximumSize(width, height);
    frame_->activate();
    UpdateContentGeometry();
    const QSize chrome = size() - content_->size();
    setMaximumSize(width + chrome.width(), height + chrome.height());
}

void WindowBase::UpdateContentGeometry() const
{
    // Laid out at once, as the frame's layout would on its next pass: the menu
    // bar across the top, the toolbar and the content below it.
    QRect area = rect();
    QWidget* bar = frame_->menuBar();
    if (bar && !bar->isHidden() && !bar->isWindow()) {
        int height = bar->heightForWidth(area.width());
        if (height < 0)
            height = bar->sizeHint().height();
        bar->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    frame_->setGeometry(area);
    if (auto* anchors = qobject_cast<AnchorLayout*>(content_->layout()))
        anchors->setGeometry(content_->rect());
}

QPoint WindowBase::contentOffset() const
{
    UpdateContentGeometry();
    return content_->mapTo(this, QPoint(0, 0));
}

int WindowBase::Left() const
{
    return geometry().left() + contentOffset().x();
}

int WindowBase::Top() const
{
    return geometry().top() + contentOffset().y();
}

int WindowBase::Width() const
{
    UpdateContentGeometry();
    return content_->width();
}

int WindowBase::Height() const
{
    UpdateContentGeometry();
    return content_->height();
}

void WindowBase::SetLeft(int left)
{
    pendingBounds_.reset();
    QRect g = geometry();
    g.moveLeft(left - contentOffset().x());
    setGeometry(g);
}

void WindowBase::SetTop(int top)
{
    pendingBounds_.reset();
    QRect g = geometry();
    g.moveTop(top - contentOffset().y());
    setGeometry(g);
}

void WindowBase::SetWidth(int width)
{
    pendingBounds_.reset();
    const QSize size(width + (this->width() - Width()), height());
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
}

void WindowBase::SetHeight(int height)
{
    pendingBounds_.reset();
    const QSize size(width(), height + (this->height() - Height()));
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
}

void WindowBase::SetResizable(bool on)
{
    resizable_ = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

QMargins WindowBase::frameMargins() const
{
    // Read afresh from the window system while shown, or while being shown:
    // the widget keeps the margins it read last, which may be those of a frame
    // still being built (a frame smaller than the content), never read again
    // until the next move. A hidden window keeps the frame it had.
    if (isVisible() || frameMargins_.isNull()) {
        if (const QWindow* handle = windowHandle()) {
            const QMargins m = handle->frameMargins();
            if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0)
                frameMargins_ = m;
        }
    }
    return frameMargins_;
}

QRect WindowBase::Bounds() const
{
    return geometry().marginsAdded(frameMargins());
}

void WindowBase::SetBounds(const QRect& frame)
{
    pendingBounds_ = frame;
    applyPendingBounds(FrameState::Unknown);
}

void WindowBase::applyPendingBounds(FrameState state)
{
    if (!pendingBounds_)
        return;
    // A maximized or full-screen window has the system's geometry, not ours.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        pendingBounds_.reset();
        return;
    }
    const QRect frame = *pendingBounds_;
    if (!testAttribute(Qt::WA_WState_Created)) {
        // Before the window exists a move places its frame, wherever the
        // window manager's frame will be, as long as showing it changes its
        // size no more: Qt would then place the content there instead. The
        // bars' heights, and so the smallest size, are final once polished.
        ensurePolished();
        frame_->activate();
        resize(frame.size());
        move(frame.topLeft());
        return;
    }
    // The window manager frames a window only once it is shown: until then its
    // margins count as none and the frame is applied again when they come. A
    // move would place the content where the frame belongs.
    const QMargins margins = frameMargins();
    if (state == FrameState::Unknown && margins.isNull()) {
        resize(frame.size());
        return;
    }
    pendingBounds_.reset();
    setGeometry(frame.marginsRemoved(margins));
}

bool WindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        applyPendingBounds(FrameState::Unknown);
    return QWidget::eventFilter(watched, event);
}

void WindowBase::SetFullScreen(bool on)
{
    setWindowState(on ? (windowState() | Qt::WindowFullScreen) : (windowState() & ~Qt::WindowFullScreen));
}

void WindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    applyPendingBounds(FrameState::Unknown);
    AtQtBoundary(this, [this] { Event_Moved(); });
}

void WindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyPendingBounds(FrameState::Unknown);
    AtQtBoundary(this, [this] {
        UpdateContentGeometry();
        Event_Resizing();
        Event_Resized();
    });
}

} // namespace tw
