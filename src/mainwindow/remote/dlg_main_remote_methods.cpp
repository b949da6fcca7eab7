// The remote browser: the window's methods.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::File_Delete(bool)
{
}

void Dlg_Main::File_SetPermissions(const QString&, bool, const QString&, bool, const QString&)
{
}

void Dlg_Main::File_Rename(const QString&, const QString&, qint64, const FTP_Window&)
{
}

void Dlg_Main::File_GetInfo()
{
}

void Dlg_Main::File_Download(const tw::FolderItem&, bool, bool)
{
}

void Dlg_Main::File_Edit(bool)
{
}

void Dlg_Main::File_SelectAndUpload()
{
}

void Dlg_Main::File_SetOwnerAndGroup(const QString&, bool, const QString&, bool, const QString&)
{
}

void Dlg_Main::File_Duplicate()
{
}

void Dlg_Main::File_Move(const QString&)
{
}

void Dlg_Main::File_DownloadAs()
{
}

void Dlg_Main::File_DownloadDraggedItems(const tw::FolderItem&)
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

void Dlg_Main::File_MoveDraggedItems(const QString&)
{
}

void Dlg_Main::File_CopyURL()
{
}

QString Dlg_Main::File_GetURLs()
{
    return {};
}

QString Dlg_Main::File_GetURL(qint64)
{
    return {};
}

void Dlg_Main::File_OpenInBrowser()
{
}
