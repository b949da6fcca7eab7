#include "engine/data/ftp_activity_watchdog.h"

FTP_ActivityWatchDog::FTP_ActivityWatchDog(QObject* parent) : QObject(parent)
{
    Timer.setSingleShot(true);
    Timer.setInterval(kPeriodMs);
    connect(&Timer, &QTimer::timeout, this, &FTP_ActivityWatchDog::Expired);
    Timer.start();
}

void FTP_ActivityWatchDog::Reset()
{
    Timer.start();
}

void FTP_ActivityWatchDog::Stop()
{
    Timer.stop();
}

bool FTP_ActivityWatchDog::IsCounting() const
{
    return Timer.isActive();
}

void FTP_ActivityWatchDog::SetPeriod(int ms)
{
    const bool counting = Timer.isActive();
    Timer.setInterval(ms);
    if (counting)
        Timer.start();
}

int FTP_ActivityWatchDog::Period() const
{
    return Timer.interval();
}
