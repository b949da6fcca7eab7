/*
 * Turns a mouse drag on a bar into a new position of that bar in its parent. A left press notes
 * where the bar was grabbed and lays a rubber band over it, moves shift just the band, and the
 * release moves the bar itself and then raises SplitterMoved. dragging_ ties the three mouse
 * handlers together: while it is false, moves and releases go to QWidget.
 */
#include "kits/splitter/window_splitter.h"

#include "framework/gui/qt_boundary.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace kits {

WindowSplitter::WindowSplitter(Orientation orientation) : orientation_(orientation)
{
    setFocusPolicy(Qt::NoFocus);
    SetOrientation(orientation);
}

void WindowSplitter::SetOrientation(Orientation orientation)
{
    orientation_ = orientation;
    setCursor(orientation == Orientation::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// In a container 800 wide, a bar 6 wide with MinBeforeArea 200 and MinAfterArea 300 stops at 800 -
// 6 - 300 = 494: 600 gives 494 and 50 gives 200. In one 400 wide the upper limit is 94, and the
// result is 200.
int WindowSplitter::Clamped(int position) const
{
    const bool vertical = orientation_ == Orientation::Vertical;
    const int room = parentWidget() ? (vertical ? parentWidget()->width() : parentWidget()->height()) : 0;
    const int thickness = vertical ? width() : height();
    // Where the container is too small for both areas, the area before wins.
    return std::max(MinBeforeArea, std::min(position, room - thickness - MinAfterArea));
}

// Taking off grabOffset_ keeps the grabbed point under the pointer: a bar gripped 3 pixels in,
// with the pointer at 250 in the parent, goes to 247.
int WindowSplitter::dragPosition(const QMouseEvent* event) const
{
    const QPoint inParent = mapToParent(event->position().toPoint());
    return Clamped((orientation_ == Orientation::Vertical ? inParent.x() : inParent.y()) - grabOffset_);
}

QRect WindowSplitter::bandRect(int position) const
{
    if (orientation_ == Orientation::Vertical)
        return {position, y(), width(), height()};
    return {x(), position, width(), height()};
}

void WindowSplitter::paintEvent(QPaintEvent*)
{
    // A plain bar: the panes' own edges show where it is.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

void WindowSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !parentWidget()) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    const QPoint at = event->position().toPoint();
    grabOffset_ = orientation_ == Orientation::Vertical ? at.x() : at.y();
    bandPosition_ = orientation_ == Orientation::Vertical ? x() : y();
    // The band is a child of the container, as a child of the bar would be cut off at the bar's
    // edges. It is made once, then hidden and shown again.
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Line, parentWidget());
    band_->setGeometry(bandRect(bandPosition_));
    band_->show();
    band_->raise();
    event->accept();
}

void WindowSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    bandPosition_ = dragPosition(event);
    band_->setGeometry(bandRect(bandPosition_));
    event->accept();
}

void WindowSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    band_->hide();
    const int position = dragPosition(event);
    event->accept();
    // A release at the old place raises no event. A bar that stood outside the limits is moved by
    // a mere click, since the position is clamped.
    const int now = orientation_ == Orientation::Vertical ? x() : y();
    if (position == now)
        return;
    if (orientation_ == Orientation::Vertical)
        SetLeft(position);
    else
        SetTop(position);
    tw::AtQtBoundary(this, [this] { Events.SplitterMoved(this, x(), y()); });
}

} // namespace kits
