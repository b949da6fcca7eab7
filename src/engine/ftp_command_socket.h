#pragma once

#include "engine/data/ftp_data_report.h"
#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/data/ftp_socket_error_code.h"
#include "engine/ftp_download_goal.h"
#include "engine/ftp_drain_cause.h"
#include "engine/ftp_interface_handler.h"
#include "engine/ftp_local_path.h"
#include "engine/ftp_overwrite_answer.h"
#include "engine/ftp_reply_parser.h"
#include "engine/ftp_reply_reader.h"
#include "engine/ftp_run_kind.h"
#include "engine/ftp_run_outcome.h"
#include "engine/ftp_run_states.h"
#include "engine/ftp_server.h"
#include "engine/ftp_server_text.h"
#include "engine/ftp_task.h"
#include "engine/ftp_walk_trail.h"
#include "framework/core/at_boundary.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class FTP_ActivityWatchDog;
class FTP_DataSocket;
class FTP_DataSocketCloseWatchDog;
class QSslSocket;
class QTimer;

// One FTP control connection to one server, and the engine's whole interface to
// the windows. Every public operation is asynchronous: it starts a chain of
// stages and returns; progress and results arrive as events of the listener.
//
// The code is spread over files by operation:
//   ftp_command_socket.cpp             construction, getters, the stage-machine frame, close, abort, reset
//   ftp_command_socket_connection.cpp  the socket: connecting, TLS, reading, socket errors
//   ftp_command_socket_send.cpp        sending a command and its log copy
//   ftp_command_socket_replies.cpp     the reply table, directory confirmation, error routing
//   ftp_command_socket_login.cpp       the login stages, the automatic re-login, session paths
//   ftp_command_socket_listing.cpp     change of directory and the listing stages
//   ftp_command_socket_links.cpp       entering a link to learn whether it leads to a folder
//   ftp_command_socket_data.cpp        the data connection: arranging it ("PASV", "PORT"), the
//                                      transfer's "1xx" and "226", and what it reports back
//   ftp_command_socket_download.cpp    downloading and opening remote files and folders
//   ftp_command_socket_upload.cpp      uploading local files and folders
//   ftp_command_socket_rename.cpp      rename, with its probe of the new name
//   ftp_command_socket_create.cpp      new folder
//   ftp_command_socket_delete.cpp      deletion, depth first
//   ftp_command_socket_batch.cpp       changes of permissions, owner and group
//   ftp_command_socket_folder_size.cpp folder size
//   ftp_command_socket_work_runs.cpp   what the recursive runs share: entering a row's folder
//   ftp_command_socket_duplicate_move.cpp  duplicate and move, made of download, upload and deletion
//   ftp_command_socket_tasks.cpp       one task at a time: what counts as a task running, the refusal
//   ftp_command_socket_drain.cpp       an aborted or stalled transfer's bounded wait for the server's answer
//   ftp_command_socket_stall.cpp       a transfer that went a whole activity period without a byte
//   ftp_command_socket_run_end.cpp     the end of a run, whichever way it comes, and of the connection
//
// One task at a time: an operation asked for while another task runs on this
// connection (a command awaits its reply, a listing or download is still
// receiving, a login is on its way) is refused. It sends and writes nothing,
// changes no state, and the listener gets TaskRefused. The runs that take
// more rows while they run keep doing so: a call of Delete during a deletion,
// of a batch change during a batch change, of FolderSize during a folder size,
// and of Download, Open, Upload, NewFile, Duplicate or Move during a transfer
// run joins that run; a raw command (SendCommand) after a raw command goes out.
// CloseConnection, AbortProcess and Reset are never refused.
class FTP_CommandSocket : public QObject {
    Q_OBJECT

public:
    // row: -1 for a main window's own connection, else the server row of a one-shot upload.
    FTP_CommandSocket(QSharedPointer<FTP_InterfaceHandler> listener, FTP_ServerPtr server, qint64 row,
                      QObject* parent = nullptr);
    ~FTP_CommandSocket() override;

    // The operations and getters the windows use are virtual, so that a
    // recording connection can stand in for a real one in the windows' tests.

    // Opens the control connection to the record's address and port; the
    // greeting starts the login. Every connection starts unencrypted.
    virtual void Connect();
    virtual bool IsConnected() const;

