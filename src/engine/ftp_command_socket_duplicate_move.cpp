#include "engine/ftp_command_socket.h"

#include "engine/ftp_directory_item.h"
#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"
#include "framework/core/host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

namespace S = FTP_StageName;

// A copy of an earlier run left in the temporary folder goes first.
void RemoveLeftover(const tw::FolderItem& item)
{
    const QString path = item.NativePath();
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

QString WithoutTrailingSlash(const QString& name)
{
    return name.endsWith(QLatin1Char('/')) ? name.chopped(1) : name;
}

// A move whose destination is the item's own folder, the item or a folder
// inside it would delete the copy with its source.
bool MovesOntoItself(const QString& itemFolder, const QString& name, const QString& destination)
{
    const QString folder = QDir::cleanPath(itemFolder);
    const QString target = QDir::cleanPath(destination.startsWith(QLatin1Char('/'))
                                               ? destination
                                               : folder + QLatin1Char('/') + destination);
    const QString item = QDir::cleanPath(folder + QLatin1Char('/') + name);
    return target.compare(folder, Qt::CaseInsensitive) == 0 || target.compare(item, Qt::CaseInsensitive) == 0
        || target.startsWith(item + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

// There is no copy command in the protocol: the item is downloaded into the
// temporary folder under its new name and uploaded again.
void FTP_CommandSocket::Duplicate(const FTP_DirectoryItem& item, const QString& newName, const QString& folder,
                                  const QString& type)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"Duplicate"))
        return;
    const QString path = folder.isEmpty() ? CurrentPath : folder;
    // A folder's new name may end in "/"; its copy is named without it.
    const QString copyName = WithoutTrailingSlash(newName);
    const tw::FolderItem copy = tw::host().Folder_Temporary().Child(copyName);
    if (FTP_HoldsLineBreak(item.Name) || FTP_HoldsLineBreak(newName) || FTP_HoldsLineBreak(folder)
        || FTP_HoldsLineBreak(type) || copy.IsNull()) {
        Move_Refuse(item, path);
        return;
    }
    DownloadGoal = FTP_DownloadGoal::Duplicate;
    if (Copy_Queue(item, path, type, copyName, copy))
        Copy_Start();
}

// Download, upload into the destination, and for a move the deletion of the
// source items whose copies arrived.
void FTP_CommandSocket::Move(const FTP_DirectoryItem& item, const QString& destination, bool deleteSource,
                             const QString& type)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"Move"))
        return;
    const tw::FolderItem copy = tw::host().Folder_Temporary().Child(item.Name);
    if (FTP_HoldsLineBreak(item.Name) || FTP_HoldsLineBreak(destination) || FTP_HoldsLineBreak(type)
        || copy.IsNull() || (deleteSource && MovesOntoItself(CurrentPath, item.Name, destination))) {
        Move_Refuse(item, CurrentPath);
        return;
    }
    if (FileTransferQueue->Position() == -1)
        CopyState = {};
    CopyState.Destination = destination;
    if (deleteSource) {
        DownloadGoal = FTP_DownloadGoal::Move;
        FilePostDeleteQueue->Append({.Name = item.Name, .AbsolutePath = CurrentPath, .Directory = item.Folder});
    } else {
        DownloadGoal = FTP_DownloadGoal::Copy;
    }
    if (!Copy_Queue(item, CurrentPath, type, QString(), copy))
        return;
    DeleteState = {.StartPath = CurrentPath, .RefreshDirectory = true};
    Status_ProcessAborted = false;
    Copy_Start();
}

// Queues the item's download into the temporary folder and the upload of its
// copy; true when it is the first of a run, which the caller then starts.
bool FTP_CommandSocket::Copy_Queue(const FTP_DirectoryItem& item, const QString& path, const QString& type,
                                   const QString& copyName, const tw::FolderItem& copy)
{
    if (FileTransferQueue->Position() == -1)
        DownloadState = {};
    FileTransferQueue->Append(item, {.AbsolutePath = path, .ItemType = type, .NewName = copyName});
    DownloadState.Destination = tw::host().Folder_Temporary();
    // Every copy starts afresh in the temporary folder.
    DownloadState.Status = FTP_OverwriteAnswer::Replace;
    RemoveLeftover(copy);
    FilePostUploadQueue->Append(copy, QString(), QString());
    return FileTransferQueue->Position() == -1;
}

