#pragma once

#include "mainwindow/menus/menu_enabling.h"

// The side the Item and Directory commands act on.
enum class MenuCommandRoute { Nothing, Remote, Local };

// The remote browser's page routes by the focused file list; the local list,
// once focused, takes the commands on every page.
MenuCommandRoute MenuCommand_Route(MenuPage page, FocusedList focus);
