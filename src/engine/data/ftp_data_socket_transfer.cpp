#include "engine/data/ftp_data_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/data/ftp_data_socket_drain.h"
#include "engine/data/ftp_data_socket_process.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_stage_names.h"

#include <QSslSocket>

namespace {

namespace S = FTP_StageName;

// Downloads are written and reported once this much has come in.
constexpr qsizetype kDownloadBlock = 512 * 1024;

bool Is(const QString& stage, QStringView name)
{
    return QStringView(stage).compare(name, Qt::CaseInsensitive) == 0;
}

// The stages in which listing text arrives.
bool IsListingStage(const QString& stage)
{
    return Is(stage, S::List2) || Is(stage, S::DelDone) || Is(stage, S::BatchDone) || Is(stage, S::RetrList2)
        || Is(stage, S::SizeDone);
}

} // namespace

void FTP_DataSocket::ResetCloseWatchDog()
{
    if (Parent->DataSocketCloseWatchDog)
        Parent->DataSocketCloseWatchDog->Reset();
}

void FTP_DataSocket::DataAvailable(const QByteArray& data)
{
    Buffer += data;
    ActivityWatchDog->Reset();
    ResetCloseWatchDog();

    const QString stage = Parent->GetCurrentStage();
    if (Is(stage, S::RetrDone)) {
        // Written and reported in large blocks: at once when a block is full,
        // else a moment later, gathering what arrives meanwhile.
        if (Buffer.size() >= kDownloadBlock)
            WriteGathered();
        else if (!GatherTimer.isActive())
            GatherTimer.start();
    } else if (IsListingStage(stage)) {
        // Only whole lines are processed; an unfinished last line waits for the rest.
        if (!Buffer.endsWith(crlf))
            return;
        auto task = QSharedPointer<FTP_DataSocketProcess>::create();
        ProcessTask = task;
        task->Buffer = std::exchange(Buffer, QByteArray());
        task->Parent = this;
        task->Run();
    }
    // In any other stage the data waits for Finish or the next set-up, which drop it.
}

void FTP_DataSocket::WriteGathered()
{
    GatherTimer.stop();
    if (Buffer.isEmpty() || !Is(Parent->GetCurrentStage(), S::RetrDone))
        return;
    SendBytesTransfered(Buffer.size());
    BytesDownloaded += Buffer.size();
    WriteDownload(std::exchange(Buffer, QByteArray()));
}

// Image mode writes the bytes as they came; text mode turns every line end
// (CR LF, a lone CR, a lone LF) into this system's.
void FTP_DataSocket::WriteDownload(const QByteArray& data)
{
    const bool binary = Parent->GetCurrentTransferType().compare(u"I", Qt::CaseInsensitive) == 0;
    const QSharedPointer<QIODevice>& target = binary ? TargetBinaryFile : TargetTextFile;
    const QByteArray bytes = binary ? data : LocalLineEnds(data);
    if (bytes.isEmpty())
        return;
    if (!target || target->write(bytes) != bytes.size())
        DownloadWriteFailed = true;
}

QByteArray FTP_DataSocket::LocalLineEnds(const QByteArray& data)
{
#ifdef Q_OS_WIN
    const QByteArray lineEnd = crlf;
#else
    const QByteArray lineEnd = QByteArrayLiteral("\n");
#endif
    QByteArray out;
    out.reserve(data.size() + 1);
    qsizetype i = 0;
    // A CR at the end of the block before was a line end already; its LF is not another.
    if (PendingCR && !data.isEmpty() && data.front() == '\n')
        i = 1;
    PendingCR = false;
    for (; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r') {
            out += lineEnd;
            if (i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            else if (i + 1 == data.size())
                PendingCR = true;
        } else if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

void FTP_DataSocket::SendBytesTransfered(qint64 bytes)
{
    InterfaceHandler->Send_DataTransferProgress(FileTransferQueue->ItemName, bytes, FileTransferQueue->ItemSize,
                                                Parent->GetCurrentTask(), Parent->ParentTargetRowIndex,
                                                FileTransferQueue->Position() + 1, FileTransferQueue->Count());
}

// The buffer is emptied before the stage machine goes on: text that never
// ended with a line end goes with the transfer, and nothing of the next
// transfer, which may start from here, is lost.
void FTP_DataSocket::Finish()
{
    const QString stage = Parent->GetCurrentStage();
    if (Is(stage, S::RetrDone)) {
        FileTransferComplete(Buffer.size());
        return;
    }
    Buffer.clear();
    if (Is(stage, S::StorDone)) {
        if (BytesTransfered >= FileToUpload.Length()) {
            Parent->Run(QString());
        } else {
            // A short copy must not go on as a duplicate or a move.
            const QPointer<FTP_DataSocket> self(this);
            Parent->Reset();
            Parent->Run(S::StorEnd.toString());
            if (!self)
                return;
            InterfaceHandler->Send_FileUploadComplete(FileToUpload, Parent->GetCurrentPath(), false,
                                                      QStringLiteral("File partially uploaded."),
                                                      Parent->CurrentEditWindow);
            InterfaceHandler->Send_UploadProcessComplete(false);
        }
    } else if (IsListingStage(stage)) {
        Parent->Run(QString());
    }
}

// Closing our end tells the server an upload is complete; the drain closes
// it without a reset and after every encrypted byte. The connection is closed
// before the stage machine goes on, which may already open the next one.
void FTP_DataSocket::FileTransferComplete(qint64 bytes)
{
    const QPointer<QSslSocket> ending = Socket;
    if (!Is(Parent->GetCurrentStage(), S::RetrDone)) {
        delete Drain;
        if (ending && ending->state() == QAbstractSocket::ConnectedState)
            Drain = new FTP_DataSocketDrain(ending, this);
        else if (ending)
            ending->disconnectFromHost();
        return;
    }
    GatherTimer.stop();
    SendBytesTransfered(bytes);
    BytesDownloaded += bytes;
    WriteDownload(std::exchange(Buffer, QByteArray()));
    for (const QSharedPointer<QIODevice>& target : {TargetBinaryFile, TargetTextFile}) {
        if (target)
            target->close();
    }
    if (ending)
        ending->disconnectFromHost();
    // Fewer bytes than the server announced for a binary file is a cut-off transfer.
    const qint64 announced = Parent->GetDownloadExpectedSize();
    const bool complete = !DownloadWriteFailed && FileToDownload.Length() <= BytesDownloaded
        && (announced < 0 || BytesDownloaded >= announced);
    BytesDownloaded = 0;
    DownloadWriteFailed = false;
    if (complete) {
        Parent->Run(QString());
        return;
    }
    // The stage's end may already let a handler close the connection.
    const QPointer<FTP_DataSocket> self(this);
    Parent->Reset();
    Parent->Run(S::RetrEnd.toString());
    if (!self)
        return;
    InterfaceHandler->Send_FileDownloadComplete(FileToDownload.Name(), FileToDownload.NativePath(), FileToDownload,
                                                false);
    InterfaceHandler->Send_DownloadProcessComplete(false);
}
