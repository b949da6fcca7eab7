#include "engine/data/ftp_data_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_listener.h"
#include "engine/data/ftp_data_socket_drain.h"
#include "engine/data/ftp_data_socket_process.h"
#include "engine/data/ftp_socket_error_code.h"
#include "engine/data/ftp_socket_release.h"

#include <QSslSocket>

namespace {

// What the socket holds of arriving data; reading stops there until it is taken.
constexpr qint64 kDataSocketReadBuffer = 1024 * 1024;
// A protected connection holds three TLS records' worth. Qt's TLS layer
// takes each read of the connection into two buffers of the read's size, made
// and freed at every read; the allocator gives a freed block back to the
// system from 64 KiB up: at 1 MiB it did so read after read, and faulted the
// memory in again. Below that, each read finds the memory of the one before.
constexpr qint64 kProtectedReadBuffer = 48 * 1024;

} // namespace

FTP_DataSocket::FTP_DataSocket(FTP_ActivityWatchDog* activityWatchDog, QObject* parent)
    : QObject(parent), ActivityWatchDog(activityWatchDog)
{
}

FTP_DataSocket::~FTP_DataSocket()
{
    FTP_ReleaseSocketLater(Socket, this);
}

void FTP_DataSocket::SetSecure(bool secure)
{
    Secure = secure;
}

void FTP_DataSocket::SetPurpose(FTP_DataPurpose purpose)
{
    Purpose = purpose;
}

FTP_DataPurpose FTP_DataSocket::GetPurpose() const
{
    return Purpose;
}

void FTP_DataSocket::Report(FTP_DataReport report)
{
    if (report.Location.isEmpty())
        report.Location = EntryLocation;
    Reports.append(std::move(report));
    if (EntryLocation.isEmpty())
        Q_EMIT Reported();
    else
        ReportsUnannounced = true;
}

std::optional<FTP_DataReport> FTP_DataSocket::TakeReport()
{
    if (Reports.isEmpty())
        return std::nullopt;
    return Reports.takeFirst();
}

void FTP_DataSocket::DropReports()
{
    Reports.clear();
}

// Every data connection gets a socket of its own, so none starts with the TLS
// state or unread bytes of the one before.
QSslSocket* FTP_DataSocket::NewSocket()
{
    return new QSslSocket(this);
}

void FTP_DataSocket::Adopt(QSslSocket* socket)
{
    socket->setParent(this);
    // A bounded buffer: what the file cannot take yet waits with the server.
    socket->setReadBufferSize(Secure ? kProtectedReadBuffer : kDataSocketReadBuffer);
    Socket = socket;
    ListingLines.Clear();
    UnreadLines.clear();
    ClosedByServer = false;
    CloseNotified = false;
    Cut = false;
    Failure.clear();
    connect(socket, &QSslSocket::connected, this,
            [this] { AtEntry(u"[FTP_DataSocket] Socket_Connected (event)", [this] { Socket_Connected(); }); });
    connect(socket, &QSslSocket::readyRead, this, [this] { Socket_ReadyReadBatched(); });
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        AtEntry(u"[FTP_DataSocket] Socket_ErrorOccurred (event)", [&] { Socket_ErrorOccurred(error); });
    });
    connect(socket, &QSslSocket::bytesWritten, this, [this](qint64 bytes) {
        AtEntry(u"[FTP_DataSocket] Socket_BytesWritten (event)", [&] { Socket_BytesWritten(bytes); });
    });
    connect(socket, &QSslSocket::encryptedBytesWritten, this,
            [this] { AtEntry(u"[FTP_DataSocket] Socket_CheckSent (event)", [this] { Socket_CheckSent(); }); });
    connect(socket, &QSslSocket::encrypted, this,
            [this] { AtEntry(u"[FTP_DataSocket] Socket_Encrypted (event)", [this] { Q_EMIT Ready(); }); });
    // A protected stream ends in order only with the server's close notify.
    connect(socket, &QSslSocket::alertReceived, this, [this, socket](QSsl::AlertLevel, QSsl::AlertType type) {
        if (socket == Socket && type == QSsl::AlertType::CloseNotify)
            CloseNotified = true;
    });
}

// A TLS socket announces every 4 KiB it decrypts while it is still decrypting
// what has come; that is read once it is done, so a download writes whole
// blocks instead of 4 KiB with a watchdog restart each time.
void FTP_DataSocket::Socket_ReadyReadBatched()
{
    const auto read = [this] { AtEntry(u"[FTP_DataSocket] Socket_ReadyRead (event)", [this] { Socket_ReadyRead(); }); };
    if (!Socket || !Socket->isEncrypted()) {
        read();
        return;
    }
    if (std::exchange(ReadQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, read] {
            ReadQueued = false;
            read();
        },
        Qt::QueuedConnection);
}

