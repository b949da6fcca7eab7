// The main window as the owner of its find window.

#include "mainwindow/layout/dlg_main.h"

#include "editor/textfield/dlg_find_replace.h"

bool Dlg_Main::FindWindowVisible() const
{
    return Status_FindWindowVisible;
}

void Dlg_Main::SetFindWindowVisible(bool visible)
{
    Status_FindWindowVisible = visible;
}

Dlg_FindReplace* Dlg_Main::FindWindow() const
{
    return DlgFind.data();
}

void Dlg_Main::SetFindWindow(Dlg_FindReplace* window)
{
    DlgFind = window;
}
