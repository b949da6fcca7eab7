#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QPoint>
#include <QWidget>

class QRubberBand;

namespace kits {

// A splitter bar without panes: the window lays its panes out from the bar's
// position. Dragging it shows a rubber band, held between the minimum areas;
// on release the bar moves there and SplitterMoved is raised once. A vertical
// bar moves sideways: MinBeforeArea is the least room left of it (its left
// edge is at least that), MinAfterArea the least room right of it, up to the
// right edge of its container. A horizontal bar does the same downwards.
// The docking values are kept, and do nothing.
class WindowSplitter final : public QWidget, public tw::ControlBase {
    Q_OBJECT
public:
    enum class Orientation { Vertical, Horizontal };

    explicit WindowSplitter(Orientation orientation = Orientation::Vertical);

    Orientation BarOrientation() const { return orientation_; }
    void SetOrientation(Orientation orientation);

    // The bar's position in its container.
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }

    int MinBeforeArea = 0;
    int MinAfterArea = 0;
    bool DockBefore = false;
    bool DockAfter = false;
    int DockBeforeSize = 0;
    int DockAfterSize = 0;
    int DoubleClickAction = 0;
    bool CursorSmoothing = false;
    bool WinLiveMove = false;
    int WinStyle = 0;

    // Where a drag to that position (of the bar's left or top edge) ends.
    int Clamped(int position) const;
    bool IsDragging() const { return dragging_; }

    struct EventsT {
        tw::Event<void(WindowSplitter*)> Opening;
        // The bar was moved by a drag: its new left and top.
        tw::Event<void(WindowSplitter*, int left, int top)> SplitterMoved;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int dragPosition(const QMouseEvent* event) const;
    QRect bandRect(int position) const;

    Orientation orientation_;
    QRubberBand* band_ = nullptr;
    bool dragging_ = false;
    int grabOffset_ = 0;
    int bandPosition_ = 0;
};

} // namespace kits
