#include "engine/data/ftp_upload_thread.h"

#include "engine/data/ftp_data_socket.h"
#include "framework/core/guarded.h"
#include "framework/core/ref.h"

namespace {
constexpr QStringView kLocation = u"[FTP_UploadThread] Run (event)";
}

FTP_UploadThread::FTP_UploadThread(FTP_DataSocket* parent) : Parent(parent) {}

void FTP_UploadThread::Start()
{
    tw::Guarded(kLocation, [&] { Run(); });
}

void FTP_UploadThread::Run()
{
    FTP_DataSocket& socket = *tw::Ref<FTP_DataSocket>(Parent.data());
    socket.BytesTransfered = 0;
    Source.setFileName(socket.FileToUpload.NativePath());
    // A file that cannot be read ends the transfer short, which reports the upload as failed.
    if (!Source.open(QIODevice::ReadOnly)) {
        CompleteWhenReady();
        return;
    }
    if (socket.ResumeAt >= 0 && socket.Binary) {
        Source.seek(socket.ResumeAt);
        Count = Source.pos();
        socket.BytesTransfered = Count;
        socket.SendBytesTransfered(Count);
    }
    if (Count >= Source.size()) {
        CompleteWhenReady();
        return;
    }
    Streaming = true;
    connect(&socket, &FTP_DataSocket::Sent, this, [this] { tw::Guarded(kLocation, [&] { SendChunk(); }); });
    connect(&socket, &FTP_DataSocket::Lost, this, &FTP_UploadThread::Abandon);
    // A protected connection takes data once its handshake is done.
    if (socket.IsReady())
        SendChunk();
    else
        connect(&socket, &FTP_DataSocket::Ready, this, [this] { tw::Guarded(kLocation, [&] { SendChunk(); }); },
                Qt::SingleShotConnection);
}

void FTP_UploadThread::SendChunk()
{
    if (!Streaming)
        return;
    FTP_DataSocket& socket = *tw::Ref<FTP_DataSocket>(Parent.data());
    // One chunk in flight: the next, or the close after the last, waits until
    // every byte of it, encrypted ones included, has gone out.
    if (!socket.AllSent())
        return;
    // An empty read is the file's end: asking the file's size before each
    // chunk would cost two system calls a chunk.
    const QByteArray chunk = Source.read(kChunkSize);
    if (chunk.isEmpty()) {
        Complete();
        return;
    }
    Count += chunk.size();
    if (!socket.Write(socket.Binary ? chunk : LineEnds.Convert(chunk)))
        Abandon();
}

// Nothing to send still waits for the connection: closing before the server
// has connected (active mode) or finished its handshake leaves it waiting for
// a data connection that never ends.
void FTP_UploadThread::CompleteWhenReady()
{
    FTP_DataSocket& socket = *tw::Ref<FTP_DataSocket>(Parent.data());
    if (socket.IsReady()) {
        Complete();
        return;
    }
    Streaming = true;
    connect(&socket, &FTP_DataSocket::Lost, this, &FTP_UploadThread::Abandon);
    connect(&socket, &FTP_DataSocket::Ready, this, [this] { tw::Guarded(kLocation, [&] { Complete(); }); },
            Qt::SingleShotConnection);
}

void FTP_UploadThread::Complete()
{
    Streaming = false;
    Source.close();
    FTP_DataSocket& socket = *tw::Ref<FTP_DataSocket>(Parent.data());
    socket.disconnect(this);
    socket.ReportUploaded();
    socket.BytesTransfered = Count;
    socket.FileTransferComplete(Count);
}

// The connection went away under the upload: the server's reply to that
// decides how the upload ends.
void FTP_UploadThread::Abandon()
{
    if (!Streaming)
        return;
    Streaming = false;
    Source.close();
    if (Parent) {
        Parent->disconnect(this);
        Parent->ReportUploaded();
    }
}
