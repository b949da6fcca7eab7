#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_socket_release.h"
#include "engine/ftp_data_purposes.h"
#include "engine/ftp_engine_trace.h"
#include "engine/ftp_stage_names.h"

#include <QSslSocket>
#include <QTimer>

FTP_CommandSocket::FTP_CommandSocket(QSharedPointer<FTP_InterfaceHandler> listener, FTP_ServerPtr server,
                                     qint64 row, QObject* parent)
    : QObject(parent), ParentTargetRowIndex(row), InterfaceHandler(std::move(listener)),
      ServerAccount(std::move(server)), FileTransferQueue(Queue::create()), FileDeleteQueue(Queue::create()),
      FileBatchProcessQueue(Queue::create()), FolderSizeQueue(Queue::create()), FilePostUploadQueue(Queue::create()),
      FilePostDeleteQueue(Queue::create()), FTP_Stage(FTP_StageName::Login0.toString()),
      InitialPath(ServerAccount->InitialPath)
{
    ActivityWatchDog = new FTP_ActivityWatchDog(this);
    connect(ActivityWatchDog, &FTP_ActivityWatchDog::Expired, this, [this] {
        AtEntry(u"[FTP_CommandSocket] Activity_Expired (event)", [this] { Activity_Expired(); });
    });
    connect(ActivityWatchDog, &FTP_ActivityWatchDog::ReplyExpired, this, [this] {
        AtEntry(u"[FTP_CommandSocket] Reply_Expired (event)", [this] { Reply_Expired(); });
    });
    DataSocket = new FTP_DataSocket(ActivityWatchDog, this);
    connect(DataSocket, &FTP_DataSocket::Reported, this, &FTP_CommandSocket::Data_Event, Qt::QueuedConnection);
    // Only "FTPES" protects the data connection; "FTPS" protects the control connection alone.
    DataSocket->SetSecure(ServerAccount->Protocol == FTP_Protocol::Ftpes);
    DrainTimer = new QTimer(this);
    DrainTimer->setSingleShot(true);
    connect(DrainTimer, &QTimer::timeout, this,
            [this] { AtEntry(u"[FTP_CommandSocket] Drain_TimedOut (event)", [this] { Drain_TimedOut(); }); });
}

FTP_CommandSocket::~FTP_CommandSocket()
{
    FTP_ReleaseSocketLater(Socket, this);
}

void FTP_CommandSocket::SetIndex(qint64 index)
{
    Index = index;
}

void FTP_CommandSocket::SetInitialPath(const QString& path)
{
    InitialPath = path;
}

QString FTP_CommandSocket::GetCurrentStage() const
{
    return FTP_Stage;
}

QString FTP_CommandSocket::GetCurrentTask() const
{
    return FTP_Stage.section(QLatin1Char('-'), 0, 0);
}

QString FTP_CommandSocket::GetCurrentPath() const
{
    return CurrentPath;
}

QString FTP_CommandSocket::GetCurrentTransferType() const
{
    return CurrentTransferType;
}

FTP_OverwriteAnswer FTP_CommandSocket::GetUploadStatus() const
{
    return UploadState.Status;
}

bool FTP_CommandSocket::StageIs(QStringView stage) const
{
    return QStringView(FTP_Stage).compare(stage, Qt::CaseInsensitive) == 0;
}

FTP_Task FTP_CommandSocket::CurrentTask() const
{
    return FTP_TaskOf(FTP_Stage);
}

void FTP_CommandSocket::SetStage(QStringView stage)
{
    if (stage != FTP_Stage) {
        qCDebug(lcFtpEngine).noquote() << QStringLiteral("[%1] -> [%2]").arg(FTP_Stage, stage);
        ReceiveEndAwaited = false;
    }
    FTP_Stage = stage.toString();
    DataSocket->SetPurpose(FTP_DataPurposeOf(FTP_Stage));
}

void FTP_CommandSocket::Run(const QString& stage)
{
    FTP_Route(stage);
}

// One step of the running operation: each task's branches live with its
// operation. A stage without a branch only becomes the current stage.
void FTP_CommandSocket::FTP_Route(QStringView stage)
{
    if (!stage.isEmpty())
        SetStage(stage);
    switch (CurrentTask()) {
    case FTP_Task::Login:
        Login_Route();
        return;
    case FTP_Task::List:
        List_Route();
        return;
    case FTP_Task::Del:
        Delete_Route();
        return;
    case FTP_Task::Batch:
        Set_Route();
        return;
    case FTP_Task::Size:
        FolderSize_Route();
        return;
    case FTP_Task::Rnfr:
        Rename_Route();
        return;
    case FTP_Task::Mkd:
        CreateDirectory_Route();
        return;
    case FTP_Task::Retr:
        Download_Route();
        return;
    case FTP_Task::Stor:
        Upload_Route();
        return;
    case FTP_Task::RawCommand:
    case FTP_Task::Other:
        return;
    }
}

