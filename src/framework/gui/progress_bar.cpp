/*
 * Keeps value and maximum as given and draws them on a fixed range of steps. SetValue and
 * SetMaximum go through scheduleDraw, which draws at once or arms a single-shot timer. drawValue
 * reads the fields when it runs, so of several values set during the wait just the last one is
 * drawn.
 */
#include "framework/gui/progress_bar.h"

#include "framework/gui/qt_boundary.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Steps of the drawn range, fine enough that fractions of a percent show.
constexpr int kProgressDrawnSteps = 10000;
constexpr int kProgressDrawIntervalMs = 100;

} // namespace

ProgressBar::ProgressBar()
{
    setTextVisible(false);
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, [this] { AtQtBoundary(this, [this] { drawValue(); }); });
    drawValue();
}

void ProgressBar::SetValue(double value)
{
    value_ = value;
    scheduleDraw();
}

void ProgressBar::SetMaximum(int maximum)
{
    maximum_ = maximum;
    scheduleDraw();
}

void ProgressBar::SetZeroMaximumShows(ZeroMaximum shows)
{
    zeroShows_ = shows;
    drawValue();
}

double ProgressBar::ShownFraction() const
{
    // Qt's own range is read instead of maximum_, since a change still waiting for the timer is
    // not drawn yet. A range of 0 to 0 is the busy bar.
    if (QProgressBar::maximum() == 0)
        return -1;
    return double(QProgressBar::value() - minimum()) / double(QProgressBar::maximum() - minimum());
}

void ProgressBar::scheduleDraw()
{
    if (pending_.isActive())
        return;
    // If the last draw was 30 ms ago, the timer gets the remaining 70 ms.
    const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : kProgressDrawIntervalMs;
    if (since >= kProgressDrawIntervalMs)
        drawValue();
    else
        pending_.start(int(kProgressDrawIntervalMs - since));
}

void ProgressBar::drawValue()
{
    // A direct call can come while the timer is armed; stopping it saves a second draw of the same
    // state.
    pending_.stop();
    sinceShown_.start();
    if (maximum_ <= 0) {
        if (zeroShows_ == ZeroMaximum::Busy) {
            setRange(0, 0);
        } else {
            setRange(0, kProgressDrawnSteps);
            QProgressBar::setValue(0);
        }
        return;
    }
    setRange(0, kProgressDrawnSteps);
    // NaN and infinities draw as empty and full; the value itself stays.
    const double fraction = std::isnan(value_) ? 0.0 : std::clamp(value_ / maximum_, 0.0, 1.0);
    // 1 of 3 fills 3333 of the 10000 steps; 150 of 100 is clamped and fills all 10000.
    QProgressBar::setValue(int(std::lround(fraction * kProgressDrawnSteps)));
}

} // namespace tw
