#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_data_purposes.h"

#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>

namespace {

// Clears the pumping flag however the pump is left, unless the connection died on the way.
class PumpGuard {
public:
    PumpGuard(FTP_CommandSocket* owner, bool& flag) : owner_(owner), flag_(flag) { flag_ = true; }
    ~PumpGuard()
    {
        if (owner_)
            flag_ = false;
    }
    bool alive() const { return !owner_.isNull(); }

private:
    QPointer<FTP_CommandSocket> owner_;
    bool& flag_;
};

// The control connection is read this much at a time.
constexpr qint64 kReadChunk = 64 * 1024;

// Received text (its line ends already single CRs) that holds the "226" ending a transfer.
bool HoldsTransferConfirmation(QStringView text)
{
    for (const QStringView line : text.tokenize(u'\r')) {
        if (line.startsWith(u"226 "))
            return true;
    }
    return false;
}

} // namespace

// Each connection gets a socket of its own, so that a new login never starts
// with the TLS state or unread text of the one before.
QSslSocket* FTP_CommandSocket::NewSocket()
{
    auto* socket = new QSslSocket(this);
    // What the server sends waits with it until the replies before it are taken.
    socket->setReadBufferSize(kReadChunk);
    connect(socket, &QSslSocket::connected, this,
            [this] { AtEntry(u"[FTP_CommandSocket] Socket_Connected (event)", [this] { Socket_Connected(); }); });
    connect(socket, &QSslSocket::readyRead, this, &FTP_CommandSocket::Socket_Pump);
    connect(socket, &QSslSocket::encrypted, this, &FTP_CommandSocket::Socket_Encrypted);
    connect(socket, &QSslSocket::errorOccurred, this, &FTP_CommandSocket::Socket_ErrorOccurred);
    // Reported before the failed handshake's error, which ends the connection.
    connect(socket, &QSslSocket::sslErrors, this, [this, socket](const QList<QSslError>& errors) {
        if (socket != Socket)
            return;
        CertificateErrors = errors;
    });
    return socket;
}

void FTP_CommandSocket::Connect()
{
    if (Socket) {
        Socket->disconnect(this);
        Socket->abort();
        Socket->deleteLater();
    }
    Socket = NewSocket();
    ReplyReader.Clear();
    ActivityWatchDog->EndReply();
    PendingEvents.clear();
    RepliesAwaited = 0;
    ReceiveEndAwaited = false;
    GreetingAwaited = true;
    Drain_Clear();
    TlsStarted = false;
    QuitSent = false;
    DisconnectionTold = false;
    HeldConfirmation.reset();
    CertificateErrors.clear();
    SocketErrorText.clear();
    const qint64 port = ServerAccount->Port;
    Socket->connectToHost(ServerAccount->Address, port > 0 && port <= 65535 ? quint16(port) : 0);
}

bool FTP_CommandSocket::IsConnected() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

QList<QSslError> FTP_CommandSocket::GetCertificateErrors() const
{
    return CertificateErrors;
}

QString FTP_CommandSocket::GetSocketErrorText() const
{
    return SocketErrorText;
}

void FTP_CommandSocket::Socket_Connected()
{
    InterfaceHandler->Send_ServiceConnected(ServerAccount);
    ActivityWatchDog->Reset();
}

// After "234". The server is verified by Qt's standard checks against the host
// name the user gave; a failure ends the connection as a socket error. The
// login goes on once the handshake is done, so no command is logged as sent
// that a failed handshake would swallow. Session persistence is on so that the
// data connections can resume this session.
void FTP_CommandSocket::StartTls()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    config.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
    Socket->setSslConfiguration(config);
    Socket->setPeerVerifyName(ServerAccount->Address);
    TlsStarted = true;
    Socket->startClientEncryption();
}

void FTP_CommandSocket::Socket_Encrypted()
{
    if (sender() != Socket)
        return;
    PendingEvents.append(SocketEvent{true, 0, QString()});
    Socket_Pump();
}

void FTP_CommandSocket::Socket_Secured()
{
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_ServiceSecured();
    if (self)
        FTP_Route({});
}

void FTP_CommandSocket::Socket_ErrorOccurred(QAbstractSocket::SocketError error)
{
    if (sender() != Socket)
        return;
    PendingEvents.append(SocketEvent{false, FTP_SocketErrorCode(error), Socket->errorString()});
    Socket_Pump();
}

