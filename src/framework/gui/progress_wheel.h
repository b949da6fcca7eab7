#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QTimer>
#include <QWidget>

namespace tw {

// A small wheel of spokes, 16 by 16, that shows that work goes on. It turns
// only while it is visible, so a hidden wheel costs no timer.
class ProgressWheel : public QWidget, public ControlBase {
    Q_OBJECT
public:
    static constexpr int kSize = 16;

    ProgressWheel();

    bool Turning() const { return timer_.isActive(); }

    struct EventsT {
        Event<void(ProgressWheel*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace tw
