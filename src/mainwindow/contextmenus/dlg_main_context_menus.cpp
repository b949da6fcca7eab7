// The small pop-up menus: the settings bar's, the local home tab's and the
// history list's.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "mainwindow/contextmenus/context_menu_popup.h"

void Dlg_Main::Interface_CM_Server(bool atButton)
{
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Window);
    const std::optional<ContextMenuEntry> chosen = ContextMenu_Choose(ContextMenu_Server(), atButton, snapshot);
    if (chosen && chosen->command == ContextCommand::Clear)
        Interface_ResetSettingsPanel();
}

void Dlg_Main::Interface_CM_Home_Local(bool atButton)
{
    const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Window);
    const std::optional<ContextMenuEntry> chosen = ContextMenu_Choose(ContextMenu_HomeLocal(), atButton, snapshot);
    if (chosen && chosen->command == ContextCommand::SelectHome && App().isSandBoxed)
        Local_Directory_SetHomeFolderBookMark(QString());
}

// The history lists nothing a command could act on.
void Dlg_Main::Interface_CM_History(bool)
{
}
