#pragma once

#include "engine/data/ftp_data_purpose.h"
#include "engine/data/ftp_data_report.h"
#include "engine/data/ftp_line_ends.h"
#include "engine/data/ftp_listing_lines.h"
#include "engine/data/ftp_peer_reset.h"
#include "engine/data/ftp_progress_pace.h"
#include "framework/core/at_boundary.h"
#include "framework/core/folder_item.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

class FTP_ActivityWatchDog;
class FTP_DataListener;
class FTP_DataSocketCloseWatchDog;
class FTP_DataSocketDrain;
class FTP_DataSocketProcess;
class FTP_ReplacementFile;
class FTP_UploadThread;
class QSslSocket;

// The data connection of one control connection, used again for every listing
// and transfer of its life. What arriving data means is decided by the purpose
// the control connection arms it with: a download goes block by block from the
// socket to the local file, a listing hands every block of complete lines to
// the listing processing.
//
// It never calls its control connection: what happens on it (data arrived,
// an entry parsed, a transfer ended, an error) goes back as reports
// (FTP_DataReport), which the control connection takes with TakeReport() from
// its own events, announced by the queued signal Reported().
//
// Passive mode connects to the server; active mode listens and takes the one
// connection that comes from the server's own address. A protected data
// connection resumes the control connection's TLS session, and its handshake
// starts only once the server has accepted the transfer command (its 1xx
// reply): servers do not answer a handshake before they have the command.
//
// The code is spread over files by operation:
//   ftp_data_socket.cpp           the reports, the socket's wiring, active mode's listener, writing
//   ftp_data_socket_transfer.cpp  a transfer from its connection to its end: the passive connection,
//                                 its TLS at the server's 1xx, arriving data, the download's file,
//                                 progress, Finish, FileTransferComplete
//   ftp_data_socket_upload.cpp    streaming an upload
class FTP_DataSocket : public QObject {
    Q_OBJECT

public:
    explicit FTP_DataSocket(FTP_ActivityWatchDog* activityWatchDog, QObject* parent = nullptr);
    ~FTP_DataSocket() override;

    // The oldest report not taken yet; none when nothing waits.
    std::optional<FTP_DataReport> TakeReport();
    // Forgets the reports not taken: the control side has given up on the connection.
    void DropReports();
    // Queues a report; one made inside an entry point carries that entry's
    // location, and the entry's reports are announced once, when it ends.
    void Report(FTP_DataReport report);
    // Runs body as an entry point from the event loop: an exception that
    // nothing caught is logged under location and reported as a fault.
    template <class Body>
    void AtEntry(QStringView location, Body&& body)
    {
        const QStringView outer = std::exchange(EntryLocation, location);
        tw::AtBoundary(location, std::forward<Body>(body),
                       [this, location] { Report({.Kind = FTP_DataReportKind::Fault, .Location = location}); });
        EntryLocation = outer;
        if (outer.isEmpty() && std::exchange(ReportsUnannounced, false))
            Q_EMIT Reported();
    }

    // Whether data connections run under TLS; fixed when the control connection is made.
    void SetSecure(bool secure);
    // What the connection is for from now on; the control connection sets it at each change of stage.
    void SetPurpose(FTP_DataPurpose purpose);
    FTP_DataPurpose GetPurpose() const;

    // Passive mode: connects to the server. tls is the control connection's
    // current configuration, which carries the session to resume; verifyName the
    // host name the user gave, which the server's certificate must match.
    void ConnectToServer(const QHostAddress& host, quint16 port, const QSslConfiguration& tls,
                         const QString& verifyName);
    // Active mode: listens on address and port for the server, whose address is
    // server. False when the port cannot be listened on (ListenError() tells why).
    bool Listen(const QHostAddress& address, quint16 port, const QHostAddress& server, const QSslConfiguration& tls,
                const QString& verifyName);
    QAbstractSocket::SocketError ListenError() const;

