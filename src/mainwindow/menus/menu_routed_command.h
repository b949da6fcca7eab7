/*
 * Hands a menu command to the remote or the local side: the window's route is asked once, and one
 * of the two callables passed in is run, or neither. menuRouted_OnSelection also wants a selected
 * row in the routed list, while menuRouted_Run suits commands that need none.
 */
#pragma once

#include "mainwindow/layout/dlg_main.h"
#include "mainwindow/menus/menu_command_route.h"

// Runs the routed side's command when that side's list has a selected row.
template <class Remote, class Local>
void menuRouted_OnSelection(Dlg_Main& window, Remote remote, Local local)
{
    switch (window.Interface_CommandRoute()) {
    case MenuCommandRoute::Remote:
        if (window.LB_Files()->ListIndex() != -1)
            remote();
        return;
    case MenuCommandRoute::Local:
        if (window.LB_Files_Local()->ListIndex() != -1)
            local();
        return;
    case MenuCommandRoute::Nothing:
        return;
    }
}

// Runs the routed side's command.
template <class Remote, class Local>
void menuRouted_Run(Dlg_Main& window, Remote remote, Local local)
{
    switch (window.Interface_CommandRoute()) {
    case MenuCommandRoute::Remote:
        remote();
        return;
    case MenuCommandRoute::Local:
        local();
        return;
    case MenuCommandRoute::Nothing:
        return;
    }
}
