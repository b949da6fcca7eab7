#include "engine/data/ftp_activity_watchdog.h"

FTP_ActivityWatchDog::FTP_ActivityWatchDog(QObject* parent) : QObject(parent)
{
    Timer.setSingleShot(true);
    Timer.setInterval(kPeriodMs);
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
