#include "framework/gui/progress_wheel.h"

#include <QPainter>

namespace tw {

namespace {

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
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSize / 2.0, kSize / 2.0);
    QColor ink = palette().color(QPalette::WindowText);
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap);
    // The spoke of the current step is the darkest; those behind it fade.
    for (int i = 0; i < kSpokes; ++i) {
        const int behind = (step_ - i + kSpokes) % kSpokes;
        ink.setAlphaF(1.0 - 0.75 * behind / (kSpokes - 1));
        pen.setColor(ink);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        painter.drawLine(QPointF(0, -3.5), QPointF(0, -7));
        painter.restore();
    }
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