// Socket events are handled one at a time, in the order they came. A handler
// may spin a nested event loop (a modal dialog); what arrives meanwhile waits
// here until that handler has returned, so no reply is parsed in the middle of
// the reaction to the one before.
void FTP_CommandSocket::Socket_Pump()
{
    if (Pumping)
        return;
    // What the data connection reported before comes first.
    const QPointer<FTP_CommandSocket> self(this);
    Data_Event();
    if (!self)
        return;
    const PumpGuard guard(this, Pumping);
    for (;;) {
        if (Socket && Socket->bytesAvailable() > 0) {
            const QByteArray bytes = Socket->read(kReadChunk);
            AtEntry(u"[FTP_CommandSocket] Socket_DataAvailable (event)", [&] {
                ActivityWatchDog->Reset();
                const FTP_ReplyReader::Lines lines = ReplyReader.Read(bytes);
                if (ReplyReader.Overrun() != FTP_ReplyOverrun::None) {
                    Reply_Overran();
                    return;
                }
                if (ReplyReader.ReplyUnderway())
                    ActivityWatchDog->StartReply();
                else
                    ActivityWatchDog->EndReply();
                // Text is told once its lines are whole, as the parser takes them.
                if (lines.Text.isEmpty())
                    return;
                QString text = FTP_DecodeServerLines(lines.Text);
                text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
                Log_ServerResponse(text);
                if (guard.alive())
                    FTP_ReadParse(lines.Replies);
            });
        } else if (!PendingEvents.isEmpty()) {
            const SocketEvent event = PendingEvents.takeFirst();
            AtEntry(u"[FTP_CommandSocket] Socket_Event (event)", [&] {
                if (event.encrypted)
                    Socket_Secured();
                else
                    Socket_HandleError(event.code, event.message);
            });
        } else {
            return;
        }
        if (!guard.alive())
            return;
    }
}

// More than a reply holds: what the server meant is lost, and the connection
// with it, which ends as after a socket error. The server has spoken, its
// greeting perhaps: the connection is lost, not one that could not be made.
void FTP_CommandSocket::Reply_Overran()
{
    const QString text = ReplyReader.Overrun() == FTP_ReplyOverrun::Line
        ? QStringLiteral("The server sent a reply line longer than %1 KiB.").arg(FTP_ReplyReader::kLineLimit / 1024)
        : QStringLiteral("The server sent a reply longer than %1 MiB.")
              .arg(FTP_ReplyReader::kReplyLimit / (1024 * 1024));
    GreetingAwaited = false;
    Socket_HandleError(qint64(QAbstractSocket::UnknownSocketError), text);
}

// Received text goes to the log as it comes, but for the "226" of a transfer
// that receives: that waits for the transfer's end (or whatever is told next).
void FTP_CommandSocket::Log_ServerResponse(const QString& text)
{
    Log_ReleaseHeldResponse();
    const bool confirmsReceipt =
        FTP_Receives(FTP_DataPurposeOf(FTP_Stage)) && !Drain_Waiting() && HoldsTransferConfirmation(text);
    if (confirmsReceipt) {
        HeldConfirmation = HeldResponse{text, FTP_Stage};
        return;
    }
    InterfaceHandler->Send_ServerResponse(text, FTP_Stage);
}

void FTP_CommandSocket::Log_ReleaseHeldResponse()
{
    if (std::optional<HeldResponse> held = std::exchange(HeldConfirmation, std::nullopt))
        InterfaceHandler->Send_ServerResponse(held->text, held->stage);
}

void FTP_CommandSocket::Socket_HandleError(qint64 code, const QString& message)
{
    SocketErrorText = message;
    Log_ReleaseHeldResponse();
    InterfaceHandler->Send_ServerResponse(QString::number(code) + QLatin1Char(' ') + message, FTP_Stage);
    // A connection the server has spoken on and that then fails (closed,
    // reset, a TLS record it cannot read, as vsftpd's "421" outside TLS when it
    // ends an idle session) is lost, not a server that cannot be reached, and
    // its next use logs in again. A transfer whose connection fails, even in
    // its login, has lost it: the loss is that transfer's one end. A failed
    // handshake keeps its own alert, which names the certificate's problem.
    if (code == kClosedByPeer || (code != kTlsHandshakeFailed && (!GreetingAwaited || Transfer_InProgress()))) {
        Connection_End({FTP_RunOutcome::Lost, message});
        return;
    }
    // Anything else ends the login it was in, and with it the run waiting for it.
    const FTP_RunKind waiting = Run_Running();
    NextStage.clear();
    RepliesAwaited = 0;
    GreetingAwaited = false;
    TlsStarted = false;
    const QPointer<QSslSocket> failed = code == kTlsHandshakeFailed ? Socket_CutOff() : nullptr;
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_SocketError(code);
    // Qt's handshake code that reported the failure is still running below the
    // handlers: the socket goes, and with it the connection, once it is done.
    if (failed)
        failed->deleteLater();
    // The error is the login's end; a run that waited for it fails with it.
    if (self && waiting != FTP_RunKind::Login)
        Run_End(waiting, {FTP_RunOutcome::Failed, message});
}

bool FTP_CommandSocket::Socket_TellDisconnected()
{
    if (std::exchange(DisconnectionTold, true))
        return false;
    InterfaceHandler->Send_ServiceDisconnected(ParentTargetRowIndex);
    return true;
}

// Nothing can go over a connection whose handshake failed: it is cut off, so
// that no command is written into it and none of its further errors is
// reported, and no longer belongs to this connection.
QSslSocket* FTP_CommandSocket::Socket_CutOff()
{
    QSslSocket* const failed = Socket;
    Socket = nullptr;
    if (!failed)
        return nullptr;
    failed->disconnect(this);
    failed->setParent(nullptr);
    PendingEvents.clear();
    ActivityWatchDog->Stop();
    return failed;
}

void FTP_CommandSocket::Socket_Fault()
{
    // Nothing the data connection reported after the fault is acted on.
    DataSocket->DropReports();
    Socket_HandleError(qint64(QAbstractSocket::UnknownSocketError), QStringLiteral("Internal error."));
    CloseConnection(true);
}
