#include "engine/ftp_command_socket.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_work_rows.h"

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
    if (FTP_HoldsLineBreak(name) || FTP_HoldsLineBreak(value) || FTP_HoldsLineBreak(path)) {
        InterfaceHandler->Send_FileBatchProcessComplete(change, name, isFolder, CurrentPath, false);
        if (FileBatchProcessQueue->Position() == -1)
            InterfaceHandler->Send_BatchProcessComplete();
        return;
    }
    FileBatchProcessQueue->Append(
        {.Name = name, .AbsolutePath = path.isEmpty() ? CurrentPath : path, .Directory = isFolder});
    CurrentBatchProcess = change;
    BatchProcessNewValue = value;
    BatchProcessFolderItems = recursive;
    if (FileBatchProcessQueue->Position() != -1)
        return;
    BatchProcessStartPath = CurrentPath;
    BatchProcessRefreshDirectory = true;
    Status_ProcessAborted = false;
    // A new run begins with its first change, whatever an earlier failed run left.
    BatchProcessPointer = 1;
    if (!FileBatchProcessQueue->NextItem())
        return;
    InterfaceHandler->Send_BatchProcessInitiated(CurrentBatchProcess);
    InterfaceHandler->Send_FileBatchProcessInitiated(FileBatchProcessQueue->ItemName, CurrentBatchProcess);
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
    QString change = CurrentBatchProcess;
    QString value = BatchProcessNewValue;
    if (CurrentBatchProcess.contains(kFieldSeparator)) {
        const qsizetype fields = CurrentBatchProcess.count(kFieldSeparator) + 1;
        change = CurrentBatchProcess.section(kFieldSeparator, int(BatchProcessPointer - 1), int(BatchProcessPointer - 1));
        value = BatchProcessNewValue.section(kFieldSeparator, int(BatchProcessPointer - 1), int(BatchProcessPointer - 1));
        ++BatchProcessPointer;
        if (BatchProcessPointer > fields) {
            BatchProcessPointer = 1;
        } else {
            SetStage(S::BatchStart);
            Batch_ChangePending = true;
        }
    }
    const QString& target = FileBatchProcessQueue->TargetPath;
    if (change.compare(u"Owner", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHOWN ") + value + QLatin1Char(' ') + target);
    else if (change.compare(u"Group", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHGRP ") + value + QLatin1Char(' ') + target);
    else if (change.compare(u"Permissions", Qt::CaseInsensitive) == 0)
        FTP_SendCommand(QStringLiteral("SITE CHMOD ") + value + QLatin1Char(' ') + target);
}

void FTP_CommandSocket::Set_Route()
{
    FTP_FileTransferQueue& row = *FileBatchProcessQueue;
    if (StageIs(S::BatchStart)) {
        Batch_ChangePending = false;
        Set_GetPath();
        if (row.Directory && !row.Dredged && !BatchProcessFolderItems) {
            SetStage(S::BatchDone);
            Set_SendCommand();
        } else if (row.Directory && !row.Dredged) {
            Status_RequestedDirectory = row.TargetPath;
            FTP_SendCommand(QStringLiteral("CWD ") + row.TargetPath);
        } else if (row.Dredged) {
            SetStage(S::BatchDone);
            Set_SendCommand();
        } else if (!row.RelativePath.isEmpty()) {
            SetStage(S::BatchItem);
            Status_RequestedDirectory = row.RelativePath;
            FTP_SendCommand(QStringLiteral("CWD ") + row.RelativePath);
        } else {
            SetStage(S::BatchDone);
            Set_SendCommand();
        }
    } else if (StageIs(S::BatchItem)) {
        SetStage(S::BatchDone);
        Set_SendCommand();
    } else if (StageIs(S::BatchList0)) {
        SetStage(S::BatchList1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::BatchList1)) {
        SetStage(S::BatchDone);
        FTP_InsertClosingRow(row);
        FTP_SendCommand(QStringLiteral("LIST -al"));
    } else if (StageIs(S::BatchDone)) {
        // Without a row under the cursor no run is going on: nothing to go on with.
        if (row.Position() != -1)
            Set_Next();
    } else if (StageIs(S::BatchEnd)) {
        Work_EndRun(row, BatchProcessStartPath, S::BatchEnd, BatchProcessRefreshDirectory);
    }
}

void FTP_CommandSocket::Set_Next()
{
    FTP_FileTransferQueue& row = *FileBatchProcessQueue;
    InterfaceHandler->Send_FileBatchProcessComplete(CurrentBatchProcess, row.ItemName, row.Directory, CurrentPath,
                                                    true);
    if (row.NextItem() && !Status_ProcessAborted) {
        InterfaceHandler->Send_FileBatchProcessInitiated(row.ItemName, CurrentBatchProcess);
        FTP_Route(S::BatchStart);
    } else {
        FTP_Route(S::BatchEnd);
    }
}

// As a failed deletion: the rest is dropped, the run returns and ends as usual.
void FTP_CommandSocket::Set_Error()
{
    const QString failed = FileBatchProcessQueue->ItemName;
    const bool failedIsFolder = FileBatchProcessQueue->Directory;
    const bool returning = FTP_Stage.startsWith(S::BatchEnd, Qt::CaseInsensitive);
    Batch_ChangePending = false;
    Reset();
    if (returning)
        BatchProcessStartPath = CurrentPath;
    FTP_Route(S::BatchEnd);
    InterfaceHandler->Send_FileBatchProcessComplete(CurrentBatchProcess, failed, failedIsFolder, CurrentPath, false);
}
