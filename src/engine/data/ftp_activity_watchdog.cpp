#include "engine/data/ftp_activity_watchdog.h"

FTP_ActivityWatchDog::FTP_ActivityWatchDog(QObject* parent) : QObject(parent)
{
    for (QTimer* timer : {&Timer, &ReplyTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(kPeriodMs);
    }
    connect(&Timer, &QTimer::timeout, this, &FTP_ActivityWatchDog::Expired);
    connect(&ReplyTimer, &QTimer::timeout, this, &FTP_ActivityWatchDog::ReplyExpired);
    Timer.start();
}

void FTP_ActivityWatchDog::Reset()
{
    Timer.start();
}

void FTP_ActivityWatchDog::Stop()
{
    Timer.stop();
    ReplyTimer.stop();
}

bool FTP_ActivityWatchDog::IsCounting() const
{
    return Timer.isActive();
}

void FTP_ActivityWatchDog::SetPeriod(int ms)
{
    for (QTimer* timer : {&Timer, &ReplyTimer}) {
        const bool counting = timer->isActive();
        timer->setInterval(ms);
        if (counting)
            timer->start();
    }
}

int FTP_ActivityWatchDog::Period() const
{
    return Timer.interval();
}

void FTP_ActivityWatchDog::StartReply()
{
    if (!ReplyTimer.isActive())
        ReplyTimer.start();
}

void FTP_ActivityWatchDog::EndReply()
{
    ReplyTimer.stop();
}
