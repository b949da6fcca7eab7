// The remote file list's pop-up menu.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/contextmenus/context_menu_popup.h"

#include <algorithm>

namespace {

// New Folder and New File: the name asked for, then sent while the window
// still shows what the menu was opened on.
void cmFilesCreate(Dlg_Main& window, bool folder, const ContextMenuSnapshot& snapshot)
{
    Main& app = App();
    // A prompt closed by its box must not send the name of an earlier one.
    app.Transfer_Str_Data.clear();
    // The prompt hands the name back through Transfer_Str_Data, which is read once ShowDialog has
    // returned.
    if (folder)
        app.ShowDialog(Dlg_NewDirectory_Instance(), &window, true);
    else
        app.ShowDialog(Dlg_NewFile_Instance(), &window, true);
    // Events ran while the prompt was open, so the snapshot is tested again although the menu had
    // already tested it. The trim serves this test alone: a name of three spaces sends nothing,
    // while " a " goes on with its spaces.
    if (app.Transfer_Str_Data.trimmed().isEmpty() || !snapshot.Holds())
        return;
    const QSharedPointer<FTP_CommandSocket> connection = window.FTP_CurrentConnection();
    if (!connection)
        return;
    window.Interface_UpdateStatus(folder ? kStatus::kStatus_CreatingNewFolder() : kStatus::kStatus_CreatingNewFile(),
                                  false);
    // A "/" would name a folder inside another.
    app.Transfer_Str_Data.replace(u'/', u' ');
    // Taken after the replacement, so "a/b" is sent as "a b".
    const QString name = app.Transfer_Str_Data;
    if (folder) {
        // The process code is set before the command is issued, 14 for a folder and 10 for a file,
        // so that whatever the call triggers already finds it.
        window.Status_CurrentProcess = 14;
        connection->CreateDirectory(name);
    } else {
        window.Status_CurrentProcess = 10;
        connection->NewFile(name);
    }
}

} // namespace

// Fills the menu's state from the selection and the connection's record, then runs the chosen
// command. An entry comes back only while the snapshot holds, so the items collected before the
// menu opened still match the selected names when the switch uses them.
void Dlg_Main::Interface_CM_Files(bool atButton)
{
    const tw::Ref<cListBox> list = LB_Files();
    Interface_AnalyseFileSelection(list.get());
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Remote);
    // The menu and its commands read the same selection: the one the snapshot holds.
    const tw::Array<FTP_DirectoryItemPtr> items = Remote_SelectedItems();
    FilesMenuState state;
    state.selectedCount = items.size();
    // A link offers a folder's size and a file's editing until the server has shown which it is.
    state.firstSelectedIsFolder = !items.isEmpty() && FTP_MayBeFolder(*items.first());
    // Stricter than the test above: for a single link whose target is not known yet,
    // firstSelectedIsFolder is true and this one false.
    state.selectionHasAFolder = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return FTP_KindOf(*item) == FTP_EntryKind::Folder;
    });
    state.idle = Status_Idle;
    const FTP_ServerPtr record = ContextMenu_ConnectedRecord(*this);
    // Without a record the entry reads as hidden files not shown.
    state.hiddenFilesVisible = record && record->HiddenFilesVisible;

    const std::optional<ContextMenuEntry> chosen = ContextMenu_Choose(ContextMenu_Files(state), atButton, snapshot);
    if (!chosen)
        return;
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    const int row = list->ListIndex();
    switch (chosen->command) {
    case ContextCommand::Download:
        Interface_UpdateStatus(GenericStatus::kStatus_DownloadingUndefined(), false);
        // One item takes the path of its own, File_DownloadAs; any other count goes through
        // File_Download with an empty target and neither opening flag set.
        if (items.size() == 1)
            File_DownloadAs();
        else
            File_Download(tw::FolderItem(), false, false);
        return;
    case ContextCommand::GetInfo:
        File_GetInfo();
        return;
    case ContextCommand::CopyURL:
        File_CopyURL();
        return;
    case ContextCommand::CalculateSize:
        // The size is worked out over the connection and belongs to a row, so without either there
        // is nothing to start.
        if (!connection || row < 0)
            return;
        Status_CurrentProcess = 15;
        Interface_UpdateStatus(GenericStatus::kStatus_CalculatingFolderSize(), false);
        connection->FolderSize(*items.first(), FTP_Window(this), row, QString(), QString());
        return;
    case ContextCommand::ShowEdit:
        File_Edit(false);
        return;
    case ContextCommand::OpenInBrowser:
        File_OpenInBrowser();
        return;
    case ContextCommand::Rename:
        // This only opens the name cell for editing; the renaming comes later, from the cell's own
        // events, and an edit that ends unchanged renames nothing.
        if (row >= 0)
            list->EditCellAt(row, 0);
        return;
    case ContextCommand::Duplicate:
        File_Duplicate();
        return;
    case ContextCommand::Move:
        File_Move(QString());
        return;
    case ContextCommand::Delete:
        File_Delete(true);
        return;
    case ContextCommand::NewFolder:
        // The menu's own snapshot is passed on, not a new one, so a change during the menu or
        // during the name prompt stops the command alike.
        cmFilesCreate(*this, true, snapshot);
        return;
    case ContextCommand::NewFile:
        cmFilesCreate(*this, false, snapshot);
        return;
    case ContextCommand::AddToFavorites:
        if (record)
            Navigation_AddToFavorites();
        return;
    case ContextCommand::ShowInvisibleFiles: {
        if (!record)
            return;
        // The new value is the opposite of the record's, and the window's flag, the record and the
        // menu bar's check mark all take it, so the three agree.
        const bool visible = !record->HiddenFilesVisible;
        Status_ShowInvisibleFiles = visible;
        record->SetHiddenFilesVisibility(visible);
        if (const tw::Ref<tw::MenuItem> item = ServerShowInvisibleFiles())
            item->SetChecked(visible);
        // Saved after the record has changed, so the accounts file gets the new setting.
        Server_SaveList();
        // The same folder is listed again to apply the setting; false keeps this reload out of the
        // navigation history.
        FTP_ChangeDirectory(CurrentPath, false);
        return;
    }
    case ContextCommand::Refresh:
        Interface_UpdateStatus(kStatus::kStatus_RefreshingDirectory(), false);
        FTP_ChangeDirectory(CurrentPath, false);
        return;
    default:
        return;
    }
}
