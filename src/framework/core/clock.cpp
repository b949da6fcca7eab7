#include "framework/core/clock.h"

#include "framework/core/services.h"

namespace tw {

namespace {
class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
} // namespace

Clock& Clock::Production()
{
    static SystemClock clock;
    return clock;
}

QDateTime Clock_Now()
{
    return Services::Get<Clock>().Now();
}

} // namespace tw
