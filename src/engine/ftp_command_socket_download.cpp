#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_line_breaks.h"
#include "engine/ftp_local_path.h"
#include "engine/ftp_same_text.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_transfer_cut_text.h"
#include "engine/ftp_transfer_type.h"
#include "engine/ftp_work_rows.h"
#include "framework/core/host.h"

#include <QPointer>

namespace {

namespace S = FTP_StageName;

bool IsBinary(const QString& type)
{
    return FTP_SameText(type, QStringLiteral("I"));
}

// The name the current item is stored under: the one given with it, else its own.
QString LocalName(const FTP_FileTransferQueue& queue)
{
    return queue.ItemNewName.trimmed().isEmpty() ? queue.ItemName : queue.ItemNewName;
}

} // namespace

void FTP_CommandSocket::Download(const FTP_DirectoryItem& item, const tw::FolderItem& destination,
                                 const QString& path, const QString& type, const QString& newName)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"Download"))
        return;
    Download_Queue(item, path, type, newName);
    // A running run takes the new row in its turn, into its own destination.
    if (FileTransferQueue->Position() != -1)
        return;
    DownloadState = {};
    DownloadState.Destination = destination;
    DownloadGoal = FTP_DownloadGoal::Download;
    DownloadState.Status = FTP_OverwriteAnswer::Replace;
    CurrentTransferType.clear();
    CurrentEditWindow = FTP_Window();
    DownloadState.StartPath = CurrentPath;
    Download_Start();
}

// Set before the test for a running run: an open asked for during a download
// turns the rest of that run into an open run into the new folder.
void FTP_CommandSocket::Open(const FTP_DirectoryItem& item, const tw::FolderItem& destination, const QString& path,
                             const QString& type, const QString& newName)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"Open"))
        return;
    Download_Queue(item, path, type, newName);
    if (FileTransferQueue->Position() == -1)
        DownloadState = {};
    DownloadState.Destination = destination;
    DownloadState.Status = FTP_OverwriteAnswer::Replace;
    DownloadGoal = FTP_DownloadGoal::Open;
    if (FileTransferQueue->Position() != -1)
        return;
    CurrentTransferType.clear();
    DownloadState.StartPath = CurrentPath;
    Download_Start();
}

// An item from a folder other than the one the run starts in is stored in
// the local copy of that folder's path below it, as the caller named it.
void FTP_CommandSocket::Download_Queue(const FTP_DirectoryItem& item, const QString& path, const QString& type,
                                       const QString& newName)
{
    const QString folder = path.isEmpty() ? CurrentPath : path;
    const QString start = FileTransferQueue->Position() == -1 ? CurrentPath : DownloadState.StartPath;
    FileTransferQueue->Append(item, {.AbsolutePath = folder,
                                     .ItemType = type,
                                     .NewName = newName,
                                     .LocalFolders = FTP_RelativeFolder(folder, start, false).split(
                                         QLatin1Char('/'), Qt::SkipEmptyParts),
                                     .FollowLink = true});
}

void FTP_CommandSocket::Download_Start()
{
    if (!FileTransferQueue->NextItem())
        return;
    DownloadState.Running = true;
    InterfaceHandler->Send_DownloadProcessInitiated();
    InterfaceHandler->Send_FileDownloadInitiated(FileTransferQueue->ItemName, FileTransferQueue->ItemSize);
    if (IsConnected())
        FTP_Route(S::RetrStart);
    else
        Login_Again(CurrentPath, S::RetrStart);
}

