#include "engine/ftp_listed_entries.h"

#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/ftp_interface_handler.h"
#include "engine/ftp_walk_trail.h"

namespace {

// The entries of a folder being downloaded go into the folder's own copy:
// the local folders that hold it, then the name it is stored under.
QStringList ListedEntryLocalFolders(const FTP_FileTransferQueue& queue)
{
    const QString folderName = queue.ItemNewName.trimmed().isEmpty() ? queue.ItemName : queue.ItemNewName;
    return queue.ItemLocalFolders + QStringList{folderName};
}

// Behind the cursor's row, in the reverse of the listing order, one folder
// deeper than that row; appended when the insert position names no row.
void PlaceListedEntry(FTP_FileTransferQueue& queue, const FTP_DirectoryItem& entry, FTP_EntryRow row)
{
    row.Depth = queue.ItemDepth + 1;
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
        PlaceListedEntry(targets.DeleteQueue, entry, {.AbsolutePath = targets.CurrentPath});
        targets.Trail.Listed(report.Line, true, 0);
        return;
    case FTP_DataPurpose::BatchWalk:
        targets.Listener.Send_DataTransferResponse(report.Line);
        PlaceListedEntry(targets.BatchQueue, entry, {.AbsolutePath = targets.CurrentPath});
        targets.Trail.Listed(report.Line, true, 0);
        return;
    case FTP_DataPurpose::DownloadListing:
        targets.Listener.Send_DataTransferResponse(report.Line);
        PlaceListedEntry(targets.TransferQueue, entry,
                         {.AbsolutePath = targets.CurrentPath,
                          .LocalFolders = ListedEntryLocalFolders(targets.TransferQueue)});
        targets.Trail.Listed(report.Line, true, 0);
        return;
    case FTP_DataPurpose::SizeWalk:
        targets.FolderComputedSize += qint64(entry.Size);
        targets.Listener.Send_DataTransferResponse(report.Line);
        if (entry.Folder)
            PlaceListedEntry(targets.SizeQueue, entry, {.AbsolutePath = targets.CurrentPath});
        targets.Trail.Listed(report.Line, entry.Folder, qint64(entry.Size));
        return;
    case FTP_DataPurpose::None:
    case FTP_DataPurpose::Download:
    case FTP_DataPurpose::Upload:
        return;
    }
}
