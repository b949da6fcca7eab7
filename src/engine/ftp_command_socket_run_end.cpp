#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_stage_names.h"

#include <QSslSocket>

#include <utility>

namespace {

namespace S = FTP_StageName;

// The codes a run whose only failure event is CommandError ends with: the
// server's "closing" for a lost connection, its "aborted" for a stalled one.
constexpr qint64 kLostCode = 421;
constexpr qint64 kStalledCode = 426;

bool Ended(const FTP_RunEnd& end)
{
    return end.Outcome != FTP_RunOutcome::Done && end.Outcome != FTP_RunOutcome::Aborted;
}

} // namespace

bool FTP_CommandSocket::Transfer_InProgress() const
{
    if (DownloadState.Running)
        return !StageIs(S::RetrEnd) && !StageIs(S::RetrEndCwd);
    if (UploadState.Running)
        return !StageIs(S::StorEnd) && !StageIs(S::StorEndCwd);
    return false;
}

FTP_RunKind FTP_CommandSocket::Run_OfResult(QStringView result)
{
    const auto is = [&](QStringView stage) { return result.compare(stage, Qt::CaseInsensitive) == 0; };
    if (is(S::StorEnd))
        return FTP_RunKind::Upload;
    if (is(S::RetrEnd))
        return FTP_RunKind::Download;
    if (is(S::DelEnd))
        return FTP_RunKind::Deletion;
    if (is(S::BatchEnd))
        return FTP_RunKind::Batch;
    if (is(S::SizeEnd))
        return FTP_RunKind::FolderSize;
    if (is(S::Mkd0))
        return FTP_RunKind::CreateDirectory;
    return FTP_RunKind::None;
}

// The queue-driven runs hold a row from their start to their end; the runs
// of one command run while a reply is awaited (or the login while the
// connection is being made).
FTP_RunKind FTP_CommandSocket::Run_Running() const
{
    if (DownloadState.Running)
        return FTP_RunKind::Download;
    if (UploadState.Running)
        return FTP_RunKind::Upload;
    if (const FTP_RunKind owed = Run_OfResult(QStringView(PendingResultToBeSent).trimmed()); owed != FTP_RunKind::None)
        return owed;
    if (FileDeleteQueue->Position() != -1)
        return FTP_RunKind::Deletion;
    if (FileBatchProcessQueue->Position() != -1)
        return FTP_RunKind::Batch;
    if (FolderSizeQueue->Position() != -1)
        return FTP_RunKind::FolderSize;
    const bool awaiting = RepliesAwaited > 0 || ReceiveEndAwaited || GreetingAwaited
        || (TlsStarted && Socket && !Socket->isEncrypted());
    if (!awaiting)
        return FTP_RunKind::None;
    // A login made for an operation is that operation's first step.
    const FTP_Task task = CurrentTask() == FTP_Task::Login && !NextStage.isEmpty() ? FTP_TaskOf(NextStage)
                                                                                  : CurrentTask();
    switch (task) {
    case FTP_Task::Login:
        return FTP_RunKind::Login;
    case FTP_Task::List:
        return FTP_RunKind::Listing;
    case FTP_Task::RawCommand:
        return FTP_RunKind::RawCommand;
    case FTP_Task::Rnfr:
        return FTP_RunKind::Rename;
    case FTP_Task::Mkd:
        return FTP_RunKind::CreateDirectory;
    // The way back of a queue-driven run whose rows are done.
    case FTP_Task::Del:
        return FTP_RunKind::Deletion;
    case FTP_Task::Batch:
        return FTP_RunKind::Batch;
    case FTP_Task::Size:
        return FTP_RunKind::FolderSize;
    case FTP_Task::Retr:
    case FTP_Task::Stor:
    case FTP_Task::Other:
        return FTP_RunKind::None;
    }
    return FTP_RunKind::None;
}

// Each run stores the name of its end stage here when it is over, and its end
// goes out once the change of folder or listing that follows is done.
void FTP_CommandSocket::FTP_SendPendingResult()
{
    const QString result = std::exchange(PendingResultToBeSent, QString()).trimmed();
    const FTP_RunKind kind = Run_OfResult(result);
    bool aborted = false;
    switch (kind) {
    case FTP_RunKind::Upload:
        aborted = UploadState.Status == FTP_OverwriteAnswer::Stop;
        break;
    case FTP_RunKind::Download:
        aborted = DownloadState.Status == FTP_OverwriteAnswer::Stop;
        break;
    case FTP_RunKind::Deletion:
    case FTP_RunKind::Batch:
    case FTP_RunKind::FolderSize:
        aborted = Status_ProcessAborted;
        break;
    default:
        break;
    }
    Run_End(kind, {aborted ? FTP_RunOutcome::Aborted : FTP_RunOutcome::Done});
}

