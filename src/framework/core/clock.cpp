#include "framework/core/clock.h"

#include "framework/core/services.h"

#include <QElapsedTimer>

namespace tw {

namespace {
class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 Ticks() const override { return started_.elapsed() * 60 / 1000; }

private:
    QElapsedTimer started_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};
} // namespace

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

qint64 Clock_Ticks()
{
    return Services::Get<Clock>().Ticks();
}

} // namespace tw
