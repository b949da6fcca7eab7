#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/ftp_data_purposes.h"
#include "engine/ftp_listed_entries.h"
#include "engine/ftp_reply_parser.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_transfer_cut_text.h"

#include <QRandomGenerator>
#include <QSslSocket>

namespace {

// Active mode announces a port from this range.
constexpr int kActivePortFirst = 1024;
constexpr int kActivePortCount = 100;

// A listing whose data connection fell silent, was reset or failed, fails as
// on the server's own "426": the transfer was aborted with its connection closed.
constexpr qint64 kListingCutCode = 426;

} // namespace

// Arranges the data connection of the current stage; the stage goes on when
// the server has answered "PASV" or "PORT".
void FTP_CommandSocket::Port_Connect()
{
    DataSocket->Buffer.clear();
    if (ServerAccount->TransferMode)
        FTP_SendCommand(QStringLiteral("PASV"));
    else
        FTP_SendCommand(QStringLiteral("PORT ") + Port_CreateActive());
}

// Listens for the server before "PORT" goes out, so it may connect as soon as
// it has the command. The port is picked at random from the range; when it is
// taken, the other ports of the range are tried before giving up.
QString FTP_CommandSocket::Port_CreateActive()
{
    const QHostAddress local = Socket->localAddress();
    const int first = int(QRandomGenerator::global()->bounded(kActivePortCount));
    int port = kActivePortFirst + first;
    bool listening = false;
    for (int i = 0; i < kActivePortCount && !listening; ++i) {
        port = kActivePortFirst + (first + i) % kActivePortCount;
        listening = DataSocket->Listen(local, quint16(port), Socket->peerAddress(), Socket->sslConfiguration(),
                                       ServerAccount->Address);
    }
    if (!listening) {
        port = kActivePortFirst + first;
        InterfaceHandler->Send_DataTransferError(FTP_SocketErrorCode(DataSocket->ListenError()));
    }
    return local.toString().replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(',')
        + QString::number(port / 256) + QLatin1Char(',') + QString::number(port % 256);
}

// Only the port of the reply is used: the data connection goes to the host of
// the control connection, whatever host the server names.
void FTP_CommandSocket::Port_GetPassive(const QString& reply)
{
    const qsizetype open = reply.indexOf(QLatin1Char('('));
    const qsizetype close = reply.indexOf(QLatin1Char(')'));
    const QString inside = open >= 0 && close > open ? reply.mid(open + 1, close - open - 1) : QString();
    const QStringList fields = inside.split(QLatin1Char(','));
    const auto field = [&](qsizetype i) { return i < fields.size() ? FTP_LeadingInteger(fields[i].trimmed()) : 0; };
    const qint64 port = field(4) * 256 + field(5);
    const bool valid = port >= 0 && port <= 65535;
    // The current configuration carries the session ticket, which under TLS 1.3
    // arrives only after the control connection's handshake.
    DataSocket->ConnectToServer(Socket->peerAddress(), valid ? quint16(port) : 0, Socket->sslConfiguration(),
                                ServerAccount->Address);
}

// "150" or "125": the server has the transfer command and is ready for the
// data connection's handshake.
void FTP_CommandSocket::Port_TransferAccepted()
{
    DataSocket->TransferAccepted();
}

// "226": where data is received, the close watchdog decides when it is all
// in; elsewhere the transfer is finished now.
void FTP_CommandSocket::Port_TransferConfirmed()
{
    ReceiveEndAwaited = FTP_Receives(FTP_DataPurposeOf(FTP_Stage));
    if (ReceiveEndAwaited)
        DataSocketCloseWatchDog = DataSocket->AwaitEnd();
    else
        DataSocket->Finish();
    Data_Drain();
}

