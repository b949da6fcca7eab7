#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_engine_trace.h"

#include <QSslSocket>

#include <utility>

namespace {

// A stalled transfer fails as on the server's own "426": aborted, its data
// connection closed.
constexpr qint64 kStallCode = 426;

QString Duration(int periodMs)
{
    if (periodMs >= 60'000)
        return QStringLiteral("%1 minutes").arg(periodMs / 60'000);
    return QStringLiteral("%1 seconds").arg(periodMs / 1000);
}

} // namespace

void FTP_CommandSocket::SetActivityLimit(int ms)
{
    ActivityWatchDog->SetPeriod(ms);
}

// The activity watchdog's whole period passed without a byte on either
// connection while the server owed something (its greeting, a handshake, a
// reply, or data).
void FTP_CommandSocket::Activity_Expired()
{
    // A handler is still on the stack, a question to the user perhaps: it is
    // what the connection waits for.
    if (Pumping) {
        ActivityWatchDog->Reset();
        return;
    }
    if (!IsConnected() || Drain_Waiting())
        return;
    if (!Task_Running() && !DataSocket->IsConnected())
        return;
    const QString what =
        QStringLiteral("nothing came from the server for %1.").arg(Duration(ActivityWatchDog->Period()));
    if (CurrentTask() == FTP_Task::Login)
        Login_TimedOut(what);
    else
        Stall_Begin(QStringLiteral("Transfer stopped: ") + what);
}

// A reply went the whole period from its first byte without its last line:
// a server that trickles it, or keeps adding lines, holds the connection as
// one that sends nothing does.
void FTP_CommandSocket::Reply_Expired()
{
    if (Pumping) {
        ActivityWatchDog->StartReply();
        return;
    }
    if (!IsConnected() || Drain_Waiting())
        return;
    // Nothing is owed: stray text keeps nobody waiting.
    if (!Task_Running()) {
        ActivityWatchDog->StartReply();
        return;
    }
    const QString what =
        QStringLiteral("the server's reply did not end within %1.").arg(Duration(ActivityWatchDog->Period()));
    if (CurrentTask() == FTP_Task::Login)
        Login_TimedOut(what);
    else
        Stall_Begin(QStringLiteral("Transfer stopped: ") + what);
}

// The transfer has stalled. Its data connection is dropped and the replies in
// flight are drained, then a "NOOP" checks the connection, as after an abort;
// once the connection is in step the run fails with the stall's text, and
// when the server answers nothing the connection is closed and the transfer
// is lost.
void FTP_CommandSocket::Stall_Begin(const QString& text)
{
    qCDebug(lcFtpEngine) << "stalled in" << FTP_Stage;
    DrainCause = FTP_DrainCause::Stall;
    StallText = text;
    InterfaceHandler->Send_ServerResponse(StallText + QLatin1Char('\r'), FTP_Stage);
    DataSocket->Disconnect();
    ReceiveEndAwaited = false;
    if (RepliesAwaited > 0)
        Drain_Start();
    else
        Stall_End();
}

void FTP_CommandSocket::Stall_End()
{
    DrainCause = FTP_DrainCause::None;
    FTP_HandleError(kStallCode, std::exchange(StallText, QString()));
}

// A login the server let run out fails, saying what happened: what it waited
// for, when that was the greeting or the handshake, else what the limit saw.
// The connection, no longer in step with the server, ends, and with it the
// login or the run it logs in for: that end is the login's one failure.
void FTP_CommandSocket::Login_TimedOut(const QString& what)
{
    qCDebug(lcFtpEngine) << "login ran out in" << FTP_Stage;
    const QString period = Duration(ActivityWatchDog->Period());
    const QString text = GreetingAwaited
        ? QStringLiteral("Login stopped: the server did not greet within %1.").arg(period)
        : TlsStarted && Socket && !Socket->isEncrypted()
        ? QStringLiteral("Login stopped: the TLS handshake did not end within %1.").arg(period)
        : QStringLiteral("Login stopped: ") + what;
    InterfaceHandler->Send_ServerResponse(text + QLatin1Char('\r'), FTP_Stage);
    Connection_End({FTP_RunOutcome::Stalled, text});
}
