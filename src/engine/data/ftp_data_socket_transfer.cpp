#include "engine/data/ftp_data_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/data/ftp_data_socket_drain.h"
#include "engine/data/ftp_data_socket_process.h"
#include "engine/data/ftp_peer_reset.h"
#include "engine/data/ftp_replacement_file.h"
#include "engine/data/ftp_socket_error_code.h"

#include <QFile>
#include <QSslSocket>

#include <algorithm>

namespace {

// A download is read and written in blocks of this size.
constexpr qsizetype kReadBlock = 256 * 1024;

} // namespace

void FTP_DataSocket::ConnectToServer(const QHostAddress& host, quint16 port, const QSslConfiguration& tls,
                                     const QString& verifyName)
{
    Drop();
    Tls = tls;
    VerifyName = verifyName;
    Adopt(NewSocket());
    Socket->connectToHost(host, port);
}

void FTP_DataSocket::TransferAccepted()
{
    OpenDownloadTarget();
    if (!Secure)
        return;
    EncryptionWanted = true;
    if (IsConnected())
        StartEncryption();
}

// The session of the control connection is offered again, so servers that
// insist on the same TLS session accept this connection as the same client's.
void FTP_DataSocket::StartEncryption()
{
    if (!Socket || !EncryptionWanted || Socket->isEncrypted() || Socket->mode() != QSslSocket::UnencryptedMode)
        return;
    EncryptionWanted = false;
    Socket->setSslConfiguration(Tls);
    Socket->setPeerVerifyName(VerifyName);
    Socket->startClientEncryption();
}

void FTP_DataSocket::Socket_ReadyRead()
{
    if (Socket && Socket->bytesAvailable() > 0)
        DataAvailable();
}

// The other side closing is how a listing ends. A TLS server that closes with
// close_notify waits for us to close before it sends "226", while Qt still
// shows the socket connected: read what is left and close our end.
void FTP_DataSocket::Socket_ErrorOccurred(QAbstractSocket::SocketError error)
{
    if (sender() != Socket)
        return;
    const qint64 code = FTP_SocketErrorCode(error);
    Q_EMIT Lost();
    if (code != kFTP_ClosedByPeer) {
        // Nothing it carried counts, whatever the server says of the transfer.
        Failure = Socket ? Socket->errorString() : QString();
        if (Failure.isEmpty())
            Failure = QStringLiteral("error %1").arg(code);
        Report({.Kind = FTP_DataReportKind::Error, .Code = code});
        return;
    }
    // Qt reports a reset as a close: what came may be anything short of the whole.
    if (EndedUnannounced())
        Cut = true;
    ResetProbe.Release();
    Socket_ReadyRead();
    ClosedByServer = true;
    if (Socket && Socket->state() != QAbstractSocket::UnconnectedState)
        Socket->disconnectFromHost();
    FinishClosedTransfer();
}

bool FTP_DataSocket::EndedUnannounced() const
{
    if (!Socket)
        return false;
    if (Socket->mode() != QSslSocket::UnencryptedMode)
        return !CloseNotified;
    return ResetProbe.PeerReset();
}

void FTP_DataSocket::ResetCloseWatchDog()
{
    if (CloseWatchDog)
        CloseWatchDog->Reset();
}

void FTP_DataSocket::DataAvailable()
{
    ActivityWatchDog->Reset();
    ResetCloseWatchDog();

    if (Purpose == FTP_DataPurpose::Download) {
        ReadDownload();
        return;
    }
    const QByteArray bytes = Socket->readAll();
    if (FTP_IsListing(Purpose)) {
        // Every whole line of the read is processed now; only an unfinished
        // last line waits for the rest.
        QByteArray lines = ListingLines.Read(bytes);
        TakeOverlongLines();
        if (!lines.isEmpty())
            ProcessListing(std::move(lines));
        return;
    }
    // For any other purpose the data waits for Finish or the next set-up,
    // which drop it; a server that sends on and on gets no more kept than a
    // listing line's worth.
    Buffer.append(QByteArrayView(bytes).first(
        std::clamp<qsizetype>(FTP_ListingLines::kLineLimit - Buffer.size(), 0, bytes.size())));
}

void FTP_DataSocket::ListingLineUnread(const QString& line)
{
    UnreadLines.append(line);
}

// A line too long for a listing is told by its start.
void FTP_DataSocket::TakeOverlongLines()
{
    for (const QByteArray& start : ListingLines.TakeOverlong())
        UnreadLines.append(QString::fromUtf8(start) + u'…');
}

void FTP_DataSocket::ProcessListing(QByteArray block)
{
    auto task = QSharedPointer<FTP_DataSocketProcess>::create();
    ProcessTask = task;
    task->Buffer = std::move(block);
    task->Parent = this;
    task->Run();
}

