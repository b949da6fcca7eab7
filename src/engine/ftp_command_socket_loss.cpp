#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_stage_names.h"

#include <utility>

namespace {
namespace S = FTP_StageName;
} // namespace

// A transfer is under way from its first command until it is on its way back
// to the folder its run started in: a connection that ends meanwhile has cut it.
bool FTP_CommandSocket::Transfer_InProgress() const
{
    if (DownloadState.Running)
        return !StageIs(S::RetrEnd) && !StageIs(S::RetrEndCwd);
    if (UploadState.Running)
        return !StageIs(S::StorEnd) && !StageIs(S::StorEndCwd);
    return false;
}

// Neither asked to end nor at its end: the server went in the middle of the
// transfer. That loss is the run's one end; no closing error follows it, and
// nothing its data connection reported is told after it.
bool FTP_CommandSocket::Transfer_LostOnClose()
{
    if (QuitSent || !AbortEndStage.isEmpty() || !Transfer_InProgress())
        return false;
    DataSocket->DropReports();
    if (DownloadState.Running)
        Download_Lost();
    else
        Upload_Lost();
    return true;
}

// What the close left of a run still gets its one end: an aborted transfer
// that waited for its reply ends as cancelled; a transfer on its way back has
// done every item and ends with its result, but a duplicate or a move cannot
// go on with its next half and fails; a run that was waiting for its closing
// listing ends as it was to.
void FTP_CommandSocket::Run_EndAfterClose()
{
    if (!AbortEndStage.isEmpty()) {
        RepliesAwaited = 0;
        DownloadState.Running = false;
        UploadState.Running = false;
        PendingResultToBeSent = std::exchange(AbortEndStage, QString());
        FTP_SendPendingResult();
        return;
    }
    if (QuitSent) {
        Run_Dropped();
        return;
    }
    if (DownloadState.Running) {
        DownloadState.Running = false;
        DownloadState.Failed = DownloadState.Failed || FTP_UploadsCopies(DownloadGoal);
        PendingResultToBeSent = S::RetrEnd.toString();
    } else if (UploadState.Running) {
        UploadState.Running = false;
        UploadState.Failed = UploadState.Failed || DownloadGoal == FTP_DownloadGoal::Move;
        PendingResultToBeSent = S::StorEnd.toString();
    } else if (PendingResultToBeSent.compare(S::StorEnd, Qt::CaseInsensitive) == 0
               && DownloadGoal == FTP_DownloadGoal::Move) {
        // The sources of the move cannot be deleted now.
        UploadState.Failed = true;
    }
    FTP_SendPendingResult();
}

// The run ends without an event of its own (the listener has been told of the
// connection's end, or asked for it): its files are let go, a replacement not
// committed is removed, and nothing of it goes on.
void FTP_CommandSocket::Run_Dropped()
{
    Reset();
    DataSocket->CloseDownloadTarget();
    DownloadState.Running = false;
    UploadState.Running = false;
}
