// The Server menu's commands.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/menu_item.h"
#include "mainwindow/menus/menu_enabling.h"
#include "mainwindow/servers/log/dlg_log.h"

bool Dlg_Main::ServerConnectMenu_Action()
{
    // The enabling rules wrote the item's text for this window.
    const QString text = ServerConnectMenu()->Text();
    // Compared with the same localized texts that Interface_ApplyMenuEnabling writes. A text that
    // is neither of them starts nothing.
    if (text == GenericMenus::kConnectMenu())
        FTP_Connect(0, QString());
    else if (text == GenericMenus::kDisconnectMenu())
        FTP_Disconnect(true);
    return true;
}

bool Dlg_Main::ServerNewMenu_Action()
{
    Server_New();
    return true;
}

bool Dlg_Main::ServerSettingsMenu_Action()
{
    // A row of -1 means no server is selected; the command then does nothing and still returns
    // true. The three commands below follow the same rule.
    if (const int row = LB_Servers()->ListIndex(); row != -1)
        Server_Edit(row);
    return true;
}

bool Dlg_Main::ServerDeleteMenu_Action()
{
    if (const int row = LB_Servers()->ListIndex(); row != -1)
        Server_Delete(row);
    return true;
}

bool Dlg_Main::ServerDuplicateMenu_Action()
{
    if (const int row = LB_Servers()->ListIndex(); row != -1)
        Server_Duplicate(row);
    return true;
}

bool Dlg_Main::ServerRenameMenu_Action()
{
    if (const int row = LB_Servers()->ListIndex(); row != -1)
        Server_Rename(row);
    return true;
}

bool Dlg_Main::ServerSendFTPCommandMenu_Action()
{
    FTP_SendCommand();
    return true;
}

bool Dlg_Main::ServerConnectionLogMenu_Action()
{
    // Set on every call, also when an existing log window is shown again.
    App().ParentWindow = this;
    // A log window that really closed is made again; a hidden one is shown.
    if (!Status_Window_Log || !Dialog_Log)
        Dialog_Log = new Dlg_Log;
    Dialog_Log->Interface_RestoreState();
    Dialog_Log->Show();
    return true;
}

bool Dlg_Main::ServerShowInvisibleFiles_Action()
{
    tw::MenuItem& mark = *ServerShowInvisibleFiles();
    const bool visible = !mark.Checked();
    mark.SetChecked(visible);
    // Away from the remote page only the mark flips. The next enabling run on that page writes the
    // mark again from Status_ShowInvisibleFiles.
    if (Interface_Page() != MenuPage::Remote)
        return true;
    // The window's flag and the server's entry are both set, and the list saved, before the
    // current path is requested again, so that request already finds the new value. FTPServerID
    // must name an existing entry here.
    Status_ShowInvisibleFiles = visible;
    FTPServer.at(FTPServerID)->SetHiddenFilesVisibility(visible);
    Server_SaveList();
    FTP_ChangeDirectory(CurrentPath, false);
    return true;
}
