// The progress of a file transfer, in the status bar or in a server row.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::FTP_Handler_DataTransferProgress(FTP_InterfaceHandler*, const QString&, qint64, qint64, const QString&,
                                                qint64, qint64, qint64)
{
}

void Dlg_Main::Interface_FlushProgress()
{
}
