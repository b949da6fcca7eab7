#include "engine/ftp_command_socket.h"

#include "engine/ftp_work_rows.h"

// Just before a folder of a walk is listed: its closing row goes right behind
// it, the listing puts the folder's entries in front of that row, and the
// trail takes in what it lists.
void FTP_CommandSocket::Walk_List(FTP_FileTransferQueue& queue)
{
    FTP_InsertClosingRow(queue);
    WalkTrail.ListingStarted();
    FTP_SendCommand(QStringLiteral("LIST -al"));
}

// A folder the walk is inside already is walked no further, and the listener
// is told: the rows its listing put behind it go, and so do the bytes it added
// to a size. The walk goes on with the folder's closing row. True for such a folder.
bool FTP_CommandSocket::Walk_ListingEnded(FTP_DataPurpose purpose)
{
    FTP_FileTransferQueue* queue = nullptr;
    switch (purpose) {
    case FTP_DataPurpose::DeleteWalk:
        queue = FileDeleteQueue.get();
        break;
    case FTP_DataPurpose::BatchWalk:
        queue = FileBatchProcessQueue.get();
        break;
    case FTP_DataPurpose::DownloadListing:
        queue = FileTransferQueue.get();
        break;
    case FTP_DataPurpose::SizeWalk:
        queue = FolderSizeQueue.get();
        break;
    case FTP_DataPurpose::None:
    case FTP_DataPurpose::Listing:
    case FTP_DataPurpose::Download:
    case FTP_DataPurpose::Upload:
        return false;
    }
    if (!queue->Exists() || !WalkTrail.Revisits(queue->ItemDepth, CurrentPath))
        return false;
    queue->RemoveNext(WalkTrail.Placed());
    if (purpose == FTP_DataPurpose::SizeWalk)
        FolderComputedSize -= WalkTrail.Bytes();
    InterfaceHandler->Send_FolderRevisited(FTP_JoinPath(queue->AbsolutePath, queue->ItemName), CurrentPath);
    return true;
}
