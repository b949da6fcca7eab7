// The File, Edit and Transfer commands the window answers itself.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "editor/textfield/select_menu_actions.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"

namespace {

// The one mark of the three transfer modes, set in the order Automatic, Text, Binary.
void menuActions_MarkMode(Dlg_Main& window, tw::MenuItem* chosen)
{
    for (tw::MenuItem* item : {window.TransferModeAutomaticMenu().get(), window.TransferModeTextMenu().get(),
                               window.TransferModeBinaryMenu().get()})
        tw::Ref<tw::MenuItem>(item)->SetChecked(item == chosen);
}

} // namespace

bool Dlg_Main::EditCopy_Action()
{
    // Copy is the focused list's, never the window's.
    return false;
}

bool Dlg_Main::FileClose_Action()
{
    Close();
    return true;
}

bool Dlg_Main::EditSelectAllMenu_Action()
{
    tw::ListBox* list = qobject_cast<tw::ListBox*>(FocusedControl.get());
    // The lists' selection handlers leave the enabling to the one pass below.
    if (list)
        isControlLocked = true;
    ::EditSelectAllMenu_Action(*this);
    isControlLocked = false;
    const tw::Ref<cListBox> remote = LB_Files();
    if (App().Prefs_ShowParentFolderLinkInList == 1 && remote->RowCount() > 0)
        remote->SetSelected(0, false);
    if (list) {
        Interface_AnalyseFileSelection(list);
        tw::Router().RequestRefresh();
    }
    return true;
}

bool Dlg_Main::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

bool Dlg_Main::Untitled_Action()
{
    return true;
}

bool Dlg_Main::TransferUploadMenu_Action()
{
    File_Upload();
    return true;
}

bool Dlg_Main::TransferDownloadMenu_Action()
{
    Interface_AnalyseFileSelection(&*LB_Files());
    Interface_UpdateStatus(GenericStatus::kStatus_DownloadingUndefined(), false);
    if (Status_SelectedFilesCount == 1)
        File_DownloadAs();
    else
        File_Download(tw::FolderItem(), false, false);
    return true;
}

bool Dlg_Main::TransferModeAutomaticMenu_Action()
{
    menuActions_MarkMode(*this, TransferModeAutomaticMenu().get());
    return true;
}

bool Dlg_Main::TransferModeTextMenu_Action()
{
    menuActions_MarkMode(*this, TransferModeTextMenu().get());
    return true;
}

bool Dlg_Main::TransferModeBinaryMenu_Action()
{
    menuActions_MarkMode(*this, TransferModeBinaryMenu().get());
    return true;
}

bool Dlg_Main::TransferAbortMenu_Action()
{
    FTP_AbortProcess(true);
    return true;
}
