// Downloading remote items, and opening them from a temporary copy.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_local_path.h"
#include "framework/core/exceptions.h"
#include "framework/gui/modal_driver.h"

#include <QPointer>

namespace {

// A server's name for a local folder: one that could lead elsewhere is "_".
QString remoteTransfersFolderName(const QString& name)
{
    return FTP_IsSafeLocalName(name) ? name : QStringLiteral("_");
}

tw::FolderItem remoteTransfersChildFolder(const tw::FolderItem& parent, const QString& name)
{
    const tw::FolderItem child = parent.Child(remoteTransfersFolderName(name));
    if (!child.Exists() && !child.CreateAsFolder())
        throw tw::IOException(QStringLiteral("cannot create ") + child.NativePath());
    return child;
}

// The save dialog starts in the local pane's folder, proposing the item's
// name there; a name that names no single entry proposes none.
QString remoteTransfersSuggestedName(const QString& name)
{
    return FTP_IsSafeLocalName(name) ? name : QString();
}

} // namespace

tw::FolderItem Dlg_Main::Remote_TemporaryMirror(const QString& address, const QString& path)
{
    const tw::FolderItem temporary = App().Folder_Temporary;
    tw::FolderItem folder = remoteTransfersChildFolder(temporary, address);
    for (const QString& piece : path.split(u'/')) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            folder = remoteTransfersChildFolder(folder, name);
    }
    // Checked on the folders as they are on the disk, links followed.
    if (!FTP_LiesInside(folder.NativePath(), temporary.NativePath()))
        throw tw::IOException(QStringLiteral("outside the temporary folder: ") + folder.NativePath());
    return folder;
}

void Dlg_Main::File_Download(const tw::FolderItem& target, bool open, bool inline_)
{
    Status_EditInline = inline_;
    Status_ApplyToAll = false;
    const tw::Array<FTP_DirectoryItemPtr> items = Remote_SelectedItems();
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    tw::FolderItem folder = target;
    if (!folder) {
        const QPointer<Dlg_Main> self(this);
        tw::FileDialogRequest request;
        request.kind = tw::FileDialogRequest::Kind::SelectFolder;
        const std::optional<tw::FolderItem> chosen = tw::Modal().FileDialog(request);
        if (!chosen || !*chosen || !self || FTP_CurrentConnection() != connection)
            return;
        folder = *chosen;
    }
    Status_ProcessType = open ? 1 : 0;
    Interface_UpdateStatus(open ? kStatus::kStatus_OpeningFileUndefined() : GenericStatus::kStatus_DownloadingUndefined(),
                           false);
    bool queued = false;
    for (const FTP_DirectoryItemPtr& item : items) {
        if (!open) {
            Status_CurrentProcess = 0;
            connection->Download(*item, folder, QString(), QString(), QString());
            queued = true;
            continue;
        }
        // A link of unknown kind goes too: the connection passes over one to a folder.
        if (FTP_KindOf(*item) == FTP_EntryKind::Folder)
            continue;
        // A fresh copy would go under the edits an editor of this window holds.
        if (tw::WindowBase* editor = Editor_Showing(CurrentPath, item->Name)) {
            editor->Show();
            continue;
        }
        if (inline_)
            File_Edit_Inline_Init();
        Status_CurrentProcess = 1;
        // The server's bytes, whatever the transfer mode: an edited file goes back as it came.
        connection->Open(*item, folder, QString(), QStringLiteral("I"), QString());
        queued = true;
    }
    if (!queued)
        Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
}

void Dlg_Main::File_Edit(bool inline_)
{
    Interface_UpdateStatus(kStatus::kStatus_OpeningFileUndefined(), false);
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    const FTP_ServerPtr server = FTPServer.at(FTPServerID);
    File_Download(Remote_TemporaryMirror(server->Address, CurrentPath), true, inline_);
}

void Dlg_Main::File_DownloadAs()
{
    Status_ApplyToAll = false;
    Status_ProcessType = 0;
    Status_CurrentProcess = 0;
    const tw::Array<FTP_DirectoryItemPtr> items = Remote_SelectedItems();
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (items.isEmpty() || !connection)
        return;
    const FTP_DirectoryItemPtr item = items.first();
    const QPointer<Dlg_Main> self(this);
    tw::FileDialogRequest request;
    request.kind = tw::FileDialogRequest::Kind::Save;
    request.initial = tw::FolderItem(Status_CurrentPath_Local);
    request.name = remoteTransfersSuggestedName(item->Name);
    // A folder may be saved under the name of one that is there: its copy goes into it.
    request.savesFolder = FTP_MayBeFolder(*item);
    // The download asks about a file that exists, offering Resume too.
    request.callerAsksToReplace = true;
    const std::optional<tw::FolderItem> chosen = tw::Modal().FileDialog(request);
    if (!chosen || !*chosen || !self || FTP_CurrentConnection() != connection)
        return;
    Interface_UpdateStatus(GenericStatus::kStatus_DownloadingUndefined(), false);
    connection->Download(*item, chosen->Parent(), QString(), QString(), chosen->Name());
}

void Dlg_Main::File_DownloadDraggedItems(const tw::FolderItem& target)
{
    Status_ApplyToAll = false;
    Status_ProcessType = 0;
    Status_CurrentProcess = 0;
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    Interface_UpdateStatus(GenericStatus::kStatus_DownloadingUndefined(), false);
    for (const FTP_DirectoryItemPtr& item : Status_DraggedItems) {
        if (item->Name != u"../")
            connection->Download(*item, target, QString(), QString(), QString());
    }
}
