#include "engine/ftp_command_socket.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_work_rows.h"

namespace {
namespace S = FTP_StageName;
}

// A file goes with "DELE". A folder is entered and listed first; its entries
// are queued behind it, ahead of its closing row, so its contents go before
// the folder itself goes with "RMD".
void FTP_CommandSocket::Delete(const QString& name, bool isFolder, const QString& path)
{
    if (FileDeleteQueue->Position() == -1 && Task_Refused(u"Delete"))
        return;
    if (FTP_HoldsLineBreak(name) || FTP_HoldsLineBreak(path)) {
        InterfaceHandler->Send_FileDeletionError(name, FTP_LineBreakRefusal());
        if (FileDeleteQueue->Position() == -1)
            InterfaceHandler->Send_DeletionProcessComplete();
        return;
    }
    FileDeleteQueue->Append({.Name = name, .AbsolutePath = path.isEmpty() ? CurrentPath : path, .Directory = isFolder});
    if (FileDeleteQueue->Position() != -1)
        return;
    DeleteState = {.StartPath = CurrentPath, .RefreshDirectory = true};
    Status_ProcessAborted = false;
    Delete_Begin();
}

// The run starts at the queue's first row, logging in again when the connection has gone.
void FTP_CommandSocket::Delete_Begin()
{
    if (!FileDeleteQueue->NextItem())
        return;
    InterfaceHandler->Send_DeletionProcessInitiated();
    InterfaceHandler->Send_FileDeletionInitiated(FileDeleteQueue->ItemName);
    if (IsConnected())
        FTP_Route(S::DelStart);
    else
        Login_Again(CurrentPath, S::DelStart);
}

void FTP_CommandSocket::Delete_GetPath()
{
    FTP_ApplyPathRule(*FileDeleteQueue, CurrentPath, UseAbsolutePaths);
}

void FTP_CommandSocket::Delete_Route()
{
    FTP_FileTransferQueue& row = *FileDeleteQueue;
    if (StageIs(S::DelStart)) {
        Delete_GetPath();
        if (row.Directory && !row.Dredged) {
            Status_RequestedDirectory = row.TargetPath;
            FTP_SendCommand(QStringLiteral("CWD "), row.TargetPath);
        } else if (row.Dredged) {
            SetStage(S::DelDone);
            FTP_SendCommand(QStringLiteral("RMD "), row.TargetPath);
        } else if (!row.RelativePath.isEmpty()) {
            SetStage(S::DelItem);
            Status_RequestedDirectory = row.RelativePath;
            FTP_SendCommand(QStringLiteral("CWD "), row.RelativePath);
        } else {
            FTP_SendCommand(QStringLiteral("DELE "), row.TargetPath);
        }
    } else if (StageIs(S::DelItem)) {
        Delete_GetPath();
        SetStage(S::DelDone);
        FTP_SendCommand(QStringLiteral("DELE "), row.TargetPath);
    } else if (StageIs(S::DelList0)) {
        Delete_GetPath();
        SetStage(S::DelList1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::DelList1)) {
        SetStage(S::DelDone);
        Walk_List(row);
    } else if (StageIs(S::DelDone)) {
        // Without a row under the cursor no run is going on: nothing to go on with.
        if (row.Position() != -1)
            Delete_Next();
    } else if (StageIs(S::DelEnd)) {
        Work_EndRun(row, DeleteState.StartPath, S::DelEnd, DeleteState.RefreshDirectory);
    }
}

// An abort is looked at here, between two rows: the command in progress has finished.
void FTP_CommandSocket::Delete_Next()
{
    InterfaceHandler->Send_FileDeletionComplete(FileDeleteQueue->ItemName);
    if (FileDeleteQueue->NextItem() && !Status_ProcessAborted) {
        InterfaceHandler->Send_FileDeletionInitiated(FileDeleteQueue->ItemName);
        FTP_Route(S::DelStart);
    } else {
        FTP_Route(S::DelEnd);
    }
}

// The rest of the run is dropped; the run still returns to its start folder
// and ends as usual. When the way back itself is refused, the run ends where
// it is instead of asking again and again.
void FTP_CommandSocket::Delete_Error(const QString& text)
{
    const QString failed = FileDeleteQueue->ItemName;
    const bool returning = FTP_Stage.startsWith(S::DelEnd, Qt::CaseInsensitive);
    Reset();
    if (returning)
        DeleteState.StartPath = CurrentPath;
    FTP_Route(S::DelEnd);
    InterfaceHandler->Send_FileDeletionError(failed, text);
}
