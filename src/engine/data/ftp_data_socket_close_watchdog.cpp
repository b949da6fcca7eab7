/*
 * Counts timer ticks and, past a limit, ends the data socket's transfer through Finish or
 * FinishSilent, depending on whether the connection is still open.
 */
#include "engine/data/ftp_data_socket_close_watchdog.h"

#include "engine/data/ftp_data_socket.h"

FTP_DataSocketCloseWatchDog::FTP_DataSocketCloseWatchDog(FTP_DataSocket* dataSocket, QObject* parent)
    : QObject(parent), DataSocket(dataSocket)
{
    Timer.setInterval(kPeriodMs);
    connect(&Timer, &QTimer::timeout, this, [this] {
        // As an entry point, the tick has its reports announced once, when it ends.
        if (DataSocket)
            DataSocket->AtEntry(u"[FTP_DataSocketCloseWatchDog] Action (event)", [this] { Action(); });
        else
            Action();
    });
    Timer.start();
}

void FTP_DataSocketCloseWatchDog::Reset()
{
    if (Spent)
        return;
    Elapsed = 0;
    Timer.start();
}

void FTP_DataSocketCloseWatchDog::Action()
{
    if (Spent)
        return;
    Elapsed += kPeriodMs;
    if (!DataSocket) {
        SwitchOff();
        return;
    }
    const bool open = DataSocket->IsConnected();
    // Ticks counted while open stay counted: a connection lost after 2000 ms of silence finishes
    // at the next tick, at 2100.
    if (!open && Elapsed >= kClosedAfterMs) {
        // Off before the call, so nothing Finish leads to finds this watchdog still ticking.
        SwitchOff();
        DataSocket->Finish();
    } else if (open && Elapsed >= kSilentLimitMs) {
        SwitchOff();
        DataSocket->FinishSilent();
    }
}

bool FTP_DataSocketCloseWatchDog::IsTicking() const
{
    return !Spent && Timer.isActive();
}

qint64 FTP_DataSocketCloseWatchDog::TotalTime() const
{
    return Elapsed;
}

void FTP_DataSocketCloseWatchDog::Stop()
{
    SwitchOff();
}

void FTP_DataSocketCloseWatchDog::SwitchOff()
{
    Spent = true;
    Timer.stop();
}
