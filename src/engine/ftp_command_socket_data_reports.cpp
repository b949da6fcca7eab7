#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_listed_entries.h"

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
        FTP_TakeListedEntry({.Listener = *InterfaceHandler,
                             .DeleteQueue = *FileDeleteQueue,
                             .BatchQueue = *FileBatchProcessQueue,
                             .TransferQueue = *FileTransferQueue,
                             .SizeQueue = *FolderSizeQueue,
                             .FolderComputedSize = FolderComputedSize,
                             .CurrentPath = GetCurrentPath()},
                            report);
        return;
    case FTP_DataReportKind::Ended:
        Data_Ended(report);
        return;
    case FTP_DataReportKind::Error:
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

// A listing, or a transfer that went whole, lets the stage go on; an
// incomplete one reports its item's failure and ends the run as failed.
void FTP_CommandSocket::Data_Ended(const FTP_DataReport& report)
{
    const QPointer<FTP_CommandSocket> self(this);
    switch (report.Purpose) {
    case FTP_DataPurpose::Download: {
        // Fewer bytes than the server announced for a binary file is a cut-off transfer.
        const qint64 announced = GetDownloadExpectedSize();
        if (report.End == FTP_TransferEnd::Complete && (announced < 0 || report.Bytes >= announced)) {
            Run(QString());
            return;
        }
        InterfaceHandler->Send_FileDownloadComplete(report.File.Name(), report.File.NativePath(), report.File, false);
        if (self)
            Transfer_Failed();
        return;
    }
    case FTP_DataPurpose::Upload:
        if (report.End == FTP_TransferEnd::Complete) {
            Run(QString());
            return;
        }
        // A short copy must not go on as a duplicate or a move.
        InterfaceHandler->Send_FileUploadComplete(report.File, GetCurrentPath(), false,
                                                  QStringLiteral("File partially uploaded."), CurrentEditWindow);
        if (self)
            Transfer_Failed();
        return;
    case FTP_DataPurpose::Listing:
    case FTP_DataPurpose::DeleteWalk:
    case FTP_DataPurpose::BatchWalk:
    case FTP_DataPurpose::SizeWalk:
    case FTP_DataPurpose::DownloadListing:
        Run(QString());
        return;
    case FTP_DataPurpose::None:
        return;
    }
}
