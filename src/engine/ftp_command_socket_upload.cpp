#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_same_text.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_transfer_cut_text.h"
#include "engine/ftp_transfer_type.h"
#include "engine/ftp_work_rows.h"

namespace {

namespace S = FTP_StageName;

} // namespace

void FTP_CommandSocket::Upload(const tw::FolderItem& item, const QString& folder, bool refresh, const QString& type)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"Upload"))
        return;
    Upload_Add(item, folder, refresh, type);
}

// The engine's own uploads (a new file, a duplicate's or move's copies) come
// here directly: they continue a task of their own.
void FTP_CommandSocket::Upload_Add(const tw::FolderItem& item, const QString& folder, bool refresh,
                                   const QString& type)
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    queue.Append(item, type, QString());
    // A running run takes the new rows in its turn.
    if (queue.Position() != -1)
        return;
    UploadState = {};
    UploadState.StartPath = folder.isEmpty() ? CurrentPath : folder;
    UploadState.RealCurrentPath = CurrentPath;
    UploadState.RefreshDirectory = refresh;
    UploadState.Status = FTP_OverwriteAnswer::Replace;
    CurrentTransferType.clear();
    if (!queue.NextItem() || queue.FolderFile.IsNull())
        return;
    UploadState.Running = true;
    UploadState.Failed = false;
    InterfaceHandler->Send_UploadProcessInitiated();
    InterfaceHandler->Send_FileUploadInitiated(queue.FolderFile, ParentTargetRowIndex);
    // A one-shot connection stores every row in the folder its login ends in.
    const QStringView first = ParentTargetRowIndex == -1 ? S::StorStart : S::StorSetDir;
    if (IsConnected())
        FTP_Route(first);
    else
        Login_Again(CurrentPath.isEmpty() ? InitialPath : CurrentPath, first);
}

void FTP_CommandSocket::Upload_Route()
{
    if (!UploadState.Running)
        return;
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    if (StageIs(S::StorStart)) {
        SetStage(S::StorSetDir);
        Upload_GetPath();
        if (queue.Directory || (!queue.TargetPath.isEmpty() && !FTP_SameText(queue.TargetPath, CurrentPath))) {
            Status_RequestedDirectory = queue.TargetPath;
            FTP_SendCommand(QStringLiteral("CWD "), queue.TargetPath);
        } else {
            Upload_FileRow();
        }
    } else if (StageIs(S::StorSetDir)) {
        // An existing folder is confirmed once more; its "257" goes on with "STOR-0".
        if (queue.Directory)
            FTP_SendCommand(QStringLiteral("PWD"));
        else
            Upload_FileRow();
    } else if (StageIs(S::StorSetDir2)) {
        Status_RequestedDirectory = queue.TargetPath;
        FTP_SendCommand(QStringLiteral("MKD "), queue.TargetPath);
    } else if (StageIs(S::StorSetDir3)) {
        Status_RequestedDirectory = queue.TargetPath;
        FTP_SendCommand(QStringLiteral("CWD "), queue.TargetPath);
    } else if (StageIs(S::Stor0)) {
        if (queue.Directory)
            Upload_Next();
        else
            Upload_FileRow();
    } else if (StageIs(S::StorExists)) {
        FTP_SendCommand(QStringLiteral("SIZE "), queue.FolderFile.Name());
    } else if (StageIs(S::Stor2)) {
        SetStage(S::Stor3);
        Port_Connect();
    } else if (StageIs(S::Stor3) || StageIs(S::StorResume)) {
        Upload_TransferStep();
    } else if (StageIs(S::Stor5)) {
        SetStage(S::StorDone);
        DataSocket->UploadFile(queue.FolderFile,
                               FTP_TransferModeOf(CurrentTransferType) == FTP_TransferMode::Image,
                               UploadState.Status == FTP_OverwriteAnswer::Resume ? FileSize : -1);
        Data_Drain();
    } else if (StageIs(S::StorDone)) {
        Upload_Next();
    } else if (StageIs(S::StorEnd)) {
        Upload_End();
    }
}

// The size is asked in image mode, so the answer is the stored size.
void FTP_CommandSocket::Upload_FileRow()
{
    SetStage(S::StorExists);
    CurrentTransferType = QStringLiteral("I");
    FTP_SendCommand(QStringLiteral("TYPE I"));
}

// Stages "STOR-3" and "STOR-RESUME": the data connection is ready, the type
// is set, "REST" was accepted.
void FTP_CommandSocket::Upload_TransferStep()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    const QString type = GetTransferType(queue.FolderFile.Name());
    if (!FTP_SameText(CurrentTransferType, type)) {
        CurrentTransferType = type;
        FTP_SendCommand(QStringLiteral("TYPE ") + type);
        return;
    }
    // Only image mode resumes: a text file's size on the server says nothing about its local bytes.
    if (UploadState.Status == FTP_OverwriteAnswer::Resume && StageIs(S::Stor3)
        && !FTP_SameText(CurrentTransferType, QStringLiteral("A"))) {
        SetStage(S::StorResume);
        FTP_SendCommand(QStringLiteral("REST ") + QString::number(FileSize));
        return;
    }
    if (StageIs(S::Stor3) && UploadState.Status == FTP_OverwriteAnswer::Resume)
        UploadState.Status = FTP_OverwriteAnswer::Replace;
    SetStage(S::Stor5);
    InterfaceHandler->Send_FileUploadAccepted(queue.FolderFile);
    FTP_SendCommand(QStringLiteral("STOR "), queue.FolderFile.Name());
}

// The server took the "STOR" and is writing the file: its listener knows
// from now on that a failure may leave part of it.
void FTP_CommandSocket::Upload_Storing()
{
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileUploadStoring(FileTransferQueue->FolderFile);
    if (self)
        FTP_Route({});
}

