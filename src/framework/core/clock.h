#pragma once

#include <QDateTime>

namespace tw {

// The program's one source of "now", a seam so that tests can fix the date
// and time (ScopedService<Clock>).
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
    // Now in UTC. The system's clock answers it without the local time's
    // look-up of the time zone; by default a clock turns its Now().
    virtual QDateTime NowUtc() const;
    // A counter of 1/60 s for measuring durations. The system's clock counts
    // monotonically from an arbitrary start; by default a clock counts from
    // its Now(), so that a test's clock moves both together.
    virtual qint64 Ticks() const;

    // The system's clock.
    static Clock& Production();
};

// Now, by the installed clock.
QDateTime Clock_Now();

// Now in UTC, by the installed clock.
QDateTime Clock_NowUtc();

// The tick count (1/60 s) of the installed clock.
qint64 Clock_Ticks();

} // namespace tw
