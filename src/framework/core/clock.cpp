/*
 * The free functions ask Services for the Clock at each call and keep none themselves, while
 * Production() holds the one clock that reads the system's time.
 */
#include "framework/core/clock.h"

#include "framework/core/services.h"

#include <QElapsedTimer>

namespace tw {

namespace {
class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    QDateTime NowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    // Multiplying before dividing keeps the precision: 50 ms gives 50 * 60 / 1000 = 3 ticks, while
    // 16 ms still gives 0.
    qint64 Ticks() const override { return started_.elapsed() * 60 / 1000; }

private:
    QElapsedTimer started_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};
} // namespace

QDateTime Clock::NowUtc() const
{
    return Now().toUTC();
}

qint64 Clock::Ticks() const
{
    return Now().toMSecsSinceEpoch() * 60 / 1000;
}

Clock& Clock::Production()
{
    static SystemClock clock;
    return clock;
}

QDateTime Clock_Now()
{
    return Services::Get<Clock>().Now();
}

QDateTime Clock_NowUtc()
{
    return Services::Get<Clock>().NowUtc();
}

qint64 Clock_Ticks()
{
    return Services::Get<Clock>().Ticks();
}

} // namespace tw
