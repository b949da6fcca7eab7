#pragma once

#include <QDateTime>

namespace tw {

// The program's one source of "now", a seam so that tests can fix the date
// and time (ScopedService<Clock>).
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;

    // The system's clock.
    static Clock& Production();
};

// Now, by the installed clock.
QDateTime Clock_Now();

} // namespace tw