// The data connection's reports, in the order it made them. Each is handled
// in an event of the control connection's own, never inside the data socket's
// callback: a reaction may end the connection or destroy it.
void FTP_CommandSocket::Data_Drain()
{
    const QPointer<FTP_CommandSocket> self(this);
    while (self) {
        const std::optional<FTP_DataReport> report = DataSocket->TakeReport();
        if (!report)
            return;
        // A report made inside a call of the control side fails as that call does.
        if (report->Location.isEmpty())
            Data_Report(*report);
        else
            AtEntry(report->Location, [&] { Data_Report(*report); });
    }
}

void FTP_CommandSocket::Data_Event()
{
    AtEntry(u"[FTP_CommandSocket] Data_Reports (event)", [this] { Data_Drain(); });
}

void FTP_CommandSocket::Data_Report(const FTP_DataReport& report)
{
    switch (report.Kind) {
    case FTP_DataReportKind::Progress:
        Data_Progress(report.Bytes);
        return;
    case FTP_DataReportKind::Entry:
        if (report.Latin1)
            ServerNames.Learn(GetCurrentPath(), report.Entry->Name);
        FTP_TakeListedEntry({.Listener = *InterfaceHandler,
                             .DeleteQueue = *FileDeleteQueue,
                             .BatchQueue = *FileBatchProcessQueue,
                             .TransferQueue = *FileTransferQueue,
                             .SizeQueue = *FolderSizeQueue,
                             .FolderComputedSize = FolderComputedSize,
                             .Trail = WalkTrail,
                             .CurrentPath = GetCurrentPath()},
                            report);
        return;
    case FTP_DataReportKind::Ended:
        ReceiveEndAwaited = false;
        Data_Ended(report);
        return;
    case FTP_DataReportKind::Error:
        ReceiveEndAwaited = false;
        InterfaceHandler->Send_DataTransferError(report.Code);
        return;
    case FTP_DataReportKind::Fault:
        Socket_Fault();
        return;
    }
}

void FTP_CommandSocket::Data_Progress(qint64 bytes)
{
    const FTP_FileTransferQueue& queue = *FileTransferQueue;
    InterfaceHandler->Send_DataTransferProgress(queue.ItemName, bytes, queue.ItemSize, GetCurrentTask(),
                                                ParentTargetRowIndex, queue.Position() + 1, queue.Count());
}

// The transfers end as their operations have it; a listing lets its stage go on.
void FTP_CommandSocket::Data_Ended(const FTP_DataReport& report)
{
    Log_ReleaseHeldResponse();
    switch (report.Purpose) {
    case FTP_DataPurpose::Download:
        Download_Ended(report);
        return;
    case FTP_DataPurpose::Upload:
        Upload_Ended(report);
        return;
    case FTP_DataPurpose::Listing:
    case FTP_DataPurpose::DeleteWalk:
    case FTP_DataPurpose::BatchWalk:
    case FTP_DataPurpose::SizeWalk:
    case FTP_DataPurpose::DownloadListing:
        if (report.End != FTP_TransferEnd::Complete) {
            Data_ListingCut(report);
            return;
        }
        // A folder walked already was told when it first was.
        if (!Walk_ListingEnded(report.Purpose) && !Data_TellUnread(report))
            return;
        Run(QString());
        return;
    case FTP_DataPurpose::None:
        return;
    }
}

// The lines of the listing that gave no entry are told; a folder download
// that leaves their entries out ends as failed. False when the connection
// went with the telling.
bool FTP_CommandSocket::Data_TellUnread(const FTP_DataReport& report)
{
    if (report.Unread.isEmpty())
        return true;
    if (report.Purpose == FTP_DataPurpose::DownloadListing)
        ++DownloadState.Refusals;
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_ListingUnread(GetCurrentPath(), report.Unread);
    return bool(self);
}

// What came of the listing is not the whole folder: it fails as on the
// server's own "426", which a plain listing reports without completing it.
void FTP_CommandSocket::Data_ListingCut(const FTP_DataReport& report)
{
    FTP_HandleError(kListingCutCode, FTP_TransferCutText(report, true));
}
