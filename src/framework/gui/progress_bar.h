#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

namespace tw {

// A progress bar whose value is a double, kept as set: neither rounded nor
// limited to the range (2 of 3 reads 66.67, 150 of 100 reads 150). Only the
// drawing is limited to 0..Maximum. The drawing follows at most about ten
// times a second; the last value set is always drawn in the end.
class ProgressBar : public QProgressBar, public ControlBase {
    Q_OBJECT
public:
    // What a bar with maximum 0 shows: the moving busy bar, or an empty bar.
    enum class ZeroMaximum { Busy, Empty };

    ProgressBar();

    double Value() const { return value_; }
    void SetValue(double value);
    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum);
    ZeroMaximum ZeroMaximumShows() const { return zeroShows_; }
    void SetZeroMaximumShows(ZeroMaximum shows);

    // The fraction of the bar drawn filled (0 to 1), as last drawn; -1 for busy.
    double ShownFraction() const;

    struct EventsT {
        Event<void(ProgressBar*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

private:
    void scheduleDraw();
    void drawValue();

    double value_ = 0;
    int maximum_ = 0;
    ZeroMaximum zeroShows_ = ZeroMaximum::Busy;
    QElapsedTimer sinceShown_;
    QTimer pending_;
};

} // namespace tw