void FTP_CommandSocket::FTP_ResumeProcess()
{
    if (NextStage.isEmpty())
        return;
    FTP_Route(std::exchange(NextStage, QString()));
}

void FTP_CommandSocket::CloseConnection(bool force)
{
    if (!force) {
        if (IsConnected()) {
            if (DataSocket->IsConnected())
                DataSocket->Disconnect();
            QuitSent = true;
            FTP_SendCommand(QStringLiteral("QUIT"));
        }
        return;
    }
    // Said with the socket's last error when it had one.
    Connection_End({FTP_RunOutcome::Lost, SocketErrorText});
}

// An abort lets the command in progress finish; the transfers end at their
// closing stage, the queue-driven jobs stop before their next item.
void FTP_CommandSocket::AbortProcess()
{
    if (!IsConnected())
        return;
    Status_ProcessAborted = true;
    const FTP_Task task = CurrentTask();
    // The user's abort ends a stalled transfer as cancelled.
    if ((task == FTP_Task::Stor || task == FTP_Task::Retr) && DrainCause == FTP_DrainCause::Stall)
        DrainCause = FTP_DrainCause::None;
    if (task == FTP_Task::Stor) {
        DataSocket->Disconnect();
        UploadState.Status = FTP_OverwriteAnswer::Stop;
        Abort_End(FTP_StageName::StorEnd);
    } else if (task == FTP_Task::Retr) {
        DataSocket->Disconnect();
        ReceiveEndAwaited = false;
        DownloadState.Status = FTP_OverwriteAnswer::Stop;
        Abort_End(FTP_StageName::RetrEnd);
    }
}

// The end stage goes on once the server has answered what is in flight (the
// "STOR" or "RETR" above all); a run already on its way back just ends as cancelled.
void FTP_CommandSocket::Abort_End(QStringView endStage)
{
    if (QStringView(FTP_Stage).startsWith(endStage, Qt::CaseInsensitive))
        return;
    if (RepliesAwaited > 0) {
        DrainCause = FTP_DrainCause::Abort;
        AbortEndStage = endStage.toString();
        Drain_Start();
    } else
        FTP_Route(endStage);
}

// The rest of the run is dropped; its end stage goes back to the start folder
// and sends the one end event, as failed. A one-shot upload connection ends
// with its failure.
void FTP_CommandSocket::Transfer_Failed()
{
    Reset();
    const FTP_Task task = CurrentTask();
    if (task == FTP_Task::Retr) {
        DownloadState.Failed = true;
        const bool running = DownloadState.Running;
        if (!StageIs(FTP_StageName::RetrEnd))
            FTP_Route(FTP_StageName::RetrEnd);
        // Without a run of its own to end, the failure is the end.
        if (!running)
            InterfaceHandler->Send_DownloadProcessComplete(false);
    } else if (task == FTP_Task::Stor) {
        UploadState.Failed = true;
        const bool running = UploadState.Running;
        if (ParentTargetRowIndex != -1) {
            UploadState.Running = false;
            CloseConnection(false);
        } else if (!StageIs(FTP_StageName::StorEnd)) {
            FTP_Route(FTP_StageName::StorEnd);
        }
        if (!running || ParentTargetRowIndex != -1)
            InterfaceHandler->Send_UploadProcessComplete(false);
    }
}

void FTP_CommandSocket::Reset()
{
    for (const Queue& queue :
         {FileTransferQueue, FileBatchProcessQueue, FileDeleteQueue, FolderSizeQueue, FilePostDeleteQueue,
          FilePostUploadQueue})
        queue->DeleteAll();
    DownloadGoal = FTP_DownloadGoal::Download;
}

void FTP_CommandSocket::SendCommand(const QString& command)
{
    // The user's own commands go out one after the other, as typed.
    if (!StageIs(FTP_StageName::RawCommand) && Task_Refused(u"SendCommand"))
        return;
    SetStage(FTP_StageName::RawCommand);
    FTP_SendCommand(command);
}