    // Changes the server's directory; a dropped connection logs in again first.
    virtual void ChangeDirectory(const QString& path);
    // Changes into the folder the listed link leads to, as ChangeDirectory
    // does with path; a link the server will not enter lists nothing and is
    // told as a file (LinkResolved).
    virtual void EnterLink(const FTP_DirectoryItem& link, const QString& path);
    virtual void AbortProcess();
    // force false: "QUIT" and let the server close; true: drop the connection now.
    virtual void CloseConnection(bool force);
    // Runs the stage machine at stage; an empty stage continues the current one.
    void Run(const QString& stage);
    // Sends a command line typed by the user as it is, without logging in.
    virtual void SendCommand(const QString& command);
    virtual void SetIndex(qint64 index);
    // Empties the work queues; the connection and its stage stay as they are.
    virtual void Reset();
    // The directory to open at the end of the login, instead of the record's.
    virtual void SetInitialPath(const QString& path);

    // Fetches a remote file or folder (recursively) into destination. path: the
    // remote folder holding it (empty: the current one); type "A", "I" or empty
    // (automatic); newName the local name, empty for the remote one. A link of
    // unknown target is entered first: a folder is fetched as one, anything
    // else as the file it names.
    virtual void Download(const FTP_DirectoryItem& item, const tw::FolderItem& destination, const QString& path,
                  const QString& type, const QString& newName);
    // As Download, handing each finished file to the listener's FileOpen; a
    // link that leads to a folder is passed over.
    virtual void Open(const FTP_DirectoryItem& item, const tw::FolderItem& destination, const QString& path,
              const QString& type, const QString& newName);
    // Stores a local file or folder (recursively) in the remote folder (empty:
    // the current one); refresh relists the current folder at the end.
    virtual void Upload(const tw::FolderItem& item, const QString& folder, bool refresh, const QString& type);

    // Renames an item of the current folder; index and caller travel with every event.
    virtual void Rename(const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller);
    // Makes a folder on the server and lists the current folder again.
    virtual void CreateDirectory(const QString& name);
    // One call per item; a call during a run adds its item to the run. path:
    // the folder that holds the item, empty for the current folder.
    virtual void Delete(const QString& name, bool isFolder, const QString& path);
    virtual void SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                        const QString& path);
    virtual void SetOwner(const QString& name, bool isFolder, const QString& value, bool recursive,
                          const QString& path);
    virtual void SetGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                          const QString& path);
    // value: owner + ";" + group.
    virtual void SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                          const QString& path);
    // An empty file of that name in the current folder, uploaded from the temporary folder.
    virtual void NewFile(const QString& name);
    // A copy of the item under newName in its folder (empty: the current one).
    virtual void Duplicate(const FTP_DirectoryItem& item, const QString& newName, const QString& folder,
                           const QString& type);
    // The item of the current folder into destination; deleteSource false copies it.
    virtual void Move(const FTP_DirectoryItem& item, const QString& destination, bool deleteSource,
                      const QString& type);
    // Adds the item's size, walking a folder's tree; the total goes back to the caller with its row.
    // A link counts as what it leads to, learned as Download learns it.
    virtual void FolderSize(const FTP_DirectoryItem& item, const FTP_Window& caller, qint64 row, const QString& path,
                    const QString& type);

    virtual QString GetCurrentStage() const;
    virtual QString GetCurrentTask() const;
    virtual QString GetCurrentPath() const;
    virtual QString GetCurrentTransferType() const;
    virtual FTP_OverwriteAnswer GetUploadStatus() const;
    // The size the server gave for the binary file being downloaded; -1 when unknown.
    virtual qint64 GetDownloadExpectedSize() const;
    // One report of this connection's data connection, handled now. They come
    // here from the control connection's own events, in the order they were made.
    void Data_Report(const FTP_DataReport& report);

    // What the TLS library refused in the server's certificate in the
    // connection's latest handshake, one per problem; empty when none was refused.
    virtual QList<QSslError> GetCertificateErrors() const;
    // The text of the control connection's latest socket error.
    virtual QString GetSocketErrorText() const;

    // The error code the engine reports for a connection closed by the other side.
    static constexpr qint64 kClosedByPeer = kFTP_ClosedByPeer;
    // The error code of a failed TLS handshake; the connection is closed then.
    static constexpr qint64 kTlsHandshakeFailed = kFTP_TlsHandshakeFailed;

    // Read and written directly by the owning windows.
    qint64 ParentTargetRowIndex = -1;
    qint64 Index = 0;
    bool UseAbsolutePaths = false;
    qint64 FolderComputedSize = 0;
    QString ServerUserRootPath;
    qint64 FileSize = 0;
    FTP_Window CurrentEditWindow;
    // Made by the data connection on the "226" of a listing or download; finishes it there.
    QPointer<FTP_DataSocketCloseWatchDog> DataSocketCloseWatchDog;

