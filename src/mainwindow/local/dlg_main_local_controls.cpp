// The local browser: its control events.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::NavBar_Local_Open(cNavBar* sender)
{
    NavBar_Open(sender);
}

// Cell text is painted by the remote list's handler, so a change there shows in both lists.
bool Dlg_Main::LB_Files_Local_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x,
                                            qint64 y)
{
    return LB_Files_PaintCellText(sender, g, row, column, x, y);
}

// Unlike the text, the background comes from the LB_Paths handler, not from that of LB_Files.
bool Dlg_Main::LB_Files_Local_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column)
{
    return LB_Paths_PaintCellBackground(sender, g, row, column);
}

void Dlg_Main::LB_Files_Local_Opening(tw::ListBox* sender)
{
    LB_Files_Opening(sender);
}

void Dlg_Main::LB_Files_Local_MouseMove(tw::ListBox*, qint64, qint64)
{
}

void Dlg_Main::LB_Files_Local_MouseEnter(tw::ListBox*)
{
}

void Dlg_Main::LB_Files_Local_FocusReceived(tw::ListBox* sender)
{
    Interface_SetFocusedControl(sender);
}

// Nothing is undone here: the control recorded by LB_Files_Local_FocusReceived is left as it is
// when the focus goes elsewhere.
void Dlg_Main::LB_Files_Local_FocusLost(tw::ListBox*)
{
}

void Dlg_Main::LB_Files_Local_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    LB_Files_CellFocusReceived(sender, row, column);
}
