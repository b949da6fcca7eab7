// The server list's connection picture in the status bar.

#include "mainwindow/layout/dlg_main.h"

#include "startup/resources/resource_accessors.h"

void Dlg_Main::Interface_UpdatePlugStatus(bool plugged)
{
    CV_ConnectionStatus()->SetBackdrop(*(plugged ? Icon_Plugged() : Icon_Unplugged()));
}