void FTP_CommandSocket::Upload_GetPath()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    const QString path = FTP_RelativeFolder(
        queue.AbsolutePath.isEmpty() ? UploadState.StartPath + queue.RelativePath : queue.AbsolutePath, CurrentPath,
        UseAbsolutePaths);
    queue.TargetPath = queue.Directory ? FTP_JoinPath(path, queue.FolderFile.Name()) : path;
}

QString FTP_CommandSocket::Upload_AskUser()
{
    if (!UploadState.Running)
        return {};
    const tw::FolderItem local = FileTransferQueue->FolderFile;
    switch (FTP_OverwriteAnswerFromNumber(InterfaceHandler->Send_FileUploadOverwrite(local))) {
    case FTP_OverwriteAnswer::Stop:
        UploadState.Status = FTP_OverwriteAnswer::Stop;
        return S::StorEnd.toString();
    case FTP_OverwriteAnswer::Skip:
        UploadState.Status = FTP_OverwriteAnswer::Skip;
        return S::StorDone.toString();
    case FTP_OverwriteAnswer::Replace:
        UploadState.Status = FTP_OverwriteAnswer::Replace;
        return S::Stor2.toString();
    case FTP_OverwriteAnswer::Resume:
        if (FileSize == 0) {
            UploadState.Status = FTP_OverwriteAnswer::Replace;
            return S::Stor2.toString();
        }
        // Nothing left to send counts as skipped.
        if (local.Length() <= FileSize) {
            UploadState.Status = FTP_OverwriteAnswer::Skip;
            InterfaceHandler->Send_FileResumeSkipped(local.Name(), local.Length(), FileSize, true);
            return S::StorDone.toString();
        }
        UploadState.Status = FTP_OverwriteAnswer::Resume;
        return S::Stor2.toString();
    }
    return {};
}

// The data connection's end of the file: a short one reports its item's
// failure and ends the run as failed, as a short copy must not go on as a
// duplicate or a move.
void FTP_CommandSocket::Upload_Ended(const FTP_DataReport& report)
{
    if (report.End == FTP_TransferEnd::Complete) {
        Run(QString());
        return;
    }
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileUploadComplete(report.File, GetCurrentPath(), false,
                                              FTP_TransferCutText(report, false), CurrentEditWindow);
    if (self)
        Transfer_Failed();
}

void FTP_CommandSocket::Upload_Next()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    if (UploadState.Status == FTP_OverwriteAnswer::Skip) {
        UploadState.Status = FTP_OverwriteAnswer::Replace;
        InterfaceHandler->Send_FileUploadCancelled(queue.FolderFile, CurrentPath);
    } else {
        Move_NoteArrival(queue.FolderFile);
        InterfaceHandler->Send_FileUploadComplete(queue.FolderFile, CurrentPath, true, QString(), CurrentEditWindow);
    }
    // An abort from the handler has already taken the run to its end.
    if (UploadState.Status == FTP_OverwriteAnswer::Stop)
        return;
    if (!queue.NextItem()) {
        FTP_Route(S::StorEnd);
        return;
    }
    InterfaceHandler->Send_FileUploadInitiated(queue.FolderFile, ParentTargetRowIndex);
    FTP_Route(ParentTargetRowIndex == -1 ? S::StorStart : S::StorSetDir);
}

// Back into the folder the user is looking at, relisted when asked, then the result.
void FTP_CommandSocket::Upload_End()
{
    FileTransferQueue->DeleteAll();
    if (ParentTargetRowIndex != -1) {
        UploadState.Running = false;
        PendingResultToBeSent = S::StorEnd.toString();
        FTP_SendPendingResult();
        CloseConnection(false);
        return;
    }
    if (!FTP_SameText(UploadState.StartPath, CurrentPath)
        && FTP_SameText(UploadState.StartPath, UploadState.RealCurrentPath)) {
        Status_RequestedDirectory = UploadState.StartPath;
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
        return;
    }
    if (!FTP_SameText(UploadState.StartPath, UploadState.RealCurrentPath) && !UploadState.RealCurrentPath.isEmpty()) {
        UploadState.RefreshDirectory = false;
        Status_RequestedDirectory = UploadState.RealCurrentPath;
        UploadState.RealCurrentPath.clear();
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
        return;
    }
    UploadState.Running = false;
    PendingResultToBeSent = S::StorEnd.toString();
    if (UploadState.RefreshDirectory) {
        SetStage(S::List0);
        Port_Connect();
    } else {
        FTP_SendPendingResult();
    }
}

// The server went in the middle of the upload: the run ends here, naming the
// file being sent. Once its "STOR" had gone out the server may hold part of it.
void FTP_CommandSocket::Upload_Lost()
{
    const tw::FolderItem file = FileTransferQueue->FolderFile;
    const bool partial = StageIs(S::Stor5) || StageIs(S::StorDone);
    Reset();
    UploadState.Running = false;
    InterfaceHandler->Send_UploadConnectionLost(file, partial);
}

// The item's failure first, then the way back and the run's one end event,
// which says it failed; a refused way back ends the run here.
void FTP_CommandSocket::Upload_Error(qint64, const QString& text)
{
    const bool returning = StageIs(S::StorEnd);
    DataSocket->Disconnect();
    InterfaceHandler->Send_FileUploadComplete(FileTransferQueue->FolderFile, CurrentPath, false, text,
                                              CurrentEditWindow);
    Transfer_Failed();
    if (returning && UploadState.Running) {
        UploadState.Running = false;
        InterfaceHandler->Send_UploadProcessComplete(false);
    }
}
