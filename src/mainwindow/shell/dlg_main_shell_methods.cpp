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

void Dlg_Main::Interface_SaveState()
{
}

void Dlg_Main::Interface_RestoreState()
{
}
