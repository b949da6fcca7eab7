// The window's own events: opening, activation, moving and closing.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::Event_Opening()
{
}

void Dlg_Main::Event_Activated()
{
}

void Dlg_Main::Event_Deactivated()
{
}

void Dlg_Main::Event_Closing()
{
}

void Dlg_Main::Event_MenuBarSelected()
{
    Interface_EnableMenuItems();
}

void Dlg_Main::Event_Moved()
{
}

bool Dlg_Main::Event_CancelClosing(bool)
{
    return false;
}