    // The server's 1xx reply to the transfer command: a protected connection
    // starts its handshake now, or as soon as the server's connection arrives.
    void TransferAccepted();
    // Drops the data connection and stops listening.
    void Disconnect();

    virtual bool IsConnected() const;
    // Ends the transfer of the current purpose after the server's "226".
    virtual void Finish();
    // Ends it as failed, and drops the connection: after the "226" it stayed
    // open without a byte for the close watchdog's limit, so the server has
    // stopped short of the end.
    virtual void FinishSilent();
    // The server's "226" for a transfer that receives: from now the close
    // watchdog decides when every byte is in (at once when the server has
    // closed already); the one it replaces ticks no more.
    FTP_DataSocketCloseWatchDog* AwaitEnd();
    // Arriving data starts the close watchdog's count again.
    void ResetCloseWatchDog();
    // Completes a download and, whatever the purpose, disconnects.
    virtual void FileTransferComplete(qint64 bytes);
    // The local file of the coming download, opened once the server has
    // accepted the transfer, its first data has come, or it ended. A resumed
    // download appends, and counts the bytes already there; a new file is
    // written in place; a file already there is written beside itself and
    // replaced only by CommitDownloadTarget().
    void SetDownloadTarget(const tw::FolderItem& file, bool binary, bool append);
    // The download ended whole: its file is closed and let go, and a
    // replacement takes the place of the file it replaces. The system's reason
    // when it could not.
    std::optional<QString> CommitDownloadTarget();
    // Closes the download's local file and lets it go, the download given up.
    // A replacement not committed is removed: the file it was to replace stays
    // as it was; a new file that took no byte is removed too. True when part
    // of the download stays on this computer: a new file with bytes in it, or
    // a resumed one.
    bool CloseDownloadTarget();
    // One progress step of bytes.
    void SendBytesTransfered(qint64 bytes);
    // The upload's bytes written and not yet reported go out as one step: it
    // has ended, or its connection is gone.
    void ReportUploaded();
    // The upload's way into the connection; false when the socket is gone.
    bool Write(const QByteArray& data);
    // Streams file into the connection; the upload thread does the work. binary:
    // image mode; resumeAt: the size the file has on the server, -1 for a whole upload.
    void UploadFile(const tw::FolderItem& file, bool binary, qint64 resumeAt);
    // A line of the listing being received gave no entry: it goes with the listing's end.
    void ListingLineUnread(const QString& line);
    // Connected and, for a protected connection, encrypted: data may be written.
    bool IsReady() const;
    // Nothing written is still waiting, plain or encrypted.
    bool AllSent() const;

    // Received while the purpose takes nothing, kept for Finish or the next
    // set-up (a listing line's worth at most).
    QByteArray Buffer;
    QSharedPointer<FTP_DataSocketProcess> ProcessTask;

    // The download: its local file, the open output of text ("A") or image ("I") mode, and
    // the bytes counted so far (the part already present when resuming).
    tw::FolderItem FileToDownload;
    QSharedPointer<QIODevice> TargetTextFile;
    QSharedPointer<QIODevice> TargetBinaryFile;
    qint64 BytesDownloaded = 0;

    // The upload: its local file, whether it runs in image mode, where a resumed
    // one starts (-1: from the start), whether everything written has gone out,
    // and the bytes of the file accounted for.
    tw::FolderItem FileToUpload;
    bool Binary = false;
    qint64 ResumeAt = -1;
    bool FileSent = false;
    qint64 BytesTransfered = 0;
    QSharedPointer<FTP_UploadThread> Uploadtask;

Q_SIGNALS:
    // The connection is open and, when protected, encrypted (IsReady()).
    void Ready();
    // Everything written has gone out (FileSent became true).
    void Sent();
    // The connection failed or was dropped.
    void Lost();
    // A report was queued; the control connection connects this queued.
    void Reported();

private:
    QSslSocket* NewSocket();
    void Adopt(QSslSocket* socket);
    void Drop();
    void StartEncryption();
    void Listener_NewConnection();
    void Socket_Connected();
    void Socket_ReadyRead();
    void Socket_ReadyReadBatched();
    void Socket_ErrorOccurred(QAbstractSocket::SocketError error);
    void Socket_BytesWritten(qint64 bytes);
    void Socket_CheckSent();
    void FinishClosedTransfer();
    // The server's end of the connection came as a reset, or unannounced.
    bool EndedUnannounced() const;
    // Hands the listing text up to its last line end to the listing processing.
    void ProcessListing(QByteArray block);

