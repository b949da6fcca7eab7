#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_work_rows.h"

#include <utility>

namespace {

namespace S = FTP_StageName;

const QLatin1Char kFieldSeparator(';');

} // namespace

void FTP_CommandSocket::SetOwner(const QString& name, bool isFolder, const QString& value, bool recursive,
                                 const QString& path)
{
    Set(QStringLiteral("Owner"), name, isFolder, value, recursive, path);
}

void FTP_CommandSocket::SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                                       const QString& path)
{
    Set(QStringLiteral("Permissions"), name, isFolder, value, recursive, path);
}

void FTP_CommandSocket::SetGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                                 const QString& path)
{
    Set(QStringLiteral("Group"), name, isFolder, value, recursive, path);
}

void FTP_CommandSocket::SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                                         const QString& path)
{
    Set(QStringLiteral("Owner;Group"), name, isFolder, value, recursive, path);
}

// The change, its value and the recursion belong to the connection: a call
// during a run changes them for every row not yet done.
void FTP_CommandSocket::Set(const QString& change, const QString& name, bool isFolder, const QString& value,
                            bool recursive, const QString& path)
{
    if (FileBatchProcessQueue->Position() == -1
        && Task_Refused(QStringLiteral("Set") + QString(change).replace(QLatin1Char(';'), QStringLiteral("And"))))
        return;
    if (FTP_HoldsLineBreak(name) || FTP_HoldsLineBreak(value) || FTP_HoldsLineBreak(path)) {
        InterfaceHandler->Send_FileBatchProcessComplete(change, name, isFolder, CurrentPath, false);
        if (FileBatchProcessQueue->Position() == -1)
            InterfaceHandler->Send_BatchProcessComplete();
        return;
    }
    // A new run begins with its first change, whatever an earlier failed run left.
    if (FileBatchProcessQueue->Position() == -1)
        BatchState = {};
    FileBatchProcessQueue->Append(
        {.Name = name, .AbsolutePath = path.isEmpty() ? CurrentPath : path, .Directory = isFolder});
    BatchState.Change = change;
    BatchState.NewValue = value;
    BatchState.FolderItems = recursive;
    if (FileBatchProcessQueue->Position() != -1)
        return;
    BatchState.StartPath = CurrentPath;
    BatchState.RefreshDirectory = true;
    Status_ProcessAborted = false;
    if (!FileBatchProcessQueue->NextItem())
        return;
    InterfaceHandler->Send_BatchProcessInitiated(BatchState.Change);
    InterfaceHandler->Send_FileBatchProcessInitiated(FileBatchProcessQueue->ItemName, BatchState.Change);
    if (IsConnected())
        FTP_Route(S::BatchStart);
    else
        Login_Again(CurrentPath, S::BatchStart);
}

void FTP_CommandSocket::Set_GetPath()
{
    FTP_ApplyPathRule(*FileBatchProcessQueue, CurrentPath, UseAbsolutePaths);
}

// Sends the current row's change; with several changes, one per call, and the
// stage goes back to "BATCH-START" until the row's last one has gone.
void FTP_CommandSocket::Set_SendCommand()
{
    QString change = BatchState.Change;
    QString value = BatchState.NewValue;
    if (BatchState.Change.contains(kFieldSeparator)) {
        const qsizetype fields = BatchState.Change.count(kFieldSeparator) + 1;
        change = BatchState.Change.section(kFieldSeparator, int(BatchState.Pointer - 1), int(BatchState.Pointer - 1));
        value = BatchState.NewValue.section(kFieldSeparator, int(BatchState.Pointer - 1), int(BatchState.Pointer - 1));
        ++BatchState.Pointer;
        if (BatchState.Pointer > fields) {
            BatchState.Pointer = 1;
        } else {
            SetStage(S::BatchStart);
            BatchState.ChangePending = true;
        }
    }
    const QString& target = FileBatchProcessQueue->TargetPath;
    if (change.compare(u"Owner", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHOWN ") + value + QLatin1Char(' '), target);
    else if (change.compare(u"Group", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHGRP ") + value + QLatin1Char(' '), target);
    else if (change.compare(u"Permissions", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHMOD ") + value + QLatin1Char(' '), target);
}

void FTP_CommandSocket::Set_Route()
{
    FTP_FileTransferQueue& row = *FileBatchProcessQueue;
    if (StageIs(S::BatchStart)) {
        BatchState.ChangePending = false;
        Set_GetPath();
        if (row.Directory && !row.Dredged && !BatchState.FolderItems) {
            SetStage(S::BatchDone);
            Set_SendCommand();
        } else if (row.Directory && !row.Dredged) {
            Status_RequestedDirectory = row.TargetPath;
            FTP_SendCommand(QStringLiteral("CWD "), row.TargetPath);
        } else if (row.Dredged) {
            SetStage(S::BatchDone);
            Set_SendCommand();
        } else if (!row.RelativePath.isEmpty()) {
            SetStage(S::BatchItem);
            Status_RequestedDirectory = row.RelativePath;
            FTP_SendCommand(QStringLiteral("CWD "), row.RelativePath);
        } else {
            SetStage(S::BatchDone);
            Set_SendCommand();
        }
    } else if (StageIs(S::BatchItem)) {
        // The item is named from the folder now current, not from the one left.
        Set_GetPath();
        SetStage(S::BatchDone);
        Set_SendCommand();
    } else if (StageIs(S::BatchList0)) {
        SetStage(S::BatchList1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::BatchList1)) {
        SetStage(S::BatchDone);
        Walk_List(row);
    } else if (StageIs(S::BatchDone)) {
        // Without a row under the cursor no run is going on: nothing to go on with.
        if (row.Position() != -1)
            Set_Next(true);
    } else if (StageIs(S::BatchEnd)) {
        Work_EndRun(row, BatchState.StartPath, S::BatchEnd, BatchState.RefreshDirectory);
    }
}

void FTP_CommandSocket::Set_Next(bool success)
{
    FTP_FileTransferQueue& row = *FileBatchProcessQueue;
    const bool refused = std::exchange(BatchState.RowRefused, false);
    InterfaceHandler->Send_FileBatchProcessComplete(BatchState.Change, row.ItemName, row.Directory, CurrentPath,
                                                    success && !refused);
    if (row.NextItem() && !Status_ProcessAborted) {
        InterfaceHandler->Send_FileBatchProcessInitiated(row.ItemName, BatchState.Change);
        FTP_Route(S::BatchStart);
    } else {
        FTP_Route(S::BatchEnd);
    }
}

// A refused change is told with the server's reply, and the run goes on: the
// row's other changes, then the other rows. A refusal on the way back ends the
// run where it is instead of asking again and again.
void FTP_CommandSocket::Set_Error(const QString& text)
{
    FTP_FileTransferQueue& row = *FileBatchProcessQueue;
    const bool returning = FTP_Stage.startsWith(S::BatchEnd, Qt::CaseInsensitive);
    if (returning || row.Position() == -1) {
        BatchState.ChangePending = false;
        Reset();
        BatchState.StartPath = CurrentPath;
        FTP_Route(S::BatchEnd);
        return;
    }
    DataSocket->Disconnect();
    BatchState.RowRefused = true;
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileBatchProcessRefused(row.ItemName, LastCommand, text);
    if (!self)
        return;
    // The reply to one of a row's several changes: the next one goes out.
    if (BatchState.ChangePending) {
        FTP_Route({});
        return;
    }
    Set_Next(false);
}
