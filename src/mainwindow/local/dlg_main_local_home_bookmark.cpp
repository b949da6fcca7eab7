// The home-folder bookmark of a sandboxed run. This build never runs
// sandboxed, so there is nothing to ask for and nothing to keep.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::Local_Directory_SetHomeFolderBookMark(const QString&)
{
}
