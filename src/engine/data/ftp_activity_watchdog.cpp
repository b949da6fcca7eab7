/*
 * Runs two single-shot timers, one for connection activity and one for a reply, and passes their
 * timeouts on as signals.
 */
#include "engine/data/ftp_activity_watchdog.h"

#include "engine/ftp_engine_limits.h"

FTP_ActivityWatchDog::FTP_ActivityWatchDog(QObject* parent) : QObject(parent)
{
    for (QTimer* timer : {&Timer, &ReplyTimer})
        timer->setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &FTP_ActivityWatchDog::Expired);
    connect(&ReplyTimer, &QTimer::timeout, this, &FTP_ActivityWatchDog::ReplyExpired);
    // The activity countdown runs from construction on.
    Reset();
}

void FTP_ActivityWatchDog::Reset()
{
    // Starting a running QTimer begins its interval anew, with the limit as it is now.
    Timer.start(EngineLimits().ActivityPeriodMs());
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

int FTP_ActivityWatchDog::Period() const
{
    return Timer.interval();
}

void FTP_ActivityWatchDog::StartReply()
{
    if (!ReplyTimer.isActive())
        ReplyTimer.start(EngineLimits().ActivityPeriodMs());
}

void FTP_ActivityWatchDog::EndReply()
{
    ReplyTimer.stop();
}
