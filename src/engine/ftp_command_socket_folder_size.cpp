#include "engine/ftp_command_socket.h"

#include "engine/ftp_directory_item.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_work_rows.h"

namespace {
namespace S = FTP_StageName;
}

// The walk lists every folder below the item and adds up the sizes of the
// entries; only folders, and links to learn what they lead to, are queued.
// Its paths are absolute, and from now on the connection's other runs keep
// absolute paths too.
//
// A total covers everything asked for since the last one was reported, so a
// selection of files and folders given one call per item comes back as one
// total for the whole selection.
void FTP_CommandSocket::FolderSize(const FTP_DirectoryItem& item, const FTP_Window& caller, qint64 row,
                                   const QString& path, const QString& type)
{
    if (FolderSizeQueue->Position() == -1 && Task_Refused(u"FolderSize"))
        return;
    UseAbsolutePaths = true;
    FolderSizeState.Caller = caller;
    FolderSizeState.Row = row;
    if (FolderSize_Reported) {
        FolderComputedSize = 0;
        FolderSize_Reported = false;
    }
    // A link's own size is that of the name it holds: it counts for what it leads to.
    if (!item.Folder && !item.Linked) {
        FolderComputedSize += qint64(item.Size);
        return;
    }
    FolderSizeQueue->Append(
        item, {.AbsolutePath = path.isEmpty() ? CurrentPath : path, .ItemType = type, .FollowLink = true});
    if (FolderSizeQueue->Position() != -1)
        return;
    CurrentTransferType.clear();
    FolderSizeState = {.Caller = caller, .Row = row, .StartPath = CurrentPath};
    Status_ProcessAborted = false;
    if (!FolderSizeQueue->NextItem())
        return;
    InterfaceHandler->Send_FolderSizeInitiated();
    if (IsConnected())
        FTP_Route(S::SizeStart);
    else
        Login_Again(CurrentPath, S::SizeStart);
}

void FTP_CommandSocket::FolderSize_GetPath()
{
    FTP_FileTransferQueue& row = *FolderSizeQueue;
    FTP_ApplyPathRule(row, CurrentPath, true);
    row.RelativePath = row.TargetPath;
}

void FTP_CommandSocket::FolderSize_Route()
{
    FTP_FileTransferQueue& row = *FolderSizeQueue;
    if (StageIs(S::SizeStart)) {
        FolderSize_GetPath();
        if (row.Dredged) {
            // Back up to the parent of the folder just summed.
            SetStage(S::SizeUpd);
            Status_RequestedDirectory = row.AbsolutePath;
            FTP_SendCommand(QStringLiteral("CWD "), row.AbsolutePath);
        } else if (row.Link) {
            Link_Enter(S::SizeLink, row.AbsolutePath, row.ItemName, row.TargetPath);
        } else if (!row.Directory) {
            // A link shown to lead to a file: its size is the server's for that file.
            SetStage(S::SizeType);
            FTP_SendCommand(QStringLiteral("TYPE I"));
        } else if (row.RelativePath.compare(CurrentPath, Qt::CaseInsensitive) == 0) {
            SetStage(S::SizeList0);
            Port_Connect();
        } else {
            Status_RequestedDirectory = row.TargetPath;
            FTP_SendCommand(QStringLiteral("CWD "), row.TargetPath);
        }
    } else if (StageIs(S::SizeType)) {
        SetStage(S::SizeFile);
        FTP_SendCommand(QStringLiteral("SIZE "), row.TargetPath);
    } else if (StageIs(S::SizeList0)) {
        SetStage(S::SizeList1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::SizeList1)) {
        SetStage(S::SizeDone);
        Walk_List(row);
    } else if (StageIs(S::SizeDone)) {
        // Without a row under the cursor no run is going on: nothing to go on with.
        if (row.Position() != -1)
            FolderSize_Next();
    } else if (StageIs(S::SizeEnd)) {
        Work_EndRun(row, FolderSizeState.StartPath, S::SizeEnd, false);
    }
}

// Closing rows that follow one another need one way up only: to the parent
// of the last of them.
void FTP_CommandSocket::FolderSize_Next()
{
    FTP_FileTransferQueue& row = *FolderSizeQueue;
    if (!row.NextItem() || Status_ProcessAborted) {
        FTP_Route(S::SizeEnd);
        return;
    }
    if (row.Dredged) {
        while (row.isNextItemADredgedFolder() && row.NextItem()) {
        }
    }
    FTP_Route(S::SizeStart);
}

// The answer to the "CWD" into a link: a folder, now entered, is listed as
// any folder; a file is asked its size.
void FTP_CommandSocket::FolderSize_LinkAnswered(bool folder)
{
    FTP_FileTransferQueue& row = *FolderSizeQueue;
    row.Link = false;
    if (!folder) {
        FTP_Route(S::SizeStart);
        return;
    }
    row.Directory = true;
    SetStage(S::SizeStartCwd);
    FTP_SendCommand(QStringLiteral("PWD"));
}

// "213" to the "SIZE" of a file.
void FTP_CommandSocket::FolderSize_FileSize()
{
    FolderComputedSize += FileSize;
    FTP_Route(S::SizeDone);
}

// The total reached so far is still reported; a refused way back ends the walk where it is.
void FTP_CommandSocket::FolderSize_Error(const QString& text)
{
    const bool returning = FTP_Stage.startsWith(S::SizeEnd, Qt::CaseInsensitive);
    Reset();
    if (returning)
        FolderSizeState.StartPath = CurrentPath;
    FTP_Route(S::SizeEnd);
    InterfaceHandler->Send_FolderSizeError(FolderSizeState.Caller, FolderSizeState.Row, text);
}
