// The Item menu's commands, on the remote or the local list by the routing rule.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dlg_new_file.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/menus/menu_routed_command.h"

// New needs no selected row, so it goes through menuRouted_Run; the commands below that act on
// existing rows use menuRouted_OnSelection.
bool Dlg_Main::ItemNewMenu_Action()
{
    menuRouted_Run(
        *this,
        [this] {
            // The name comes back empty when it was left blank, and also when the page or the
            // connection changed while the prompt was open. Past this test the connection used
            // below is the one the prompt started with.
            const QString name = Interface_AskRemoteName(Dlg_NewFile_Instance());
            if (name.isEmpty())
                return;
            Interface_UpdateStatus(kStatus::kStatus_CreatingNewFile(), false);
            Status_CurrentProcess = 10;
            FTP_CurrentConnection()->NewFile(name);
        },
        [this] { Local_File_NewFile(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::ItemRenameMenu_Action()
{
    // Only the first selected row is edited; the list's cell handlers rename.
    const auto editFirst = [](tw::ListBox& list) { list.EditCellAt(list.ListIndex(), 0); };
    // menuRouted_OnSelection calls these only when ListIndex() is not -1, so EditCellAt gets a
    // real row.
    menuRouted_OnSelection(
        *this, [&] { editFirst(*LB_Files()); }, [&] { editFirst(*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::ItemDuplicateMenu_Action()
{
    menuRouted_OnSelection(
        *this, [this] { File_Duplicate(); }, [this] { Local_File_Duplicate(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::ItemDeleteMenu_Action()
{
    menuRouted_OnSelection(
        *this, [this] { File_Delete(true); }, [this] { Local_File_Delete(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::ItemEditMenu_Action()
{
    menuRouted_OnSelection(
        *this, [this] { File_Edit(false); }, [this] { Local_File_Edit(&*LB_Files_Local()); });
    return true;
}

bool Dlg_Main::ItemGetInfoMenu_Action()
{
    // Not routed by focus: the enabling rules switch this item on only for a selected remote row.
    File_GetInfo();
    return true;
}
