/*
 * Draws a wheel that moves on by one spoke per timer tick. Showing the widget starts the timer and
 * hiding it stops the timer; a tick changes step_ and asks for a repaint, which passes step_ to
 * SpokeWheel_Draw. step_ survives hiding, so the wheel resumes where it stopped.
 */
#include "framework/gui/progress_wheel.h"

#include "framework/gui/spoke_wheel.h"

#include <QPainter>

namespace tw {

namespace {

// The integer division below gives 83 ms a step, so a turn takes 996 ms.
constexpr int kSpokes = 12;
// A full turn a second.
constexpr int kStepMs = 1000 / kSpokes;

} // namespace

ProgressWheel::ProgressWheel()
{
    setFixedSize(kSize, kSize);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Goes from 11 back to 0, so step_ stays a valid spoke number.
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SpokeWheel_Draw(painter, {.spokes = kSpokes, .inner = 3.5, .outer = 7, .penWidth = 1.6, .fade = 0.75},
                    QPointF(kSize / 2.0, kSize / 2.0), palette().color(QPalette::WindowText), step_);
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_.start();
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace tw
