// The local file list's pop-up menu.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "mainwindow/contextmenus/context_menu_popup.h"

#include <algorithm>

// Describes the local selection to the menu model, shows the menu and hands the chosen command to
// the matching local file method, along with the list it works on. The snapshot and the items are
// taken before the menu opens, and a choice comes back only if folder and selection are still the
// same. Measuring a folder needs a second check, because it waits again after the menu has closed.
void Dlg_Main::Interface_CM_Files_Local(bool atButton)
{
    const tw::Ref<cListBox> list = LB_Files_Local();
    Interface_AnalyseFileSelection(list.get());
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Local);
    // The menu and its commands read the same selection: the one the snapshot holds.
    const QList<tw::FolderItem> items = Local_SelectedItems();
    FilesMenuState state;
    state.selectedCount = items.size();
    state.firstSelectedIsFolder = !items.isEmpty() && items.first().IsFolder();
    state.selectionHasAFolder =
        std::any_of(items.begin(), items.end(), [](const tw::FolderItem& item) { return item.IsFolder(); });
    state.idle = Status_Idle;
    Main& app = App();
    // The preference is a number, and just 1 means visible.
    state.hiddenFilesVisible = app.Prefs_FileLocalListHiddenFilesVisible == 1;

    const std::optional<ContextMenuEntry> chosen =
        ContextMenu_Choose(ContextMenu_FilesLocal(state), atButton, snapshot);
    if (!chosen)
        return;
    tw::ListBox* const target = list.get();
    switch (chosen->command) {
    case ContextCommand::Upload:
        File_Upload();
        return;
    case ContextCommand::CalculateSize: {
        // Only the first selected item is measured. The sum is returned by this call, whereas the
        // remote list's size arrives later as an event.
        const qint64 size = Local_File_DirectorySize(items.first());
        // The sum lets events run: the row is written only if it is still the one measured.
        if (snapshot.Holds())
            Local_File_DisplayFolderSize(target, size);
        return;
    }
    case ContextCommand::ShowEdit:
        Local_File_Edit(target);
        return;
    case ContextCommand::Rename:
        list->EditCellAt(list->ListIndex(), 0);
        return;
    case ContextCommand::Duplicate:
        Local_File_Duplicate(target);
        return;
    case ContextCommand::Move:
        Local_File_Move(target);
        return;
    case ContextCommand::Delete:
        Local_File_Delete(target);
        return;
    case ContextCommand::NewFolder:
        Local_File_NewFolder(target);
        return;
    case ContextCommand::NewFile:
        Local_File_NewFile(target);
        return;
    case ContextCommand::AddToFavorites:
        Local_Navigation_AddToFavorites(target);
        return;
    case ContextCommand::ShowInvisibleFiles:
        // 1 becomes 0 and any other value becomes 1. The setting belongs to the application's
        // preferences, not to a server's record as in the remote list, and it is stored before the
        // list is read again.
        app.Prefs_FileLocalListHiddenFilesVisible = app.Prefs_FileLocalListHiddenFilesVisible == 1 ? 0 : 1;
        app.Prefs_Save();
        Local_File_Refresh(target);
        return;
    case ContextCommand::Refresh:
        Local_File_Refresh(target);
        return;
    default:
        return;
    }
}
