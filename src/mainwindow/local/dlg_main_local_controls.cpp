// The local browser: its control events.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::NavBar_Local_Action(cNavBar*, qint64, const QString&, const QString&, const QVariant&, bool)
{
}

void Dlg_Main::NavBar_Local_Home(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_Back(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_Forward(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_ActionMenu(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_HeadingButton(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_HomeMenu(cNavBar*)
{
}

void Dlg_Main::NavBar_Local_Open(cNavBar* sender)
{
    NavBar_Open(sender);
}

bool Dlg_Main::LB_Files_Local_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                            qint64 y)
{
    return LB_Files_PaintCellText(sender, g, row, column, x, y);
}

bool Dlg_Main::LB_Files_Local_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column)
{
    return LB_Paths_PaintCellBackground(sender, g, row, column);
}

void Dlg_Main::LB_Files_Local_Opening(tw::ListBox* sender)
{
    LB_Files_Opening(sender);
}

void Dlg_Main::LB_Files_Local_SelectionChanged(tw::ListBox*)
{
}

void Dlg_Main::LB_Files_Local_MouseMove(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Files_Local_MouseEnter(tw::ListBox*)
{
}

bool Dlg_Main::LB_Files_Local_MenuHandler_Copy(cListBox*)
{
    return false;
}

bool Dlg_Main::LB_Files_Local_RowComparison(tw::ListBox*, qint64, qint64, qint64, int&)
{
    return false;
}

void Dlg_Main::LB_Files_Local_DoublePressed(tw::ListBox*)
{
}

bool Dlg_Main::LB_Files_Local_DragRow(tw::ListBox*, tw::DragItem&, qint64)
{
    return false;
}

bool Dlg_Main::LB_Files_Local_MouseDown(tw::ListBox*, qint64, qint64)
{
    return false;
}

bool Dlg_Main::LB_Files_Local_DragOver(tw::ListBox*, qint64, qint64, tw::DragItem&, qint64)
{
    return false;
}

void Dlg_Main::LB_Files_Local_DropObject(tw::ListBox*, tw::DragItem&, qint64)
{
}

bool Dlg_Main::LB_Files_Local_KeyDown(tw::ListBox*, QChar)
{
    return false;
}

void Dlg_Main::LB_Files_Local_CellFocusLost(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Files_Local_FocusReceived(tw::ListBox* sender)
{
    Interface_SetFocusedControl(sender);
}

void Dlg_Main::LB_Files_Local_FocusLost(tw::ListBox*)
{
}

bool Dlg_Main::LB_Files_Local_CellKeyDown(tw::ListBox*, qint64, qint64, QChar)
{
    return false;
}

void Dlg_Main::LB_Files_Local_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    LB_Files_CellFocusReceived(sender, row, column);
}

void Dlg_Main::LB_Files_Local_RowExpanded(tw::ListBox*, qint64)
{
}
