#include "engine/ftp_command_socket.h"

#include "engine/ftp_directory_confirmations.h"
#include "engine/ftp_stage_names.h"

namespace {
namespace S = FTP_StageName;
}

// "250" in a start stage.
bool FTP_CommandSocket::Work_ConfirmEntry()
{
    // The reply to the first of a row's several changes, not to a "CWD".
    if (StageIs(S::BatchStart) && BatchState.ChangePending) {
        FTP_Route({});
        return true;
    }
    for (const FTP_WorkEntry& e : kFTP_WorkEntries) {
        if (StageIs(e.start)) {
            SetStage(e.confirmed);
            FTP_SendCommand(QStringLiteral("PWD"));
            return true;
        }
    }
    return false;
}

// "257" to the confirming "PWD".
bool FTP_CommandSocket::Work_Entered(const QString& path)
{
    for (const FTP_WorkEntry& e : kFTP_WorkEntries) {
        if (!StageIs(e.confirmed))
            continue;
        CurrentPath = path;
        const Queue& queue = StageIs(S::DelStartCwd)     ? FileDeleteQueue
                             : StageIs(S::BatchStartCwd) ? FileBatchProcessQueue
                                                         : FolderSizeQueue;
        if (queue->Directory) {
            SetStage(e.list);
            Port_Connect();
        } else {
            FTP_Route(e.done);
        }
        return true;
    }
    return false;
}

// The end stage of a run: back to the folder it started in first, then the
// result, after a listing of that folder when the run asked for one.
void FTP_CommandSocket::Work_EndRun(FTP_FileTransferQueue& queue, const QString& startPath, QStringView result,
                                    bool refresh)
{
    queue.DeleteAll();
    if (startPath.compare(CurrentPath, Qt::CaseInsensitive) != 0) {
        Status_RequestedDirectory = startPath;
        FTP_SendCommand(QStringLiteral("CWD "), startPath);
        return;
    }
    PendingResultToBeSent = result.toString();
    if (refresh) {
        SetStage(S::List0);
        Port_Connect();
    } else {
        FTP_SendPendingResult();
    }
}
