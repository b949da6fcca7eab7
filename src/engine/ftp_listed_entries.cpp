#include "engine/ftp_listed_entries.h"

#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/ftp_interface_handler.h"

namespace {

// The name under which an entry of a folder being downloaded is stored: a
// folder given a new name takes its entries along under it.
QString ListedEntryDownloadName(const QString& folderNewName, const FTP_DirectoryItem& entry)
{
    if (folderNewName.trimmed().isEmpty())
        return {};
    return entry.Folder ? folderNewName + QLatin1Char('/') + entry.Name : folderNewName;
}

// Behind the cursor's row, in the reverse of the listing order; appended when
// the insert position names no row.
void PlaceListedEntry(FTP_FileTransferQueue& queue, const FTP_DirectoryItem& entry, const QString& folder,
                      const QString& newName)
{
    const FTP_EntryRow row{.AbsolutePath = folder, .NewName = newName};
    if (!queue.Insert(entry, row, -1))
        queue.Append(entry, row);
}

} // namespace

void FTP_TakeListedEntry(const FTP_ListedEntryTargets& targets, const FTP_DataReport& report)
{
    FTP_DirectoryItem& entry = *report.Entry;
    switch (report.Purpose) {
    case FTP_DataPurpose::Listing:
        entry.Location = targets.CurrentPath;
        targets.Listener.Send_DataTransferResponse(report.Line);
        targets.Listener.Send_DirectoryListItem(report.Entry);
        return;
    case FTP_DataPurpose::DeleteWalk:
        targets.Listener.Send_DataTransferResponse(report.Line);
        PlaceListedEntry(targets.DeleteQueue, entry, targets.CurrentPath, QString());
        return;
    case FTP_DataPurpose::BatchWalk:
        targets.Listener.Send_DataTransferResponse(report.Line);
        PlaceListedEntry(targets.BatchQueue, entry, targets.CurrentPath, QString());
        return;
    case FTP_DataPurpose::DownloadListing:
        targets.Listener.Send_DataTransferResponse(report.Line);
        PlaceListedEntry(targets.TransferQueue, entry, targets.CurrentPath,
                         ListedEntryDownloadName(targets.TransferQueue.ItemNewName, entry));
        return;
    case FTP_DataPurpose::SizeWalk:
        targets.FolderComputedSize += qint64(entry.Size);
        targets.Listener.Send_DataTransferResponse(report.Line);
        if (entry.Folder)
            PlaceListedEntry(targets.SizeQueue, entry, targets.CurrentPath, QString());
        return;
    case FTP_DataPurpose::None:
    case FTP_DataPurpose::Download:
    case FTP_DataPurpose::Upload:
        return;
    }
}