void FTP_CommandSocket::Download_Route()
{
    if (!DownloadState.Running)
        return;
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    if (StageIs(S::RetrStart)) {
        Download_Start_Step();
    } else if (StageIs(S::RetrStartCwd)) {
        Download_FolderEntered();
    } else if (StageIs(S::RetrList0)) {
        CurrentTransferType = QStringLiteral("A");
        SetStage(S::RetrList1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::RetrList1)) {
        SetStage(S::RetrList2);
        Walk_List(queue);
    } else if (StageIs(S::RetrList2) || StageIs(S::RetrDone)) {
        Download_Next();
    } else if (StageIs(S::RetrExists)) {
        SetStage(S::RetrPort);
        Port_Connect();
    } else if (StageIs(S::RetrPort) || StageIs(S::RetrResume)) {
        Download_Transfer();
    } else if (StageIs(S::RetrEnd)) {
        queue.DeleteAll();
        if (!FTP_SameText(DownloadState.StartPath, CurrentPath)) {
            Status_RequestedDirectory = DownloadState.StartPath;
            FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
            return;
        }
        PendingResultToBeSent = S::RetrEnd.toString();
        FTP_SendPendingResult();
    }
}

// The type first (its "200" runs this stage again), then the way to the item.
void FTP_CommandSocket::Download_Start_Step()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    DownloadState.ExpectedSize = -1;
    // An entry that no command can name, or that would make no single local
    // entry, is passed over before anything is asked for it.
    if (FTP_HoldsLineBreak(queue.ItemName)) {
        Download_Refuse(FTP_LineBreakRefusal());
        return;
    }
    if (!FTP_LocalTargetFor(queue.ItemLocalFolders, LocalName(queue))) {
        Download_Refuse(FTP_NotOneLocalEntry());
        return;
    }
    const QString type = GetTransferType(queue.ItemName);
    if (!FTP_SameText(type, CurrentTransferType)) {
        CurrentTransferType = type;
        FTP_SendCommand(QStringLiteral("TYPE ") + type);
        return;
    }
    Download_GetPath();
    if (queue.Directory && queue.Dredged) {
        // The end of a folder's entries: back to its parent.
        Status_RequestedDirectory = queue.AbsolutePath;
        SetStage(S::RetrUpd);
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
    } else if (queue.Link) {
        Link_Enter(S::RetrLink, queue.AbsolutePath, queue.ItemName, queue.TargetPath);
    } else if (queue.Directory) {
        // Every folder is entered before it is listed, also one outside the
        // current folder, so the listing is always the folder's own.
        const std::optional<tw::FolderItem> local = Download_LocalItem();
        if (!local)
            return;
        DataSocket->FileToDownload = *local;
        Status_RequestedDirectory = queue.TargetPath;
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
    } else if (queue.RelativePath.isEmpty()) {
        SetStage(S::RetrExists);
        FTP_SendCommand(QStringLiteral("SIZE "), queue.ItemName);
    } else {
        Status_RequestedDirectory = queue.RelativePath;
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
    }
}

// The "257" that confirmed the change into the item's folder (or the folder itself).
void FTP_CommandSocket::Download_FolderEntered()
{
    if (FileTransferQueue->Directory) {
        // The folder is made locally as soon as it is entered, so the empty
        // folders of the tree arrive too (and a move deletes none it did not copy).
        const std::optional<tw::FolderItem> local = Download_LocalItem();
        if (!local)
            return;
        if (const std::optional<QString> reason = FTP_MakeLocalFolders(local->NativePath())) {
            Download_LocalFailure({local->NativePath(), *reason});
            return;
        }
        SetStage(S::RetrList0);
        Port_Connect();
        return;
    }
    // The target is named from the folder now current, not from the one left.
    Download_GetPath();
    SetStage(S::RetrExists);
    FTP_SendCommand(QStringLiteral("SIZE "), FileTransferQueue->ItemName);
}

// The answer to the "CWD" into a link: one to a file is fetched as that file.
// One to a folder is fetched as that folder, now entered; an open run opens
// no folder and passes it over, back in the folder it was in.
void FTP_CommandSocket::Download_LinkAnswered(bool folder)
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    queue.Link = false;
    if (!folder) {
        FTP_Route(S::RetrStart);
        return;
    }
    if (DownloadGoal == FTP_DownloadGoal::Open) {
        queue.ItemSize = -1;
        SetStage(S::RetrUpd);
        Status_RequestedDirectory = CurrentPath;
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
        return;
    }
    queue.Directory = true;
    const std::optional<tw::FolderItem> local = Download_LocalItem();
    if (!local)
        return;
    DataSocket->FileToDownload = *local;
    SetStage(S::RetrStartCwd);
    FTP_SendCommand(QStringLiteral("PWD"));
}

