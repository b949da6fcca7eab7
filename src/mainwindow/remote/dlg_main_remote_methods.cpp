// The remote browser: the window's methods.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::File_GetInfo()
{
}

void Dlg_Main::File_SelectAndUpload()
{
}

void Dlg_Main::File_SelectUploadAndQuit()
{
}

void Dlg_Main::File_UploadSelected()
{
}

void Dlg_Main::File_Upload()
{
}
