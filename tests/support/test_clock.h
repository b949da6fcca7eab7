#pragma once

#include "framework/core/clock.h"
#include "framework/core/services.h"

#include <functional>

namespace twtest {

// A clock that answers what its function says; installs itself for its lifetime.
class TestClock final : public tw::Clock {
public:
    explicit TestClock(std::function<QDateTime()> now) : now_(std::move(now)) {}
    QDateTime Now() const override { return now_(); }

private:
    std::function<QDateTime()> now_;
    tw::ScopedService<tw::Clock> use_{*this};
};

} // namespace twtest
