#include "framework/core/clock.h"

namespace tw {

namespace {
ClockSource& source()
{
    static ClockSource s;
    return s;
}
} // namespace

QDateTime Clock_Now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

ScopedClock::ScopedClock(ClockSource s) : previous_(std::exchange(source(), std::move(s))) {}

ScopedClock::~ScopedClock()
{
    source() = std::move(previous_);
}

} // namespace tw