// "213" or "550" to "SIZE": the size only matters to the final check of a
// binary download; a refusal is no error.
void FTP_CommandSocket::Download_SizeReply(bool known)
{
    if (!DownloadState.Running)
        return;
    DownloadState.ExpectedSize = known && IsBinary(CurrentTransferType) ? FileSize : -1;
    const std::optional<tw::FolderItem> local = Download_LocalItem();
    if (!local)
        return;
    FTP_Route(local->Exists() ? Download_AskUser(*local) : QString());
}

qint64 FTP_CommandSocket::GetDownloadExpectedSize() const
{
    return DownloadState.ExpectedSize;
}

// Stages "RETR-PORT" and "RETR-RESUME": the data connection is ready, or "REST" was accepted.
void FTP_CommandSocket::Download_Transfer()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    // A stream left open by an interrupted transfer is flushed before the local length is read.
    DataSocket->CloseDownloadTarget();
    const std::optional<tw::FolderItem> found = Download_LocalItem();
    if (!found)
        return;
    const tw::FolderItem local = *found;
    // A file that cannot be written stops the run before the server sends a byte.
    if (const std::optional<FTP_LocalFailure> failure = FTP_LocalWriteFailure(local.NativePath())) {
        Download_LocalFailure(*failure);
        return;
    }
    DataSocket->FileToDownload = local;
    const bool appending = DownloadState.Status == FTP_OverwriteAnswer::Resume && local.Exists();
    if (appending && StageIs(S::RetrPort)) {
        SetStage(S::RetrResume);
        FTP_SendCommand(QStringLiteral("REST ") + QString::number(local.Length()));
        return;
    }
    SetStage(S::RetrDone);
    InterfaceHandler->Send_FileDownloadAccepted(queue.ItemName);
    queue.FolderFile = local;

    // The file is opened only once the server has accepted the transfer: a
    // refused download leaves it as it was. One already there and not resumed
    // is replaced only when the transfer has ended whole.
    DataSocket->SetDownloadTarget(local, IsBinary(CurrentTransferType), appending);
    if (appending)
        Data_Progress(local.Length());
    FTP_SendCommand(QStringLiteral("RETR "), queue.TargetPath);
}

// The data connection's end of the file: a transfer that went whole goes on
// to the next row; one that did not reports its item's failure and ends the
// run as failed.
void FTP_CommandSocket::Download_Ended(const FTP_DataReport& report)
{
    // Fewer bytes than the server announced for a binary file is a cut-off transfer.
    const qint64 announced = GetDownloadExpectedSize();
    if (report.End == FTP_TransferEnd::Complete && (announced < 0 || report.Bytes >= announced)) {
        // Only a whole transfer takes the place of the file it replaces.
        if (const std::optional<QString> reason = DataSocket->CommitDownloadTarget()) {
            Download_LocalFailure({report.File.NativePath(), *reason});
            return;
        }
        Run(QString());
        return;
    }
    DataSocket->CloseDownloadTarget();
    const QString reason = report.End == FTP_TransferEnd::Complete ? FTP_DownloadShortText(report.Bytes, announced)
                                                                   : FTP_TransferCutText(report, false);
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileDownloadComplete(FileTransferQueue->ItemName, FileTransferQueue->AbsolutePath,
                                                report.File, false, reason);
    if (self)
        Transfer_Failed();
}

void FTP_CommandSocket::Download_Next()
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    if (queue.ItemSize != -1)
        InterfaceHandler->Send_FileDownloadComplete(queue.ItemName, queue.AbsolutePath, queue.FolderFile, true,
                                                    QString());
    else
        InterfaceHandler->Send_FileDownloadSkipped(queue.ItemName);
    if (DownloadGoal == FTP_DownloadGoal::Open)
        CurrentEditWindow = InterfaceHandler->Send_FileOpen(queue.ItemName, queue.AbsolutePath, queue.FolderFile);
    Download_Advance();
}

