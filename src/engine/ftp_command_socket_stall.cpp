#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_engine_trace.h"

#include <utility>

namespace {

// A stalled transfer fails as on the server's own "426": aborted, its data
// connection closed.
constexpr qint64 kStallCode = 426;

// What stopped: the login, or the transfer of any other task.
QString StalledText(FTP_Task task, int periodMs)
{
    const QString what = task == FTP_Task::Login ? QStringLiteral("Login") : QStringLiteral("Transfer");
    if (periodMs >= 60'000)
        return QStringLiteral("%1 stopped: nothing came from the server for %2 minutes.")
            .arg(what)
            .arg(periodMs / 60'000);
    return QStringLiteral("%1 stopped: nothing came from the server for %2 seconds.").arg(what).arg(periodMs / 1000);
}

} // namespace

void FTP_CommandSocket::SetActivityLimit(int ms)
{
    ActivityWatchDog->SetPeriod(ms);
}

// The activity watchdog's whole period passed without a byte on either
// connection while the server owed something (a reply, or data): the transfer
// has stalled. Its data connection is dropped and the replies in flight are
// awaited, then a "NOOP" checks the connection, as after an abort; once the
// connection is in step the run fails with the stall's text, and when the
// server answers nothing the connection is closed and the transfer is lost.
void FTP_CommandSocket::Activity_Expired()
{
    // A handler is still on the stack, a question to the user perhaps: it is
    // what the connection waits for.
    if (Pumping) {
        ActivityWatchDog->Reset();
        return;
    }
    if (!IsConnected() || Abort_Waiting())
        return;
    if (RepliesAwaited == 0 && !ReceiveEndAwaited && !DataSocket->IsConnected())
        return;
    qCDebug(lcFtpEngine) << "stalled in" << FTP_Stage;
    StallText = StalledText(CurrentTask(), ActivityWatchDog->Period());
    InterfaceHandler->Send_ServerResponse(StallText + QLatin1Char('\r'), FTP_Stage);
    DataSocket->Disconnect();
    ReceiveEndAwaited = false;
    if (RepliesAwaited > 0)
        Abort_AwaitReplies();
    else
        Stall_End();
}

void FTP_CommandSocket::Stall_End()
{
    FTP_HandleError(kStallCode, std::exchange(StallText, QString()));
}
