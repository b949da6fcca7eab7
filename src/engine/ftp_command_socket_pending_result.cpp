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
    const QString result = std::exchange(PendingResultToBeSent, QString()).trimmed();
    if (result.isEmpty())
        return;
    const auto is = [&](QStringView stage) { return result.compare(stage, Qt::CaseInsensitive) == 0; };
    if (is(S::StorEnd)) {
        if (UploadStatus == FTP_OverwriteAnswer::Stop) {
            InterfaceHandler->Send_UploadProcessCancelled();
            return;
        }
        InterfaceHandler->Send_UploadProcessComplete(!UploadFailed);
        if (UploadFailed)
            return;
        if (UploadStatus != FTP_OverwriteAnswer::Skip && DownloadGoal == FTP_DownloadGoal::Move)
            Move_DeleteSources();
        else if (UploadStatus != FTP_OverwriteAnswer::Skip)
            DownloadGoal = FTP_DownloadGoal::Download;
    } else if (is(S::RetrEnd)) {
        if (DownloadStatus == FTP_OverwriteAnswer::Stop) {
            InterfaceHandler->Send_DownloadProcessCancelled();
            return;
        }
        // A run with items refused a local place ends as failed, and goes no further.
        const bool whole = DownloadRefusals == 0 && !DownloadFailed;
        const bool copied = DownloadStatus == FTP_OverwriteAnswer::Replace;
        if (copied && whole && FTP_UploadsCopies(DownloadGoal))
            Move_UploadCopies();
        else
            InterfaceHandler->Send_DownloadProcessComplete(whole);
    } else if (is(S::BatchEnd)) {
        if (Status_ProcessAborted)
            InterfaceHandler->Send_BatchProcessCancelled();
        else
            InterfaceHandler->Send_BatchProcessComplete();
    } else if (is(S::SizeEnd)) {
        FolderSize_Reported = true;
        if (Status_ProcessAborted)
            InterfaceHandler->Send_FolderSizeCancelled(CallerWindow);
        else
            InterfaceHandler->Send_FolderSizeComplete(FolderComputedSize, CallerWindow, FileIndex);
    } else if (is(S::DelEnd)) {
        if (Status_ProcessAborted)
            InterfaceHandler->Send_DeletionProcessCancelled();
        else
            InterfaceHandler->Send_DeletionProcessComplete();
    } else if (is(S::Mkd0)) {
        InterfaceHandler->Send_DirectoryCreationComplete(Status_RequestedDirectory);
    }
}