// Closing rows that follow each other are passed over up to the last, so one
// "CWD" leaves every folder that ends there.
void FTP_CommandSocket::Download_Advance()
{
    // An abort from the handler of the item's event has already taken the run to its end.
    if (DownloadState.Status == FTP_OverwriteAnswer::Stop)
        return;
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    if (!queue.NextItem()) {
        FTP_Route(S::RetrEnd);
        return;
    }
    if (queue.Directory && queue.Dredged) {
        while (queue.isNextItemADredgedFolder()) {
            if (!queue.NextItem())
                break;
        }
    }
    InterfaceHandler->Send_FileDownloadInitiated(queue.ItemName, queue.ItemSize);
    FTP_Route(S::RetrStart);
}

// The local file of the current item, with the folders on the way made.
// Nothing when the item did not get one: a name from the server that would
// not make one fails the item alone; a folder that cannot be made ends the run.
std::optional<tw::FolderItem> FTP_CommandSocket::Download_LocalItem()
{
    std::optional<FTP_LocalFailure> failure;
    QString refusal;
    const tw::FolderItem local =
        Download_GetFolderItem(DownloadState.Destination, *FileTransferQueue, failure, refusal);
    if (failure)
        Download_LocalFailure(*failure);
    else if (local.IsNull())
        Download_Refuse(refusal);
    else
        return local;
    return std::nullopt;
}

// Nothing more can arrive where the run was going: the failure is told once,
// with the system's reason, and the run ends as failed. No transfer of the
// item was asked of the server.
void FTP_CommandSocket::Download_LocalFailure(const FTP_LocalFailure& failure)
{
    DataSocket->Disconnect();
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileDownloadLocalError(FileTransferQueue->ItemName, failure.Path, failure.Reason);
    if (self)
        Transfer_Failed();
}

// The server went while the run was fetching: the run ends here. The part of
// a new file that arrived is closed and kept, so a resume finds its length; a
// file that was being replaced stays as it was, and no part is named; nor is
// one when no byte of a new file had come.
void FTP_CommandSocket::Download_Lost()
{
    const bool kept = DataSocket->CloseDownloadTarget();
    const tw::FolderItem file = kept ? FileTransferQueue->FolderFile : tw::FolderItem();
    const QString name = FileTransferQueue->ItemName;
    Reset();
    DownloadState.Running = false;
    InterfaceHandler->Send_DownloadConnectionLost(name, file);
}

// An item the run cannot fetch as it is named (its name would make no single
// local entry inside the destination, or no command can carry it) is passed
// over and told; nothing is written for it, the run goes on with the next row
// and ends as failed.
void FTP_CommandSocket::Download_Refuse(const QString& reason)
{
    ++DownloadState.Refusals;
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_FileDownloadRefused(FileTransferQueue->ItemName, FileTransferQueue->AbsolutePath, reason);
    if (self)
        Download_Advance();
}

void FTP_CommandSocket::Download_GetPath()
{
    FTP_ApplyPathRule(*FileTransferQueue, CurrentPath, UseAbsolutePaths);
}