void FTP_CommandSocket::Copy_Start()
{
    CurrentTransferType.clear();
    DownloadState.StartPath = CurrentPath;
    Download_Start();
}

// An item that cannot be asked for as it is fails before anything is sent:
// a name or path holding a line break, a copy name that does not make one
// entry of the temporary folder, a move onto the item itself.
void FTP_CommandSocket::Move_Refuse(const FTP_DirectoryItem& item, const QString& folder)
{
    InterfaceHandler->Send_FileDownloadComplete(item.Name, folder, tw::FolderItem(), false, QString());
    if (FileTransferQueue->Position() == -1)
        InterfaceHandler->Send_DownloadProcessComplete(false);
}

// An empty file goes up from the temporary folder: the protocol has no command that makes one.
void FTP_CommandSocket::NewFile(const QString& name)
{
    if (FileTransferQueue->Position() == -1 && Task_Refused(u"NewFile"))
        return;
    // A refused name makes no file: the failure names none.
    tw::FolderItem file;
    QString failure;
    if (FTP_HoldsLineBreak(name)) {
        failure = FTP_LineBreakRefusal();
    } else if (const tw::FolderItem local = tw::host().Folder_Temporary().Child(name); local.IsNull()) {
        failure = QStringLiteral("The name does not make a single file: \"%1\".").arg(name);
    } else {
        file = local;
        QFile empty(file.NativePath());
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            failure = empty.errorString();
        } else {
            empty.close();
            Upload_Add(file, QString(), true, QString());
            return;
        }
    }
    InterfaceHandler->Send_FileUploadComplete(file, CurrentPath, false, failure, CurrentEditWindow);
    if (FileTransferQueue->Position() == -1)
        InterfaceHandler->Send_UploadProcessComplete(false);
}

// The download of a duplicate or move is in: its copies go up now.
void FTP_CommandSocket::Move_UploadCopies()
{
    const bool intoCurrentFolder = DownloadGoal == FTP_DownloadGoal::Duplicate;
    QList<tw::FolderItem> copies;
    for (bool more = FilePostUploadQueue->Rewind(); more; more = FilePostUploadQueue->NextItem())
        copies.append(FilePostUploadQueue->FolderFile);
    FilePostUploadQueue->DeleteAll();
    if (DownloadGoal != FTP_DownloadGoal::Move)
        DownloadGoal = FTP_DownloadGoal::Download;
    // The first call starts the upload run; the others join it.
    for (const tw::FolderItem& copy : copies)
        Upload_Add(copy, intoCurrentFolder ? QString() : CopyState.Destination, intoCurrentFolder, QString());
}

// Each uploaded row of a move whose file or folder went up.
void FTP_CommandSocket::Move_NoteArrival(const tw::FolderItem& file)
{
    if (DownloadGoal == FTP_DownloadGoal::Move && !file.IsNull())
        CopyState.Arrived.insert(file.NativePath());
}

// A copy arrived when it went up itself and so did everything inside it:
// files the upload passed over (hidden ones) count as not copied.
bool FTP_CommandSocket::Move_CopyArrived(const tw::FolderItem& copy) const
{
    const QString path = copy.NativePath();
    if (!CopyState.Arrived.contains(path))
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!CopyState.Arrived.contains(QDir::cleanPath(it.next())))
            return false;
    }
    return true;
}

// The deleting half of a move. A source whose copy did not arrive (skipped,
// nothing sent on a resume, passed over) is kept.
void FTP_CommandSocket::Move_DeleteSources()
{
    FileDeleteQueue->DeleteAll();
    const tw::FolderItem temporary = tw::host().Folder_Temporary();
    for (bool more = FilePostDeleteQueue->Rewind(); more; more = FilePostDeleteQueue->NextItem()) {
        if (Move_CopyArrived(temporary.Child(FilePostDeleteQueue->ItemName)))
            FileDeleteQueue->Append({.Name = FilePostDeleteQueue->ItemName,
                                     .AbsolutePath = FilePostDeleteQueue->AbsolutePath,
                                     .Directory = FilePostDeleteQueue->Directory});
    }
    FilePostDeleteQueue->DeleteAll();
    CopyState.Arrived.clear();
    DownloadGoal = FTP_DownloadGoal::Download;
    Delete_Begin();
}