void FTP_CommandSocket::Run_End(FTP_RunKind kind, const FTP_RunEnd& end)
{
    switch (kind) {
    case FTP_RunKind::None:
        return;
    case FTP_RunKind::Login:
    case FTP_RunKind::Listing:
    case FTP_RunKind::RawCommand:
        Command_RunEnd(end);
        return;
    case FTP_RunKind::Download:
        Download_RunEnd(end);
        return;
    case FTP_RunKind::Upload:
        Upload_RunEnd(end);
        return;
    case FTP_RunKind::Deletion:
        Delete_RunEnd(end);
        return;
    case FTP_RunKind::Batch:
        Set_RunEnd(end);
        return;
    case FTP_RunKind::FolderSize:
        FolderSize_RunEnd(end);
        return;
    case FTP_RunKind::Rename:
        Rename_RunEnd(end);
        return;
    case FTP_RunKind::CreateDirectory:
        CreateDirectory_RunEnd(end);
        return;
    }
}

// A transfer the end cut is lost, with what arrived of its file; one on its
// way back has done every item and ends with its result, but a duplicate or a
// move cannot go on with its upload and fails. Nothing of the run is left in
// the queue for the next one.
void FTP_CommandSocket::Download_RunEnd(const FTP_RunEnd& end)
{
    if (Ended(end) && Transfer_InProgress()) {
        DataSocket->DropReports();
        Download_Lost();
        return;
    }
    DownloadState.Running = false;
    FileTransferQueue->DeleteAll();
    // A transfer that did not end (an abort) leaves its file open: a
    // replacement goes, and the file it was to replace stays as it was.
    DataSocket->CloseDownloadTarget();
    if (end.Outcome == FTP_RunOutcome::Aborted) {
        InterfaceHandler->Send_DownloadProcessCancelled();
        return;
    }
    if (Ended(end))
        DownloadState.Failed = DownloadState.Failed || FTP_UploadsCopies(DownloadGoal);
    // A run with items refused a local place ends as failed, and goes no further.
    const bool whole = DownloadState.Refusals == 0 && !DownloadState.Failed;
    const bool copied = DownloadState.Status == FTP_OverwriteAnswer::Replace;
    if (copied && whole && FTP_UploadsCopies(DownloadGoal))
        Move_UploadCopies();
    else
        InterfaceHandler->Send_DownloadProcessComplete(whole);
}

// As a download; a move whose upload is done but whose sources cannot be
// deleted now fails.
void FTP_CommandSocket::Upload_RunEnd(const FTP_RunEnd& end)
{
    if (Ended(end) && Transfer_InProgress()) {
        DataSocket->DropReports();
        Upload_Lost();
        return;
    }
    UploadState.Running = false;
    FileTransferQueue->DeleteAll();
    if (end.Outcome == FTP_RunOutcome::Aborted) {
        InterfaceHandler->Send_UploadProcessCancelled();
        return;
    }
    if (Ended(end))
        UploadState.Failed = UploadState.Failed || DownloadGoal == FTP_DownloadGoal::Move;
    InterfaceHandler->Send_UploadProcessComplete(!UploadState.Failed);
    if (UploadState.Failed)
        return;
    if (UploadState.Status != FTP_OverwriteAnswer::Skip && DownloadGoal == FTP_DownloadGoal::Move)
        Move_DeleteSources();
    else if (UploadState.Status != FTP_OverwriteAnswer::Skip)
        DownloadGoal = FTP_DownloadGoal::Download;
}

// The item the deletion was at fails with the reason, then the run ends.
void FTP_CommandSocket::Delete_RunEnd(const FTP_RunEnd& end)
{
    if (end.Outcome == FTP_RunOutcome::Aborted) {
        InterfaceHandler->Send_DeletionProcessCancelled();
        return;
    }
    if (Ended(end)) {
        const QString name = FileDeleteQueue->ItemName;
        Reset();
        const QPointer<FTP_CommandSocket> self(this);
        InterfaceHandler->Send_FileDeletionError(name, end.Reason);
        if (!self)
            return;
    }
    InterfaceHandler->Send_DeletionProcessComplete();
}