// The local file or folder of the queue's current item, with the folders on
// the way created: the copy lies where the names listed on the way down put
// it, whatever the server says its paths are. A nil item when a name from the
// server would not make a single local entry, or when the result would not lie
// inside the destination (for an open run: inside the temporary folder too);
// also when a folder on the way could not be made, and then failure names
// the item's path and the reason; otherwise refusal says why.
tw::FolderItem FTP_CommandSocket::Download_GetFolderItem(const tw::FolderItem& base, FTP_FileTransferQueue& queue,
                                                         std::optional<FTP_LocalFailure>& failure, QString& refusal)
{
    const std::optional<FTP_LocalTarget> target = FTP_LocalTargetFor(queue.ItemLocalFolders, LocalName(queue));
    if (!target) {
        refusal = FTP_NotOneLocalEntry();
        return {};
    }
    const auto outside = [&] {
        refusal = FTP_OutsideDestination();
        return tw::FolderItem();
    };
    if (base.IsNull())
        return outside();
    const QString root = base.NativePath();
    QString folders = root;
    for (const QString& folder : target->Folders)
        folders += QLatin1Char('/') + folder;
    const QString path = folders + QLatin1Char('/') + target->Name;
    if (DownloadGoal == FTP_DownloadGoal::Open && !FTP_LiesInside(path, tw::host().Folder_Temporary().NativePath()))
        return outside();
    const auto unmade = [&](const QString& reason) {
        failure = FTP_LocalFailure{path, reason};
        return tw::FolderItem();
    };
    if (!base.Exists()) {
        if (const std::optional<QString> reason = FTP_MakeLocalFolders(root))
            return unmade(*reason);
    }
    if (!FTP_LiesInside(path, root))
        return outside();

    tw::FolderItem folder = base;
    for (const QString& part : target->Folders)
        folder = folder.Child(part);
    if (const std::optional<QString> reason = FTP_MakeLocalFolders(folder.NativePath()))
        return unmade(*reason);
    return folder.Child(target->Name);
}

QString FTP_CommandSocket::Download_AskUser(const tw::FolderItem& local)
{
    const FTP_OverwriteAnswer answer =
        FTP_OverwriteAnswerFromNumber(InterfaceHandler->Send_FileDownloadOverwrite(local));
    switch (answer) {
    case FTP_OverwriteAnswer::Stop:
        DownloadState.Status = answer;
        return S::RetrEnd.toString();
    case FTP_OverwriteAnswer::Skip:
        DownloadState.Status = answer;
        FileTransferQueue->ItemSize = -1;
        return S::RetrDone.toString();
    case FTP_OverwriteAnswer::Resume:
        // The server's size (image mode) says whether anything is left to fetch.
        if (DownloadState.ExpectedSize >= 0 && local.Length() >= DownloadState.ExpectedSize) {
            DownloadState.Status = FTP_OverwriteAnswer::Skip;
            FileTransferQueue->ItemSize = -1;
            InterfaceHandler->Send_FileResumeSkipped(FileTransferQueue->ItemName, local.Length(),
                                                     DownloadState.ExpectedSize, false);
            return S::RetrDone.toString();
        }
        DownloadState.Status = answer;
        return S::RetrExists.toString();
    case FTP_OverwriteAnswer::Replace:
        DownloadState.Status = answer;
        return S::RetrExists.toString();
    }
    return {};
}

// An error reply ends the whole run: the item's failure first, with the
// reply's text (or a stall's reason), then the way back to the start folder,
// then the run's one end event, which says it failed. When it was the way
// back that failed, the run is already at its end and ends here.
void FTP_CommandSocket::Download_Error(const QString& text)
{
    const QString name = FileTransferQueue->ItemName;
    const bool returning = StageIs(S::RetrEnd);
    DataSocket->Disconnect();
    DataSocket->CloseDownloadTarget();
    InterfaceHandler->Send_FileDownloadComplete(name, FileTransferQueue->AbsolutePath, tw::FolderItem(), false, text);
    Transfer_Failed();
    if (returning) {
        DownloadState.Running = false;
        InterfaceHandler->Send_DownloadProcessComplete(false);
    }
}

// A type given with the operation wins: an editor's file must come and go as
// the server's bytes whatever the window's transfer mode. Else the listener's
// choice; in automatic mode the name's extension.
QString FTP_CommandSocket::GetTransferType(const QString& name)
{
    FTP_FileTransferQueue& queue = *FileTransferQueue;
    const QString given = queue.ItemType.trimmed();
    if (FTP_SameText(given, QStringLiteral("A")) || FTP_SameText(given, QStringLiteral("I")))
        return queue.ItemType = given.toUpper();
    const QString answer = InterfaceHandler->Send_TransferType();
    if (FTP_SameText(answer, QStringLiteral("A")) || FTP_SameText(answer, QStringLiteral("I")))
        queue.ItemType = answer.toUpper();
    else
        queue.ItemType = FTP_TransferTypeByExtension(name, tw::host().Prefs_TextFile_Ext());
    return queue.ItemType;
}
