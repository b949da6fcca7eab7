// The server list, the settings page and the toolbar: their control events.

#include "mainwindow/layout/dlg_main.h"

#include "app/file_types.h"
#include "common/texts/localized_texts.h"

void Dlg_Main::ToolbarMain_Pressed(tw::Toolbar*, tw::ToolbarItem*)
{
}

void Dlg_Main::ToolbarMain_Opening(tw::Toolbar*)
{
}

void Dlg_Main::ToolbarMain_MenuItemSelected(tw::Toolbar*, tw::ToolbarItem*, tw::MenuItem*)
{
}

void Dlg_Main::PM_Protocol_Opening(tw::PopupMenu*)
{
}

void Dlg_Main::PM_Protocol_SelectionChanged(tw::PopupMenu*, qint64)
{
}

void Dlg_Main::PB_Save_Pressed(tw::BevelButton*)
{
}

void Dlg_Main::PB_Delete11_Pressed(tw::BevelButton*)
{
    NavBar_History_HeadingButton(&*NavBar_History());
}

void Dlg_Main::LB_Paths_Opening(tw::ListBox*)
{
}

void Dlg_Main::LB_Paths_MouseMove(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Paths_MouseExit(tw::ListBox*)
{
}

bool Dlg_Main::LB_Paths_MouseDown(tw::ListBox*, qint64, qint64)
{
    return false;
}

void Dlg_Main::LB_Paths_MouseUp(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Paths_MouseDrag(tw::ListBox* sender, qint64 x, qint64 y)
{
    LB_Paths_MouseMove(sender, x, y);
}

bool Dlg_Main::LB_Paths_PaintCellText(tw::ListBox*, tw::Graphics&, qint64, qint64, qint64, qint64)
{
    return false;
}

void Dlg_Main::LB_Paths_CellFocusLost(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Paths_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    LB_Paths_CellFocusLost(sender, row, column);
}

bool Dlg_Main::LB_Paths_CellKeyDown(tw::ListBox*, qint64, qint64, QChar)
{
    return false;
}

bool Dlg_Main::LB_Paths_CellPressed(tw::ListBox*, qint64, qint64, qint64, qint64)
{
    return false;
}

bool Dlg_Main::LB_Paths_PaintCellBackground(tw::ListBox*, tw::Graphics&, qint64, qint64)
{
    return false;
}

void Dlg_Main::PB_BuyWebSpace_Pressed(tw::BevelButton*)
{
}

void Dlg_Main::LB_Servers_DoublePressed(tw::ListBox*)
{
}

bool Dlg_Main::LB_Servers_PaintCellText(tw::ListBox*, tw::Graphics&, qint64, qint64, qint64, qint64)
{
    return false;
}

void Dlg_Main::LB_Servers_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, Multilingua::kServer());
    sender->SetHeading(1, GenericStrings::kPath());
    sender->SetHeading(2, Multilingua::kLastConnection());
    sender->AcceptFileDrop(FileTypeSet_All());
}

void Dlg_Main::LB_Servers_SelectionChanged(tw::ListBox*)
{
}

bool Dlg_Main::LB_Servers_ConstructContextualMenu(tw::ListBox*, tw::MenuItem&, qint64, qint64)
{
    return false;
}

bool Dlg_Main::LB_Servers_MouseDown(tw::ListBox*, qint64, qint64)
{
    return false;
}

bool Dlg_Main::LB_Servers_KeyDown(tw::ListBox*, QChar)
{
    return false;
}

void Dlg_Main::LB_Servers_CellFocusLost(tw::ListBox*, qint64, qint64)
{
}

bool Dlg_Main::LB_Servers_CellPressed(tw::ListBox*, qint64, qint64, qint64, qint64)
{
    return false;
}

void Dlg_Main::LB_Servers_DropObject(tw::ListBox*, tw::DragItem&, qint64)
{
}

void Dlg_Main::LB_Servers_MouseMove(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Servers_MouseUp(tw::ListBox*, qint64, qint64)
{
}

bool Dlg_Main::LB_Servers_DragOver(tw::ListBox*, qint64, qint64, tw::DragItem&, qint64)
{
    return false;
}

bool Dlg_Main::LB_Servers_RowComparison(tw::ListBox*, qint64, qint64, qint64, int&)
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

void Dlg_Main::NavBar_Servers_HeadingButton(cNavBar*)
{
}

void Dlg_Main::NavBar_Servers_ActionMenu(cNavBar*)
{
}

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

void Dlg_Main::NavBar_Settings_ActionMenu(cNavBar*)
{
}

void Dlg_Main::NavBar_Settings_Open(cNavBar* sender)
{
    NavBar_Servers_Open(sender);
}
