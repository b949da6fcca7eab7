// The remote path bar's favourites menu.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/favorites_order.h"
#include "mainwindow/contextmenus/context_menu_popup.h"
#include "mainwindow/servers/server_list_rows.h"

void Dlg_Main::Interface_CM_Favorites(bool atButton)
{
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Remote);
    FTP_ServerPtr record = ContextMenu_ConnectedRecord(*this);
    if (!record)
        return;
    // With other windows open the server row may hold a record that one of
    // them saved favourites into: the row of the connected account, never the
    // selected one, whose favourites the next save would write into this
    // account's line.
    if (App().MainWindowCount >= 2 && !record->UniqueID.isEmpty()) {
        const tw::Ref<tw::ListBox> servers = LB_Servers();
        for (int row = 0; row < servers->RowCount(); ++row) {
            const FTP_ServerPtr rowRecord = ServerList_ServerAt(*servers, row);
            if (rowRecord && rowRecord->UniqueID == record->UniqueID) {
                FTPServer[FTPServerID] = rowRecord;
                record = rowRecord;
                break;
            }
        }
    }
    ContextMenu_SortFavorites(record->Paths);

    FavoritesMenuState state;
    state.currentPath = CurrentPath;
    state.homeDirectory = Status_HomeDirectory;
    state.removedFromPath = Status_RemovedFromPath;
    state.paths = record->Paths;
    state.idle = Status_Idle;
    const std::optional<ContextMenuEntry> chosen = ContextMenu_Choose(ContextMenu_Favorites(state), atButton, snapshot);
    if (!chosen)
        return;
    if (chosen->command == ContextCommand::AddToFavorites)
        Navigation_AddToFavorites();
    else if (chosen->command == ContextCommand::OpenFolder)
        // The busy state shows, so no second task starts while the folder changes.
        FTP_ChangeDirectory(chosen->target, false);
}
