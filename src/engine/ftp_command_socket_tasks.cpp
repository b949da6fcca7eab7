#include "engine/ftp_command_socket.h"

#include "engine/ftp_engine_trace.h"

#include <QSslSocket>

// A task runs while anything of it is still to come from the server: the
// connection being made or its greeting, a TLS handshake, the reply to a
// command sent, or the end of a listing or download whose "226" is in. A
// connection that is not up runs nothing: a replies count left over from it
// means nothing, and the next operation logs in again.
bool FTP_CommandSocket::Task_Running() const
{
    if (!Socket)
        return false;
    switch (Socket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return true;
    case QAbstractSocket::ConnectedState:
        break;
    case QAbstractSocket::UnconnectedState:
    case QAbstractSocket::BoundState:
    case QAbstractSocket::ListeningState:
    case QAbstractSocket::ClosingState:
        return false;
    }
    return RepliesAwaited > 0 || GreetingAwaited || (TlsStarted && !Socket->isEncrypted())
        || ReceiveEndAwaited;
}

bool FTP_CommandSocket::Task_Refused(QStringView operation)
{
    if (!Task_Running())
        return false;
    qCDebug(lcFtpEngine).noquote() << operation << "refused during" << FTP_Stage;
    InterfaceHandler->Send_TaskRefused(operation.toString(), FTP_Stage);
    return true;
}