// The change in flight is told refused with the reason, among the run's
// other refusals, and the run ends.
void FTP_CommandSocket::Set_RunEnd(const FTP_RunEnd& end)
{
    if (end.Outcome == FTP_RunOutcome::Aborted) {
        InterfaceHandler->Send_BatchProcessCancelled();
        return;
    }
    if (Ended(end)) {
        const FTP_FileTransferQueue& row = *FileBatchProcessQueue;
        const QString name = row.ItemName;
        const bool folder = row.Directory;
        Reset();
        BatchState.ChangePending = false;
        BatchState.RowRefused = false;
        const QPointer<FTP_CommandSocket> self(this);
        // Before its first command (in its login) the change is named as asked for.
        const QString command = CurrentTask() == FTP_Task::Batch ? LastCommand : BatchState.Change;
        InterfaceHandler->Send_FileBatchProcessRefused(name, command, end.Reason);
        if (!self)
            return;
        InterfaceHandler->Send_FileBatchProcessComplete(BatchState.Change, name, folder, CurrentPath, false);
        if (!self)
            return;
    }
    InterfaceHandler->Send_BatchProcessComplete();
}

void FTP_CommandSocket::FolderSize_RunEnd(const FTP_RunEnd& end)
{
    FolderSize_Reported = true;
    if (end.Outcome == FTP_RunOutcome::Aborted) {
        InterfaceHandler->Send_FolderSizeCancelled(FolderSizeState.Caller);
    } else if (Ended(end)) {
        Reset();
        InterfaceHandler->Send_FolderSizeError(FolderSizeState.Caller, FolderSizeState.Row, end.Reason);
    } else {
        InterfaceHandler->Send_FolderSizeComplete(FolderComputedSize, FolderSizeState.Caller, FolderSizeState.Row);
    }
}

void FTP_CommandSocket::Rename_RunEnd(const FTP_RunEnd& end)
{
    if (Ended(end))
        InterfaceHandler->Send_FileRenamingError(RenameState.OldName, end.Reason, RenameState.Caller);
}

void FTP_CommandSocket::CreateDirectory_RunEnd(const FTP_RunEnd& end)
{
    if (Ended(end))
        InterfaceHandler->Send_DirectoryCreationError(Status_RequestedDirectory, end.Reason);
    else
        InterfaceHandler->Send_DirectoryCreationComplete(Status_RequestedDirectory);
}

// A listing, a raw command or a login: its failure is the command error,
// which ends a listing without any of its folder.
void FTP_CommandSocket::Command_RunEnd(const FTP_RunEnd& end)
{
    if (!Ended(end))
        return;
    Reset();
    InterfaceHandler->Send_CommandError(end.Outcome == FTP_RunOutcome::Stalled ? kStalledCode : kLostCode,
                                        end.Reason);
}

// The run is taken before anything of the connection is let go. A run that
// only owed its end (its listing or change of folder after it was cut) ends
// as it was to; a transfer waiting on its abort ends as cancelled, as does a
// queue-driven run told to stop. A close the user asked for ("QUIT") ends
// the run without a word: the window has seen to it.
void FTP_CommandSocket::Connection_End(const FTP_RunEnd& end)
{
    const FTP_RunKind running = Run_Running();
    const bool owed = !PendingResultToBeSent.trimmed().isEmpty() && !DownloadState.Running && !UploadState.Running;
    const bool aborted = DrainCause == FTP_DrainCause::Abort
        || (Status_ProcessAborted
            && (running == FTP_RunKind::Deletion || running == FTP_RunKind::Batch
                || running == FTP_RunKind::FolderSize));

    if (DataSocket->IsConnected())
        DataSocket->Disconnect();
    ActivityWatchDog->Stop();
    DrainTimer->stop();
    if (Socket)
        Socket->abort();
    Log_ReleaseHeldResponse();
    RepliesAwaited = 0;
    ReceiveEndAwaited = false;
    GreetingAwaited = false;
    TlsStarted = false;
    Drain_Clear();
    NextStage.clear();

    const QPointer<FTP_CommandSocket> self(this);
    Socket_TellDisconnected();
    if (!self)
        return;
    if (QuitSent) {
        PendingResultToBeSent.clear();
        Reset();
        DataSocket->CloseDownloadTarget();
        DownloadState.Running = false;
        UploadState.Running = false;
        return;
    }
    if (owed) {
        // The sources of a move cannot be deleted now.
        if (running == FTP_RunKind::Upload && DownloadGoal == FTP_DownloadGoal::Move)
            UploadState.Failed = true;
        FTP_SendPendingResult();
        return;
    }
    FTP_RunEnd told = end;
    if (told.Reason.isEmpty())
        told.Reason = QStringLiteral("The connection is closed.");
    if (aborted)
        told = {FTP_RunOutcome::Aborted};
    Run_End(running, told);
}
