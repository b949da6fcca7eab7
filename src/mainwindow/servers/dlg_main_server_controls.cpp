// The server list and the settings page: their control events.

#include "mainwindow/layout/dlg_main.h"

#include "app/file_types.h"
#include "common/texts/localized_texts.h"

// Sets up the server list and its navigation bars as they open, and hands several other events to
// handlers shared between controls. The settings bar uses the servers bar's handlers, so a change
// to those affects both.
void Dlg_Main::PB_Delete11_Pressed(tw::BevelButton*)
{
    NavBar_History_HeadingButton(&*NavBar_History());
}

void Dlg_Main::LB_Servers_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, Multilingua::kServer());
    sender->SetHeading(1, GenericStrings::kPath());
    sender->SetHeading(2, Multilingua::kLastConnection());
    // Lets files be dropped on the list; LB_Servers_DropObject starts their upload.
    sender->AcceptFileDrop(FileTypeSet_All());
}

bool Dlg_Main::LB_Servers_ConstructContextualMenu(tw::ListBox*, tw::MenuItem&, qint64, qint64)
{
    return false;
}

bool Dlg_Main::LB_Servers_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column)
{
    return LB_Paths_PaintCellBackground(sender, g, row, column);
}

void Dlg_Main::LB_Servers_FocusReceived(tw::ListBox* sender)
{
    Interface_SetFocusedControl(sender);
}

void Dlg_Main::LB_Servers_FocusLost(tw::ListBox*)
{
}

// Touches nothing but sender, because NavBar_Settings_Open passes its own bar through here.
void Dlg_Main::NavBar_Servers_Open(cNavBar* sender)
{
    sender->ShowHeadingButton(true, Multilingua::kNewServerBtn());
    sender->ShowActionButton(true);
    sender->ShowBackForwardButtons(false);
    sender->ShowNavigationBar(false);
    sender->Move(0, 8);
    sender->EnableHeadingButton(true);
}

void Dlg_Main::NavBar_Settings_HeadingButton(cNavBar* sender)
{
    NavBar_Servers_HeadingButton(sender);
}

void Dlg_Main::NavBar_Settings_Open(cNavBar* sender)
{
    NavBar_Servers_Open(sender);
}
