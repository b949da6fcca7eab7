// The pop-up menus of the lists and the bars.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::Interface_CM_Servers(bool)
{
}

void Dlg_Main::Interface_CM_Files(bool)
{
}

void Dlg_Main::Interface_CM_Favorites(bool)
{
}

void Dlg_Main::Interface_CM_Server(bool)
{
}

void Dlg_Main::Interface_CM_Files_Local(bool)
{
}

void Dlg_Main::Interface_CM_Favorites_Local(bool)
{
}

void Dlg_Main::Interface_CM_History(bool)
{
}

void Dlg_Main::Interface_CM_Home_Local(bool)
{
}
