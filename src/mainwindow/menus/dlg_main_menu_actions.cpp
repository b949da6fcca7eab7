// The menu commands the window answers itself.

#include "mainwindow/layout/dlg_main.h"

#include "editor/textfield/select_menu_actions.h"

bool Dlg_Main::EditCopy_Action()
{
    // Copy is the focused list's, never the window's.
    return false;
}

bool Dlg_Main::FileClose_Action()
{
    return false;
}

bool Dlg_Main::ServerConnectMenu_Action()
{
    return false;
}

bool Dlg_Main::ItemGetInfoMenu_Action()
{
    return false;
}

bool Dlg_Main::EditSelectAllMenu_Action()
{
    return false;
}

bool Dlg_Main::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

bool Dlg_Main::ItemEditMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerNewMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerSettingsMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerDeleteMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerDuplicateMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerRenameMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerSendFTPCommandMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferUploadMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferDownloadMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferModeAutomaticMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferModeTextMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferModeBinaryMenu_Action()
{
    return false;
}

bool Dlg_Main::TransferAbortMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryRefreshMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryHomeDirectoryMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryBackMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryForwardMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryAddToFavoritesMenu_Action()
{
    return false;
}

bool Dlg_Main::Untitled_Action()
{
    return true;
}

bool Dlg_Main::ServerConnectionLogMenu_Action()
{
    return false;
}

bool Dlg_Main::ItemDuplicateMenu_Action()
{
    return false;
}

bool Dlg_Main::DirectoryNewMenu_Action()
{
    return false;
}

bool Dlg_Main::ItemNewMenu_Action()
{
    return false;
}

bool Dlg_Main::ItemRenameMenu_Action()
{
    return false;
}

bool Dlg_Main::ItemDeleteMenu_Action()
{
    return false;
}

bool Dlg_Main::ServerShowInvisibleFiles_Action()
{
    return false;
}

bool Dlg_Main::DirectoryCalculateSizeMenu_Action()
{
    return false;
}