// Forgets the previous data connection and any listener still waiting.
void FTP_DataSocket::Drop()
{
    // The server has answered the transfer whose close is still being read out.
    delete Drain;
    if (Listener) {
        Listener->close();
        Listener->deleteLater();
        Listener = nullptr;
    }
    ResetProbe.Release();
    if (Socket) {
        QSslSocket* const old = std::exchange(Socket, nullptr);
        old->disconnect(this);
        // A TLS socket may have a write of its own queued for this turn of the
        // event loop; aborting it before that write runs crashes its backend.
        QMetaObject::invokeMethod(
            old,
            [old] {
                old->abort();
                old->deleteLater();
            },
            Qt::QueuedConnection);
        Q_EMIT Lost();
    }
    EncryptionWanted = false;
    ClosedByServer = false;
    CloseNotified = false;
    Cut = false;
    Failure.clear();
    // A download refused before its data connection is made leaves its file alone.
    DownloadTargetPending = false;
    DownloadLineEnds.Restart();
    DownloadPace = {};
    UploadPace = {};
}

bool FTP_DataSocket::Listen(const QHostAddress& address, quint16 port, const QHostAddress& server,
                            const QSslConfiguration& tls, const QString& verifyName)
{
    Drop();
    Tls = tls;
    VerifyName = verifyName;
    ServerAddress = server;
    Listener = new FTP_DataListener(this);
    connect(Listener, &QTcpServer::newConnection, this, [this] {
        AtEntry(u"[FTP_DataSocket] Listener_NewConnection (event)", [this] { Listener_NewConnection(); });
    });
    if (Listener->listen(address, port))
        return true;
    ListenFailure = Listener->serverError();
    Listener->deleteLater();
    Listener = nullptr;
    return false;
}

QAbstractSocket::SocketError FTP_DataSocket::ListenError() const
{
    return ListenFailure;
}

// Only the server may deliver the data: a connection from any other address
// is closed at once and the listener keeps waiting for the server's.
void FTP_DataSocket::Listener_NewConnection()
{
    while (Listener && Listener->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(Listener->nextPendingConnection());
        if (!socket)
            continue;
        if (!socket->peerAddress().isEqual(ServerAddress, QHostAddress::ConvertV4MappedToIPv4)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Listener->close();
        Listener->deleteLater();
        Listener = nullptr;
        Adopt(socket);
        Socket_Connected();
        return;
    }
}

void FTP_DataSocket::Disconnect()
{
    Drop();
}

bool FTP_DataSocket::IsConnected() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

bool FTP_DataSocket::Write(const QByteArray& data)
{
    if (!IsConnected())
        return false;
    FileSent = false;
    return Socket->write(data) == data.size();
}

void FTP_DataSocket::Socket_Connected()
{
    ActivityWatchDog->Reset();
    if (Socket)
        ResetProbe.Watch(Socket->socketDescriptor());
    StartEncryption();
    if (!Secure)
        Q_EMIT Ready();
}

bool FTP_DataSocket::IsReady() const
{
    return IsConnected() && (!Secure || Socket->isEncrypted());
}

bool FTP_DataSocket::AllSent() const
{
    return !Socket || (Socket->bytesToWrite() == 0 && Socket->encryptedBytesToWrite() == 0);
}

// A TLS socket reports its plain bytes written before their encrypted form
// has reached the connection; what is sent is then told by encryptedBytesWritten.
void FTP_DataSocket::Socket_BytesWritten(qint64 bytes)
{
    UploadPace.Add(bytes);
    if (UploadPace.Due())
        SendBytesTransfered(UploadPace.Take());
    ActivityWatchDog->Reset();
    if (Socket && !Socket->isEncrypted())
        Socket_CheckSent();
}

// The next upload's first bytes are reported at once.
void FTP_DataSocket::ReportUploaded()
{
    if (const qint64 bytes = UploadPace.TakeLast(); bytes > 0)
        SendBytesTransfered(bytes);
}

void FTP_DataSocket::Socket_CheckSent()
{
    if (!Socket || Socket->bytesToWrite() > 0 || Socket->encryptedBytesToWrite() > 0)
        return;
    FileSent = true;
    ActivityWatchDog->Reset();
    Q_EMIT Sent();
}
