// Uploading local files: the local selection, or files asked for in the
// open-file dialog, into the current remote folder or as a one-shot upload to
// the selected server.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/servers/server_list_rows.h"

#include <QPointer>

namespace {

// File_Upload and File_UploadSelected cast the value of PagePanel1 to this type, so each number
// has to stay the panel's own number for that page.
enum class RemoteUploadsPage { Servers = 0, Settings = 1, Remote = 2, History = 3 };

// Slashes are cut from both ends while those inside stay: "/www/site/" gives "www/site", and a
// path of slashes alone gives an empty text.
QString remoteUploadsTargetFolder(const FTP_Server& server)
{
    QString folder = server.InitialPath;
    while (folder.startsWith(u'/'))
        folder.remove(0, 1);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// A cancelled dialog and a chosen but empty item both come back as nullopt, so callers need to
// test only the optional before they use the item.
std::optional<tw::FolderItem> remoteUploadsAskForFile()
{
    tw::FileDialogRequest request;
    request.kind = tw::FileDialogRequest::Kind::Open;
    request.title = GenericStrings::kSelectFile();
    request.action = kStandardButtons::kUploadBtn_Alt1();
    std::optional<tw::FolderItem> chosen = tw::Modal().FileDialog(request);
    if (chosen && !*chosen)
        return std::nullopt;
    return chosen;
}

} // namespace

// The item of a row is the tag of its first cell. The result follows row order and is empty when
// nothing is selected, which File_UploadSelected takes as the cue to ask for a file.
QList<tw::FolderItem> Dlg_Main::Local_SelectedItems() const
{
    const tw::Ref<cListBox> list = LB_Files_Local();
    QList<tw::FolderItem> items;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->Selected(row))
            items.append(list->CellTag(row, 0).value<tw::FolderItem>());
    }
    return items;
}

FTP_ServerPtr Dlg_Main::Server_SelectedRecord() const
{
    const tw::Ref<tw::ListBox> list = LB_Servers();
    return ServerList_ServerAt(*list, list->ListIndex());
}

// Focus decides before the page does: with the local list focused, its selection is uploaded.
// Otherwise the file is asked for in a dialog, and the visible page picks between the open
// connection and a one-shot upload.
void Dlg_Main::File_Upload()
{
    Status_ProcessType = 5;
    Status_ApplyToAll = false;
    if (focusWidget() == LB_Files_Local().get()) {
        File_UploadSelected();
        return;
    }
    switch (RemoteUploadsPage(PagePanel1()->Value())) {
    case RemoteUploadsPage::Remote:
        File_SelectAndUpload();
        break;
    case RemoteUploadsPage::Servers:
        File_SelectUploadAndQuit();
        break;
    case RemoteUploadsPage::Settings:
    case RemoteUploadsPage::History:
        break;
    }
}

// Does nothing unless the local list has the focus. An empty selection falls back to the dialog
// variant of the same page, so the two pages differ in where the items go, not in how they are
// picked.
void Dlg_Main::File_UploadSelected()
{
    Status_ApplyToAll = false;
    if (focusWidget() != LB_Files_Local().get())
        return;
    const QList<tw::FolderItem> items = Local_SelectedItems();
    switch (RemoteUploadsPage(PagePanel1()->Value())) {
    case RemoteUploadsPage::Remote: {
        if (items.isEmpty()) {
            File_SelectAndUpload();
            return;
        }
        const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
        if (!connection)
            return;
        for (const tw::FolderItem& item : items) {
            Status_CurrentProcess = 5;
            connection->Upload(item, QString(), true, QString());
        }
        break;
    }
    case RemoteUploadsPage::Servers: {
        if (items.isEmpty()) {
            File_SelectUploadAndQuit();
            return;
        }
        const FTP_ServerPtr server = Server_SelectedRecord();
        if (!server)
            return;
        Status_Upload_TargetFolder = remoteUploadsTargetFolder(*server);
        // Only an upload that starts takes the items; none waits for the next one.
        if (Status_Upload_TargetFolder.isEmpty())
            return;
        // The items are queued before FTP_Connect is called, so they are already in the list when
        // connecting starts.
        Status_Dragged_FolderItems.append(items);
        FTP_Connect(1, QString());
        break;
    }
    case RemoteUploadsPage::Settings:
    case RemoteUploadsPage::History:
        break;
    }
}

// The connection is noted before the dialog because the window can close or the connection change
// while the dialog is up. The upload goes ahead only if both are still the same afterwards.
void Dlg_Main::File_SelectAndUpload()
{
    Status_ApplyToAll = false;
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    const QPointer<Dlg_Main> self(this);
    const std::optional<tw::FolderItem> chosen = remoteUploadsAskForFile();
    // The test of self stands before the second FTP_CurrentConnection() call, so a window that is
    // gone ends the method first.
    if (!chosen || !self || !connection || FTP_CurrentConnection() != connection)
        return;
    Status_CurrentProcess = 5;
    connection->Upload(*chosen, QString(), true, QString());
}

void Dlg_Main::File_SelectUploadAndQuit()
{
    const FTP_ServerPtr server = Server_SelectedRecord();
    if (!server)
        return;
    // The target folder is taken from the server selected before the dialog opens.
    Status_Upload_TargetFolder = remoteUploadsTargetFolder(*server);
    Status_ApplyToAll = false;
    const QPointer<Dlg_Main> self(this);
    const std::optional<tw::FolderItem> chosen = remoteUploadsAskForFile();
    if (!chosen || !self)
        return;
    Status_Dragged_FolderItems.append(*chosen);
    FTP_Connect(1, QString());
}
