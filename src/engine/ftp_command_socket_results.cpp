#include "engine/ftp_command_socket.h"

#include "engine/ftp_stage_names.h"

#include <utility>

namespace {
namespace S = FTP_StageName;
}

// The end event owed by the run that ended last; nothing when none is owed.
void FTP_CommandSocket::FTP_SendPendingResult()
{
    const QString pending = std::exchange(PendingResultToBeSent, QString()).trimmed();
    if (pending.isEmpty())
        return;
    if (pending.compare(S::StorEnd, Qt::CaseInsensitive) == 0) {
        if (UploadStatus == -1) {
            InterfaceHandler->Send_UploadProcessCancelled();
            return;
        }
        InterfaceHandler->Send_UploadProcessComplete(true);
        if (UploadStatus != 0 && DownloadGoal != 2)
            DownloadGoal = 0;
    } else if (pending.compare(S::RetrEnd, Qt::CaseInsensitive) == 0) {
        if (DownloadStatus == -1) {
            InterfaceHandler->Send_DownloadProcessCancelled();
            return;
        }
        // A run with items refused a local place ends as failed.
        InterfaceHandler->Send_DownloadProcessComplete(DownloadRefusals == 0);
    }
}
