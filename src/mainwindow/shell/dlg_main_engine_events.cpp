// The engine events of the window's connections.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::FTP_Handler_DataTransferProgress(FTP_InterfaceHandler*, const QString&, qint64, qint64, const QString&, qint64, qint64, qint64)
{
}