// Everything the socket holds goes into one reused block, written to the
// file once it is full, at each progress step and at the end: a protected
// connection hands over a few TLS records at a time, which the file takes in
// whole blocks all the same. The socket's bounded buffer keeps the rest with
// the server until the file has taken this.
void FTP_DataSocket::ReadDownload()
{
    OpenDownloadTarget();
    if (ReadBlock.size() != kReadBlock)
        ReadBlock.resize(kReadBlock);
    while (Socket && Socket->bytesAvailable() > 0) {
        const qint64 got = Socket->read(ReadBlock.data() + ReadBlockFilled, ReadBlock.size() - ReadBlockFilled);
        if (got <= 0)
            break;
        ReadBlockFilled += got;
        BytesDownloaded += got;
        DownloadPace.Add(got);
        if (ReadBlockFilled == ReadBlock.size())
            WriteReadBlock();
    }
    // Progress goes out a block at a time, and at least every moment for a
    // slow transfer; what it counts is in the file.
    if (DownloadPace.Due()) {
        WriteReadBlock();
        ReportDownloaded();
    }
}

void FTP_DataSocket::WriteReadBlock()
{
    if (ReadBlockFilled > 0)
        WriteDownload(QByteArrayView(ReadBlock.constData(), std::exchange(ReadBlockFilled, 0)));
}

// A file already there is left alone until its replacement is whole.
void FTP_DataSocket::SetDownloadTarget(const tw::FolderItem& file, bool binary, bool append)
{
    Replacement = !append && file.Exists() ? QSharedPointer<FTP_ReplacementFile>::create(file.NativePath()) : nullptr;
    const QSharedPointer<QIODevice> target =
        Replacement ? QSharedPointer<QIODevice>(Replacement) : QSharedPointer<QFile>::create(file.NativePath());
    TargetBinaryFile = binary ? target : nullptr;
    TargetTextFile = binary ? nullptr : target;
    DownloadAppending = append;
    DownloadCreates = !append && !file.Exists();
    DownloadOpened = false;
    DownloadWritten = 0;
    DownloadTargetPending = true;
    FileToDownload = file;
    BytesDownloaded = append ? file.Length() : 0;
}

std::optional<QString> FTP_DataSocket::CommitDownloadTarget()
{
    const QSharedPointer<FTP_ReplacementFile> replacement = std::exchange(Replacement, nullptr);
    CloseDownloadStreams();
    if (!replacement)
        return std::nullopt;
    return replacement->Commit();
}

bool FTP_DataSocket::CloseDownloadTarget()
{
    const bool targeted = TargetBinaryFile || TargetTextFile;
    const bool replacing = Replacement != nullptr;
    CloseDownloadStreams();
    Replacement.reset();
    if (!targeted || replacing)
        return false;
    if (!DownloadCreates)
        return FileToDownload.Exists();
    if (DownloadOpened && DownloadWritten == 0) {
        QFile::remove(FileToDownload.NativePath());
        return false;
    }
    return DownloadWritten > 0;
}

// What was read and not written yet goes to the file first, whatever the download's end.
void FTP_DataSocket::CloseDownloadStreams()
{
    WriteReadBlock();
    for (QSharedPointer<QIODevice>* target : {&TargetBinaryFile, &TargetTextFile}) {
        if (*target)
            (*target)->close();
        target->reset();
    }
}

// The data socket writes in large blocks of its own; what it wrote is in the file at once.
void FTP_DataSocket::OpenDownloadTarget()
{
    if (!std::exchange(DownloadTargetPending, false))
        return;
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
        | (DownloadAppending ? QIODevice::Append : QIODevice::Truncate);
    const QSharedPointer<QIODevice>& target = TargetBinaryFile ? TargetBinaryFile : TargetTextFile;
    if (!target || !target->open(mode))
        DownloadWriteFailed = true;
    else
        DownloadOpened = true;
}

void FTP_DataSocket::ReportDownloaded()
{
    if (const qint64 bytes = DownloadPace.Take(); bytes > 0)
        SendBytesTransfered(bytes);
}

// Image mode writes the bytes as they came; text mode turns every line end
// (CR LF, a lone CR, a lone LF) into this system's.
void FTP_DataSocket::WriteDownload(QByteArrayView data)
{
    const bool binary = TargetBinaryFile != nullptr;
    OpenDownloadTarget();
    const QSharedPointer<QIODevice>& target = binary ? TargetBinaryFile : TargetTextFile;
    const QByteArray converted = binary ? QByteArray() : DownloadLineEnds.Convert(data);
    const QByteArrayView bytes = binary ? data : QByteArrayView(converted);
    if (bytes.isEmpty())
        return;
    if (!target || target->write(bytes.data(), bytes.size()) != bytes.size())
        DownloadWriteFailed = true;
    else
        DownloadWritten += bytes.size();
}

void FTP_DataSocket::SendBytesTransfered(qint64 bytes)
{
    Report({.Kind = FTP_DataReportKind::Progress, .Bytes = bytes});
}

