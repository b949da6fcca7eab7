/*
 * Registers each action of the included list under its own name, calling its _Action method.
 */
#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::AddMenuHandlers()
{
#define X(name) MenuHandlers.Add(QStringLiteral(#name), [this] { return name##_Action(); });
#include "mainwindow/layout/dlg_main_menu_actions.inc"
#undef X
}
