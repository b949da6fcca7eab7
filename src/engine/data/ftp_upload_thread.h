#pragma once

#include "engine/data/ftp_line_ends.h"

#include <QFile>
#include <QObject>
#include <QPointer>

class FTP_DataSocket;

// Streams one local file into the data connection of an upload, on the GUI
// thread: one chunk at a time, the next one read only when the data socket
// reports the previous one sent, so memory stays at about one chunk whatever
// the file's size. Text mode sends every line end as CR LF; a resumed binary
// upload starts at the size the file already has on the server.
//
// When the whole file has gone out it hands the count to the data socket's
// FileTransferComplete, which closes the connection; that close, after every
// encrypted byte, tells the server the file is complete.
class FTP_UploadThread : public QObject {
    Q_OBJECT

public:
    // What vsftpd reads and curl sends at a time: in larger chunks the upload
    // reaches a local vsftpd in bursts, which it takes in more slowly.
    static constexpr qint64 kChunkSize = 64 * 1024;

    explicit FTP_UploadThread(FTP_DataSocket* parent);

    void Start();

private:
    void Run();
    void SendChunk();
    void CompleteWhenReady();
    void Complete();
    void Abandon();

    const QPointer<FTP_DataSocket> Parent;
    QFile Source;
    FTP_LineEndConverter LineEnds{FTP_LineEndConverter::Network()};
    qint64 Count = 0;
    bool Streaming = false;
};
