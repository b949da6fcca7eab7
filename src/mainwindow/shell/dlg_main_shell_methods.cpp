// Start-up, saved state, the status line and the busy state.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::Interface_ShowProgressBar(bool)
{
}

void Dlg_Main::Interface_UpdateStatus(const QString&, bool)
{
}

void Dlg_Main::Interface_Init()
{
}

void Dlg_Main::Interface_PlayTaskCompleteSound()
{
}

void Dlg_Main::Interface_ProcessInitiated(FTP_InterfaceHandler*, bool, qint64)
{
}

void Dlg_Main::Interface_ProcessComplete(FTP_InterfaceHandler*, const QString&, bool)
{
}
FTP_CommandSocket* Dlg_Main::FTP_SenderConnection(FTP_InterfaceHandler* handler)
{
    const qint64 i = FTP_SenderIndex(handler);
    return i < 0 ? nullptr : FTP_Command.at(i).get();
}
void Dlg_Main::Interface_FlushProgress() {}
qint64 Dlg_Main::Interface_Ticks() { return 0; }

void Dlg_Main::Interface_SaveState()
{
}

void Dlg_Main::Interface_RestoreState()
{
}
