// The server list, the settings page and the connection: the window's methods.

#include "mainwindow/layout/dlg_main.h"

#include "startup/resources/resource_accessors.h"

void Dlg_Main::FTP_Connect(qint64, const QString&)
{
}

void Dlg_Main::FTP_Disconnect(bool)
{
}

void Dlg_Main::Interface_UpdatePlugStatus(bool plugged)
{
    CV_ConnectionStatus()->SetBackdrop(*(plugged ? Icon_Plugged() : Icon_Unplugged()));
}

FTP_ServerPtr Dlg_Main::FTP_GetServer()
{
    return {};
}

void Dlg_Main::FTP_ChangeDirectory(const QString&, bool)
{
}

void Dlg_Main::Server_LoadList()
{
}

void Dlg_Main::Interface_UpdateLog(const QString&, const QString&, bool)
{
}

void Dlg_Main::Server_New()
{
}

void Dlg_Main::Log_Connection(const QString&, qint64)
{
}

void Dlg_Main::Server_AddToList(const FTP_ServerPtr&)
{
}

void Dlg_Main::Server_SaveList()
{
}

void Dlg_Main::Server_Edit(qint64)
{
}

void Dlg_Main::Server_Delete(qint64)
{
}

void Dlg_Main::Server_Populate(const FTP_ServerPtr&)
{
}

void Dlg_Main::Server_Update(const FTP_ServerPtr&, qint64)
{
}

QString Dlg_Main::Server_Serialize(const FTP_ServerPtr&)
{
    return {};
}

FTP_ServerPtr Dlg_Main::Server_Deserialize(const QString&)
{
    return {};
}

void Dlg_Main::Server_Duplicate(qint64)
{
}

void Dlg_Main::Server_Rename(qint64)
{
}

void Dlg_Main::Server_ShowPathList(qint64, tw::MenuItem*)
{
}

void Dlg_Main::Interface_PathList_ListButtonAction(qint64, qint64, qint64)
{
}

void Dlg_Main::Interface_PathList_UpdateListButton(qint64, qint64, qint64)
{
}

void Dlg_Main::Interface_PathList_AddRow(qint64, const QString&)
{
}

void Dlg_Main::Interface_PathList_RemoveRow(qint64)
{
}

QString Dlg_Main::Interface_PathList_Serialize()
{
    return {};
}

void Dlg_Main::Server_UpdateDate(const FTP_ServerPtr&, qint64)
{
}

void Dlg_Main::Interface_ResetSettingsPanel()
{
}

void Dlg_Main::FTP_SendCommand()
{
}

void Dlg_Main::FTP_AbortProcess(bool)
{
}

void Dlg_Main::FTPS_Connect()
{
}

void Dlg_Main::Server_Connect()
{
}
