// Menu enabling, the analysis of a list's selection and the focused list.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::Interface_AnalyseFileSelection(tw::ListBox*)
{
}

void Dlg_Main::Interface_SetFocusedControl(QObject* control)
{
    FocusedControl = control;
}

void Dlg_Main::Interface_EnableMenuItems()
{
}