    // Arriving data
    void DataAvailable();
    void ReadDownload();
    void WriteReadBlock();
    void WriteDownload(QByteArrayView data);
    void ReportDownloaded();
    void OpenDownloadTarget();
    void CloseDownloadStreams();

    FTP_ActivityWatchDog* const ActivityWatchDog;
    const QByteArray crlf = QByteArrayLiteral("\r\n");

    QList<FTP_DataReport> Reports;
    // The entry point running now, whose location the reports made in it carry,
    // and whether it made reports not announced yet.
    QStringView EntryLocation;
    bool ReportsUnannounced = false;
    // Made on the "226" of a listing or download; finishes it.
    QPointer<FTP_DataSocketCloseWatchDog> CloseWatchDog;

    QPointer<QSslSocket> Socket;
    // A read of the TLS socket is queued for the event loop's next turn.
    bool ReadQueued = false;
    // The orderly close of the last upload's connection, while the server has not closed its end.
    QPointer<FTP_DataSocketDrain> Drain;
    FTP_DataListener* Listener = nullptr;
    QAbstractSocket::SocketError ListenFailure = QAbstractSocket::UnknownSocketError;
    QHostAddress ServerAddress;

    FTP_DataPurpose Purpose = FTP_DataPurpose::None;
    bool Secure = false;
    bool EncryptionWanted = false;
    // The server has closed the current connection; what it sent has been read.
    bool ClosedByServer = false;
    // The current connection's protected stream got the server's close notify.
    bool CloseNotified = false;
    // The current connection was reset, or its protection ended without the
    // close notify: its transfer cannot be whole.
    bool Cut = false;
    // The current connection failed: the error's text; empty while it has not.
    QString Failure;
    // Tells a reset of the current plain connection from its orderly close.
    FTP_PeerResetProbe ResetProbe;
    // The transfer being finished ends as failed: its connection fell silent.
    bool EndingSilent = false;
    QSslConfiguration Tls;
    QString VerifyName;

    // A listing's lines as they arrive, and those of its lines that gave no entry.
    FTP_ListingLines ListingLines;
    QStringList UnreadLines;
    void TakeOverlongLines();
    // A download goes from the socket to the file through this one block, of
    // which this much is read and not written yet.
    QByteArray ReadBlock;
    qsizetype ReadBlockFilled = 0;
    // Text-mode downloads; it carries a CR that ends a block over to the next.
    FTP_LineEndConverter DownloadLineEnds{FTP_LineEndConverter::Local()};
    // The download's bytes read and the upload's bytes written, not yet reported.
    FTP_ProgressPace DownloadPace;
    FTP_ProgressPace UploadPace;
    // A write to the local file failed: the download cannot be complete.
    bool DownloadWriteFailed = false;
    // The download's file is not opened yet, and how it is to be opened.
    bool DownloadTargetPending = false;
    bool DownloadAppending = false;
    // The download makes its file (none was there before), has opened it, and
    // has written this much into it.
    bool DownloadCreates = false;
    bool DownloadOpened = false;
    qint64 DownloadWritten = 0;
    // The download's file when it replaces one already there (also its target above).
    QSharedPointer<FTP_ReplacementFile> Replacement;
};
