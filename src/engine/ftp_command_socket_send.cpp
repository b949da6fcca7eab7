#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/ftp_engine_trace.h"
#include "engine/ftp_line_breaks.h"

#include <QSslSocket>

#include <algorithm>
#include <array>

namespace {

// The commands whose argument is a secret, and what the log shows of it.
constexpr std::array<QLatin1String, 2> kSecretCommands = {QLatin1String("PASS "), QLatin1String("ACCT ")};
constexpr QLatin1String kMaskedSecret("***********");

} // namespace

void FTP_CommandSocket::FTP_SendCommand(const QString& command)
{
    FTP_SendCommand(command, QString());
}

// Every command goes out here: the line with CR LF on the wire, and a log copy
// for the listener that ends with a single CR. A remote name or path goes in
// the server's own bytes for it.
void FTP_CommandSocket::FTP_SendCommand(const QString& head, const QString& remote)
{
    const QString command = head + remote;
    if (FTP_HoldsLineBreak(command)) {
        // Nothing reaches the server; the operation fails as if it had refused the command.
        FTP_HandleError(kFTP_LineBreakRefusalCode, FTP_LineBreakRefusal());
        return;
    }
    // Nothing is logged as sent that never left: the connection is reported
    // closed, in its turn after what was received before, unless its closing
    // is already waiting to be handled.
    const QByteArray line = head.toUtf8() + ServerNames.Encode(remote, GetCurrentPath()) + "\r\n";
    if (!Socket || !Socket->isOpen() || Socket->write(line) < 0) {
        // The command's caller waits for an answer: the closed connection is
        // it, and it ends what the command was for.
        DisconnectionTold = false;
        ++RepliesAwaited;
        const bool closingKnown = std::any_of(PendingEvents.cbegin(), PendingEvents.cend(),
                                              [](const SocketEvent& event) { return !event.encrypted; });
        if (!closingKnown) {
            PendingEvents.append(SocketEvent{false, kClosedByPeer, QStringLiteral("The connection is closed.")});
            Socket_Pump();
        }
        return;
    }
    ++RepliesAwaited;
    ++CommandsSent;
    // A command going out is activity: its reply is awaited from now.
    ActivityWatchDog->Reset();
    Log_ReleaseHeldResponse();
    const QString logCopy = LogCopy(command);
    LastCommand = logCopy;
    qCDebug(lcFtpEngine).noquote() << ">" << logCopy;
    InterfaceHandler->Send_CommandSent(QStringLiteral("> ") + logCopy + QLatin1Char('\r'), FTP_Stage);
}

// A password never reaches the log, the login's or one typed in a raw
// command; every other command is logged as it went out, whatever the stage.
QString FTP_CommandSocket::LogCopy(const QString& command) const
{
    for (const QLatin1String secret : kSecretCommands) {
        if (command.startsWith(secret, Qt::CaseInsensitive))
            return QString(secret) + kMaskedSecret;
    }
    return command;
}
