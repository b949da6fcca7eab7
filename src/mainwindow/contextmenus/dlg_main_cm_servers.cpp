// The server list's pop-up menu.

#include "mainwindow/layout/dlg_main.h"

#include "mainwindow/contextmenus/context_menu_popup.h"

// Shows the server list's menu, built for whether a row is selected, and passes the choice to the
// window's connecting and server methods. Connecting and adding a server need no row here; the
// other commands do.
void Dlg_Main::Interface_CM_Servers(bool atButton)
{
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Servers);
    const ContextMenuModel model = ContextMenu_Servers(LB_Servers()->ListIndex() >= 0);
    const std::optional<ContextMenuEntry> chosen = ContextMenu_Choose(model, atButton, snapshot);
    if (!chosen)
        return;
    // Read after the menu has closed, so the commands get the row's present index; it is below 0
    // when none is selected.
    const int row = LB_Servers()->ListIndex();
    switch (chosen->command) {
    case ContextCommand::Connect:
        FTP_Connect(0, QString());
        return;
    case ContextCommand::NewServer:
        Server_New();
        return;
    case ContextCommand::Duplicate:
        if (row >= 0)
            Server_Duplicate(row);
        return;
    case ContextCommand::Rename:
        if (row >= 0)
            Server_Rename(row);
        return;
    case ContextCommand::Settings:
        if (row >= 0)
            Server_Edit(row);
        return;
    case ContextCommand::Delete:
        if (row >= 0)
            Server_Delete(row);
        return;
    default:
        return;
    }
}