// It goes once the event loop is back, as it may be the one whose tick is running.
FTP_DataSocketCloseWatchDog* FTP_DataSocket::AwaitEnd()
{
    if (CloseWatchDog) {
        CloseWatchDog->Stop();
        CloseWatchDog->deleteLater();
    }
    CloseWatchDog = new FTP_DataSocketCloseWatchDog(this, this);
    FinishClosedTransfer();
    return CloseWatchDog;
}

// The close watchdog ticking is this transfer's "226" having come; the
// server's close came after its last byte, which was read at the close. A
// connection not made yet, or lost otherwise, keeps the watchdog's wait.
void FTP_DataSocket::FinishClosedTransfer()
{
    if (!ClosedByServer || IsConnected() || !FTP_Receives(Purpose) || !CloseWatchDog || !CloseWatchDog->IsTicking())
        return;
    CloseWatchDog->Stop();
    Finish();
}

// The buffer is emptied before the stage machine goes on: text that never
// ended with a line end goes with the transfer, and nothing of the next
// transfer, which may start from here, is lost.
void FTP_DataSocket::Finish()
{
    if (Purpose == FTP_DataPurpose::Download) {
        FileTransferComplete(Buffer.size());
        return;
    }
    const FTP_TransferEnd end = !Failure.isEmpty() ? FTP_TransferEnd::Failed
        : EndingSilent                       ? FTP_TransferEnd::Silent
        : Cut                                ? FTP_TransferEnd::Reset
                                             : FTP_TransferEnd::Complete;
    // The last line of a whole listing is a line, whether it ends or not.
    QByteArray rest = ListingLines.TakeRest();
    TakeOverlongLines();
    if (FTP_IsListing(Purpose) && end == FTP_TransferEnd::Complete && !rest.isEmpty())
        ProcessListing(std::move(rest));
    Buffer.clear();
    if (Purpose == FTP_DataPurpose::Upload) {
        const bool whole = !Cut && Failure.isEmpty() && BytesTransfered >= FileToUpload.Length();
        Report({.Kind = FTP_DataReportKind::Ended,
                .Purpose = Purpose,
                .Bytes = BytesTransfered,
                .End = whole ? FTP_TransferEnd::Complete : FTP_TransferEnd::Short,
                .File = FileToUpload});
    } else if (FTP_IsListing(Purpose)) {
        Report({.Kind = FTP_DataReportKind::Ended,
                .Purpose = Purpose,
                .End = end,
                .Error = Failure,
                .Unread = std::exchange(UnreadLines, QStringList())});
    }
}

// The end goes the way of every other, so the download's file is closed as always.
void FTP_DataSocket::FinishSilent()
{
    EndingSilent = true;
    Finish();
    EndingSilent = false;
    Disconnect();
}

// Closing our end tells the server an upload is complete; the drain closes
// it without a reset and after every encrypted byte. The connection is closed
// before the stage machine goes on, which may already open the next one.
void FTP_DataSocket::FileTransferComplete(qint64 bytes)
{
    const QPointer<QSslSocket> ending = Socket;
    // Our own close: the connection's end is ours to make, and known.
    ResetProbe.Release();
    if (Purpose != FTP_DataPurpose::Download) {
        delete Drain;
        if (ending && ending->state() == QAbstractSocket::ConnectedState)
            Drain = new FTP_DataSocketDrain(ending, this);
        else if (ending)
            ending->disconnectFromHost();
        return;
    }
    // The last step carries what was not yet reported.
    SendBytesTransfered(DownloadPace.TakeLast() + bytes);
    BytesDownloaded += bytes;
    // An empty file is made (or takes an existing one's place) even when no data came.
    OpenDownloadTarget();
    WriteReadBlock();
    WriteDownload(std::exchange(Buffer, QByteArray()));
    for (const QSharedPointer<QIODevice>& target : {TargetBinaryFile, TargetTextFile}) {
        if (target)
            target->close();
    }
    if (ending)
        ending->disconnectFromHost();
    // A replacement is measured where it was written, before it takes the original's place.
    const qint64 length = Replacement ? Replacement->size() : FileToDownload.Length();
    const bool written = !DownloadWriteFailed && length <= BytesDownloaded;
    const FTP_TransferEnd end = !Failure.isEmpty() ? FTP_TransferEnd::Failed
        : EndingSilent                       ? FTP_TransferEnd::Silent
        : Cut                                ? FTP_TransferEnd::Reset
        : written                            ? FTP_TransferEnd::Complete
                                             : FTP_TransferEnd::WriteFailed;
    Report({.Kind = FTP_DataReportKind::Ended,
            .Purpose = Purpose,
            .Bytes = std::exchange(BytesDownloaded, 0),
            .End = end,
            .Error = Failure,
            .File = FileToDownload});
    DownloadWriteFailed = false;
}
