#pragma once

#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/ftp_command_socket.h"

#include <QPointer>
#include <QTimer>

namespace twtest {

// The close watchdog ends a listing or a download once its data connection has
// closed and it has counted a second. It counts its ticks, not the time (its
// own test drives the counts by hand), so ticking it every few milliseconds
// besides its own timer keeps every count and every decision and only shortens
// the wait: a session of many small transfers is not stretched by a second
// each. Tests that look at the watchdog's pace on real servers do without it.
class CloseWatchdogTicks {
public:
    CloseWatchdogTicks(FTP_CommandSocket* connection, int periodMs) : connection_(connection)
    {
        timer_.callOnTimeout([this] {
            if (connection_ && connection_->DataSocketCloseWatchDog)
                connection_->DataSocketCloseWatchDog->Action();
        });
        timer_.start(periodMs);
    }

private:
    QPointer<FTP_CommandSocket> connection_;
    QTimer timer_;
};

} // namespace twtest
