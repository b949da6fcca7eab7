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

void Dlg_Main::FTP_ChangeDirectory(const QString&, bool)
{
}

void Dlg_Main::Interface_UpdateLog(const QString&, const QString&, bool)
{
}

void Dlg_Main::Log_Connection(const QString&, qint64)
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
