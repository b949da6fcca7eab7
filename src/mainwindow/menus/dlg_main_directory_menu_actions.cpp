// The Directory menu's commands, on the remote or the local browser by the routing rule.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dlg_new_directory.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/menus/menu_routed_command.h"

// In this and the commands below, the first function serves the remote browser and the second the
// local one. The true returned does not depend on which of them ran or whether it achieved
// anything.
bool Dlg_Main::DirectoryRefreshMenu_Action()
{
    menuRouted_Run(
        *this,
        [this] {
            Interface_UpdateStatus(kStatus::kStatus_RefreshingDirectory(), false);
            // Refreshing is a change to the folder already shown, the same way Local_File_Refresh
            // works on the local side.
            FTP_ChangeDirectory(CurrentPath, false);
        },
        [this] { Local_File_Refresh(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::DirectoryHomeDirectoryMenu_Action()
{
    menuRouted_Run(
        *this, [this] { FTP_ChangeDirectory(Status_HomeDirectory, true); },
        [this] {
            const Main& app = App();
            // A sandboxed run goes to the home path kept by the window, other runs to the user's
            // home folder.
            const QString home = app.isSandBoxed ? Status_HomePath_Local : app.SpecialFolder_UserHome.NativePath();
            Local_Directory_Change(home, &*LB_Files_Local(), &*NavBar_Local(), NavigationHistory_Local.data());
        });
    return true;
}

bool Dlg_Main::DirectoryBackMenu_Action()
{
    menuRouted_Run(
        *this, [this] { Navigation_back(); },
        [this] { Local_Navigation_back(NavigationHistory_Local.data(), &*LB_Files_Local(), &*NavBar_Local()); });
    return true;
}

bool Dlg_Main::DirectoryForwardMenu_Action()
{
    menuRouted_Run(
        *this, [this] { Navigation_forward(); },
        [this] { Local_Navigation_forward(NavigationHistory_Local.data(), &*LB_Files_Local(), &*NavBar_Local()); });
    return true;
}

bool Dlg_Main::DirectoryAddToFavoritesMenu_Action()
{
    menuRouted_OnSelection(
        *this, [this] { Navigation_AddToFavorites(); },
        [this] { Local_Navigation_AddToFavorites(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::DirectoryNewMenu_Action()
{
    menuRouted_Run(
        *this,
        [this] {
            const QString name = Interface_AskRemoteName(Dlg_NewDirectory_Instance());
            // Without a name the command ends before the status text and the process code change;
            // otherwise the window would look busy with no task behind it.
            if (name.isEmpty())
                return;
            Interface_UpdateStatus(kStatus::kStatus_CreatingNewFolder(), false);
            // Set before the request goes out, so the window already counts as busy when it
            // starts. Under this code Local_ActionAllowed refuses the local action menu and drops
            // unless the window is idle.
            Status_CurrentProcess = 14;
            FTP_CurrentConnection()->CreateDirectory(name);
        },
        [this] { Local_File_NewFolder(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::DirectoryCalculateSizeMenu_Action()
{
    menuRouted_OnSelection(
        *this,
        [this] {
            const tw::Ref<cListBox> list = LB_Files();
            const int row = list->ListIndex();
            const FTP_DirectoryItemPtr item = list->CellTagAs<FTP_DirectoryItemPtr>(row, 0);
            // A file starts no engine task: its status and process code would stay for good.
            const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
            // Stops for a row without an item, for an entry that cannot be a folder and when there
            // is no connection, all before the status is touched.
            if (!item || !FTP_MayBeFolder(*item) || !connection)
                return;
            Interface_UpdateStatus(GenericStatus::kStatus_CalculatingFolderSize(), false);
            // Like code 14, this one leaves navigation in the local browser open.
            Status_CurrentProcess = 15;
            connection->FolderSize(*item, this, row, QString(), QString());
        },
        [this] {
            const tw::Ref<cListBox> list = LB_Files_Local();
            const tw::FolderItem item = list->CellTagAs<tw::FolderItem>(list->ListIndex(), 0);
            // The size is worked out in full before the display call begins, and unlike the remote
            // side no status text or process code is set here.
            Local_File_DisplayFolderSize(&*list, Local_File_DirectorySize(item));
        });
    return true;
}
