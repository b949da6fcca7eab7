/*
 * Turns the stage name left in PendingResultToBeSent into the closing event of the run it stands
 * for, choosing between cancelled and complete by the state that run left behind. A download is
 * handed on to Download_Result, and an upload that was half of a move goes on to delete its
 * sources. A name that matches no branch is used up without an event.
 */
#include "engine/ftp_command_socket.h"

#include "engine/ftp_stage_names.h"

#include <utility>

namespace {
namespace S = FTP_StageName;
}

// Each run stores the name of its end stage here when it is over, and its end
// event goes out once the change of folder or listing that follows is done.
void FTP_CommandSocket::FTP_SendPendingResult()
{
    // Emptied before any event goes out, so a listener that calls back in here finds nothing owed
    // and the end is not told twice.
    const QString result = std::exchange(PendingResultToBeSent, QString()).trimmed();
    if (result.isEmpty())
        return;
    const auto is = [&](QStringView stage) { return result.compare(stage, Qt::CaseInsensitive) == 0; };
    if (is(S::StorEnd)) {
        if (UploadState.Status == FTP_OverwriteAnswer::Stop) {
            InterfaceHandler->Send_UploadProcessCancelled();
            return;
        }
        InterfaceHandler->Send_UploadProcessComplete(!UploadState.Failed);
        if (UploadState.Failed)
            return;
        // After Skip neither branch runs: a move keeps its sources, and DownloadGoal stays Move.
        if (UploadState.Status != FTP_OverwriteAnswer::Skip && DownloadGoal == FTP_DownloadGoal::Move)
            Move_DeleteSources();
        else if (UploadState.Status != FTP_OverwriteAnswer::Skip)
            DownloadGoal = FTP_DownloadGoal::Download;
    } else if (is(S::RetrEnd)) {
        Download_Result();
    } else if (is(S::BatchEnd)) {
        if (Status_ProcessAborted)
            InterfaceHandler->Send_BatchProcessCancelled();
        else
            InterfaceHandler->Send_BatchProcessComplete();
    } else if (is(S::SizeEnd)) {
        // Set ahead of both events, so their listener already sees the size as reported.
        FolderSize_Reported = true;
        if (Status_ProcessAborted)
            InterfaceHandler->Send_FolderSizeCancelled(FolderSizeState.Caller);
        else
            InterfaceHandler->Send_FolderSizeComplete(FolderComputedSize, FolderSizeState.Caller, FolderSizeState.Row);
    } else if (is(S::DelEnd)) {
        if (Status_ProcessAborted)
            InterfaceHandler->Send_DeletionProcessCancelled();
        else
            InterfaceHandler->Send_DeletionProcessComplete();
    } else if (is(S::Mkd0)) {
        InterfaceHandler->Send_DirectoryCreationComplete(Status_RequestedDirectory);
    }
}