private:
    // The current transfer did not go whole: the item's failure has been
    // reported, and the run ends once, as failed.
    void Transfer_Failed();
    // An exception that nothing caught at one of the engine's entry points: the
    // connection can no longer be trusted to be in step with the server and
    // ends as after a socket error.
    void Socket_Fault();
    // The run going on, told from the state of the runs and the stage.
    FTP_RunKind Run_Running() const;
    // The run whose end stage is owed ("RETR-END"...), None for any other name.
    static FTP_RunKind Run_OfResult(QStringView result);
    // A transfer between its first command and its way back to its start folder.
    bool Transfer_InProgress() const;
    // The one end of every run: each kind says here what the outcome means for its events.
    void Run_End(FTP_RunKind kind, const FTP_RunEnd& end);
    void Download_RunEnd(const FTP_RunEnd& end);
    void Upload_RunEnd(const FTP_RunEnd& end);
    void Delete_RunEnd(const FTP_RunEnd& end);
    void Set_RunEnd(const FTP_RunEnd& end);
    void FolderSize_RunEnd(const FTP_RunEnd& end);
    void Rename_RunEnd(const FTP_RunEnd& end);
    void CreateDirectory_RunEnd(const FTP_RunEnd& end);
    void Command_RunEnd(const FTP_RunEnd& end);
    // The connection ends: the one way it does, whatever ended it. The
    // listener hears it is gone, then the run it cut ends with end.
    void Connection_End(const FTP_RunEnd& end);
    // A wait on the server that went a whole activity period without a byte,
    // or a reply that did not end within one.
    void Activity_Expired();
    void Reply_Expired();
    void Stall_Begin(const QString& text);
    void Stall_End();
    void Login_TimedOut(const QString& what);
    // Runs body as an entry point from the event loop (see tw::AtBoundary).
    template <class Body>
    void AtEntry(QStringView location, Body&& body)
    {
        tw::AtBoundary(location, std::forward<Body>(body), [this] { Socket_Fault(); });
    }

    // One task at a time
    bool Task_Running() const;
    // True, with TaskRefused raised, when operation may not start now.
    bool Task_Refused(QStringView operation);

    // The frame
    void FTP_Route(QStringView stage);
    void FTP_ResumeProcess();
    void Abort_End(QStringView endStage);
    // An abort or a stall drains the replies in flight before its end.
    bool Drain_Waiting() const;
    void Drain_Start();
    void Drain_TimedOut();
    // No drain, and none of its texts kept: a new connection or a closed one.
    void Drain_Clear();
    // The replies of a read while they are drained: the transfer ends once the connection is in step.
    void Drain_Replies(const QList<FTP_Reply>& replies);
    bool StageIs(QStringView stage) const;
    FTP_Task CurrentTask() const;
    void SetStage(QStringView stage);

    // The socket
    QSslSocket* NewSocket();
    void Socket_Connected();
    void Socket_Encrypted();
    // The handshake is done: the listener hears of it, then the login goes on.
    void Socket_Secured();
    void Socket_ErrorOccurred(QAbstractSocket::SocketError error);
    void Socket_Pump();
    void Log_ServerResponse(const QString& text);
    void Log_ReleaseHeldResponse();
    void Socket_HandleError(qint64 code, const QString& message);
    // Raises ServiceDisconnected unless this connection's end was told already; true when it did.
    bool Socket_TellDisconnected();
    QSslSocket* Socket_CutOff();
    void StartTls();

    // Sending
    void FTP_SendCommand(const QString& command);
    // head, then a remote name or path.
    void FTP_SendCommand(const QString& head, const QString& remote);
    QString LogCopy(const QString& command) const;

    // Replies
    // The replies whose lines a read completed.
    void FTP_ReadParse(const QList<FTP_Reply>& replies);
    // The server sent more than a reply holds: the connection ends.
    void Reply_Overran();
    void FTP_React(const FTP_Reply& reply);
    static bool FTP_ReplyAnswers(const FTP_Reply& reply, qint64& answers, bool commandSentSince);
    void FTP_HandleError(qint64 code, const QString& text);
    void ConfirmDirectory();
    void PathReply(const QString& path);
    bool AwaitsTlsAnswer() const;

    // Login
    void Login_Route();
    void Login_Error(qint64 code, const QString& text);
    void Login_LoginDirectory(const QString& path);
    void Login_Complete(const QString& path);
    void Login_Again(const QString& initialPath, QStringView nextStage);
    void GetSessionPaths();

    // Change of directory and listing
    void List_Route();
    void List_LinkAnswered(bool folder);

    // Links of unknown target: a "CWD" into the link, in a stage of its task,
    // whose answer tells whether it leads to a folder.
    void Link_Enter(QStringView stage, const QString& folder, const QString& name, const QString& path);
    bool Link_Answered(const FTP_Reply& reply);

    // Download and open
    void Download_Queue(const FTP_DirectoryItem& item, const QString& path, const QString& type,
                        const QString& newName);
    void Download_Start();
    void Download_Route();
    void Download_Start_Step();
    void Download_Transfer();
    void Download_FolderEntered();
    void Download_LinkAnswered(bool folder);
    void Download_SizeReply(bool known);
    void Download_Next();
    void Download_Advance();
    std::optional<tw::FolderItem> Download_LocalItem();
    void Download_LocalFailure(const FTP_LocalFailure& failure);
    void Download_Lost();
    void Download_Refuse(const QString& reason);
    void Download_GetPath();
    tw::FolderItem Download_GetFolderItem(const tw::FolderItem& base, FTP_FileTransferQueue& queue,
                                          std::optional<FTP_LocalFailure>& failure, QString& refusal);
    QString Download_AskUser(const tw::FolderItem& local);
    void Download_Ended(const FTP_DataReport& report);
    void Download_Error(const QString& text);
    QString GetTransferType(const QString& name);

    // Upload
    void Upload_Add(const tw::FolderItem& item, const QString& folder, bool refresh, const QString& type);
    void Upload_Route();
    void Upload_FileRow();
    void Upload_TransferStep();
    void Upload_Storing();
    void Upload_Ended(const FTP_DataReport& report);
    void Upload_End();
    void Upload_Next();
    QString Upload_AskUser();
    void Upload_GetPath();
    void Upload_Error(qint64 code, const QString& text);
    void Upload_Lost();

    // The end owed in PendingResultToBeSent, once the change of folder or listing after the run is done.
    void FTP_SendPendingResult();

    // Duplicate and move
    bool Copy_Queue(const FTP_DirectoryItem& item, const QString& path, const QString& type, const QString& copyName,
                    const tw::FolderItem& copy);
    void Copy_Start();
    void Move_Refuse(const FTP_DirectoryItem& item, const QString& folder);
    void Move_UploadCopies();
    void Move_NoteArrival(const tw::FolderItem& file);
    bool Move_CopyArrived(const tw::FolderItem& copy) const;
    void Move_DeleteSources();

    // The data connection
    void Port_Connect();
    QString Port_CreateActive();
    void Port_GetPassive(const QString& reply);
    void Port_TransferAccepted();
    void Port_TransferConfirmed();

    // What the data connection reports
    void Data_Drain();
    void Data_Event();
    void Data_Progress(qint64 bytes);
    void Data_Ended(const FTP_DataReport& report);
    void Data_ListingCut(const FTP_DataReport& report);
    bool Data_TellUnread(const FTP_DataReport& report);

    // The folder walks: a folder's listing, and a folder entered again
    void Walk_List(FTP_FileTransferQueue& queue);
    bool Walk_ListingEnded(FTP_DataPurpose purpose);

    // Rename
    void Rename_Route();
    QStringView Rename_AskUser();
    void Rename_Error(const QString& text);

    // New folder
    void CreateDirectory_Route();
    void CreateDirectory_Error(const QString& text);

    // Deletion
    void Delete_Begin();
    void Delete_Route();
    void Delete_GetPath();
    void Delete_Next();
    void Delete_Error(const QString& text);

    // Batch changes
    void Set(const QString& change, const QString& name, bool isFolder, const QString& value, bool recursive,
             const QString& path);
    void Set_Route();
    void Set_GetPath();
    void Set_SendCommand();
    void Set_Next(bool success);
    void Set_Error(const QString& text);

    // Folder size
    void FolderSize_Route();
    void FolderSize_GetPath();
    void FolderSize_Next();
    void FolderSize_LinkAnswered(bool folder);
    void FolderSize_FileSize();
    void FolderSize_Error(const QString& text);

    // The recursive runs: a "CWD" into a row's folder and its confirmation.
    bool Work_ConfirmEntry();
    bool Work_Entered(const QString& path);
    // The end of a run: back to its start folder, then its result (after a listing when refresh).
    void Work_EndRun(FTP_FileTransferQueue& queue, const QString& startPath, QStringView result, bool refresh);

    QSharedPointer<FTP_InterfaceHandler> InterfaceHandler;
    FTP_ServerPtr ServerAccount;
    QPointer<QSslSocket> Socket;
    FTP_ActivityWatchDog* ActivityWatchDog = nullptr;
    FTP_DataSocket* DataSocket = nullptr;

    // The work queues of the operations.
    using Queue = QSharedPointer<FTP_FileTransferQueue>;
    // The rows of a download and of an upload, shared: one transfer run at a
    // time, which a call of either during a run joins (a duplicate or a move
    // hands its copies from its download to its upload this way), and the
    // progress events are told from its current row.
    Queue FileTransferQueue;
    Queue FileDeleteQueue;
    Queue FileBatchProcessQueue;
    Queue FolderSizeQueue;
    Queue FilePostUploadQueue;
    Queue FilePostDeleteQueue;
    // The folders the running walk is inside.
    FTP_WalkTrail WalkTrail;

    // What the control connection received: whole lines as they come, the last unfinished one held.
    FTP_ReplyReader ReplyReader;
    // The names and paths the server gave in ISO 8859-1, sent back in its bytes.
    FTP_ServerNames ServerNames;
    QString FTP_Stage;
    QString NextStage;
    QString InitialPath;
    QString Status_RequestedDirectory;
    QString CurrentPath;
    // The type the server was last set to ("TYPE"); empty when a run wants it set anew.
    QString CurrentTransferType;
    QString PendingResultToBeSent;
    // Spans the runs of one operation: a duplicate or a move hands it from its
    // download to its upload and, for a move, its deletion.
    FTP_DownloadGoal DownloadGoal = FTP_DownloadGoal::Download;
    // An abort asked of the queue-driven runs (deletion, batch changes, folder
    // size, a move's deletion): whichever of them runs stops before its next row.
    bool Status_ProcessAborted = false;
    // Commands sent whose final reply has not come yet.
    qint64 RepliesAwaited = 0;
    // Every command that went out: tells the replies that came before one.
    quint64 CommandsSent = 0;
    // The "226" of a listing or download is in and the data connection's end
    // has not been handled yet.
    bool ReceiveEndAwaited = false;
    // Connected, and nothing received yet: the login waits for the greeting.
    bool GreetingAwaited = false;
    // Why the replies in flight are drained, if they are.
    FTP_DrainCause DrainCause = FTP_DrainCause::None;
    // Bounds the drain's wait for the replies in flight, and then for the
    // answer to the "NOOP" sent when they did not come (DrainProbeSent).
    QTimer* DrainTimer = nullptr;
    bool DrainProbeSent = false;
    // An aborted transfer's end stage, run once the replies awaited have come:
    // the run ends in step with the server, and no late reply ends it again.
    QString AbortEndStage;
    // The transfer stalled: the text of its failure, told once the connection
    // is in step again.
    QString StallText;
    // The last command sent, as logged: what a refusal names.
    QString LastCommand;

    // The state of each operation's run, set afresh when its run starts.
    FTP_DownloadRun DownloadState;
    FTP_UploadRun UploadState;
    FTP_DeleteRun DeleteState;
    FTP_BatchRun BatchState;
    FTP_FolderSizeRun FolderSizeState;
    FTP_CopyRun CopyState;
    FTP_RenameRun RenameState;
    FTP_LinkRun LinkState;

    // The folder CreateDirectory was asked for, kept apart from the folder a login asks for.
    QString CreateDirectory_Name;

    // The last folder size was reported: the next call starts a new total. It
    // spans runs: a total covers every call since the last report.
    bool FolderSize_Reported = true;

    QString PathBeforeSettingInitialPath;
    QString PathAfterSettingInitialPath;
    QString PathPartRemoved;
    bool SessionPathsSet = false;

    // "234" switched this connection to TLS.
    bool TlsStarted = false;
    // "QUIT" went out: the server's close that follows loses nothing.
    bool QuitSent = false;
    // The listener has been told this connection ended; "221", "421" and the
    // close that follows them are one disconnection.
    bool DisconnectionTold = false;
    // What the latest handshake found wrong with the server's certificate, and
    // the latest socket error's text.
    QList<QSslError> CertificateErrors;
    QString SocketErrorText;
    // The reply that confirmed a receiving transfer, with its stage: the server
    // sends it before the data connection has delivered everything, and it is
    // logged once the data is in, so the log keeps the order things happened in.
    struct HeldResponse {
        QString text;
        QString stage;
    };
    std::optional<HeldResponse> HeldConfirmation;
    // A socket event handler is on the stack: further socket events wait for it.
    bool Pumping = false;
    // Socket events other than received text, in the order they came.
    struct SocketEvent {
        bool encrypted = false; // the TLS handshake is done; else a failure
        qint64 code = 0;
        QString message;
    };
    QList<SocketEvent> PendingEvents;
};
