#pragma once

#include <QDateTime>

#include <functional>

namespace tw {

// The program's one source of "now", so tests can fix the date and time.
QDateTime Clock_Now();

using ClockSource = std::function<QDateTime()>;
// Replaces the clock until the returned guard is destroyed.
class ScopedClock {
public:
    explicit ScopedClock(ClockSource source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource previous_;
};

} // namespace tw
