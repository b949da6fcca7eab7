/*
 * Chooses the side from its two arguments alone; a remote list focused off its page gives Nothing.
 */
#include "mainwindow/menus/menu_command_route.h"

MenuCommandRoute MenuCommand_Route(MenuPage page, FocusedList focus)
{
    if (focus == FocusedList::FilesLocal)
        return MenuCommandRoute::Local;
    if (page == MenuPage::Remote && focus == FocusedList::Files)
        return MenuCommandRoute::Remote;
    return MenuCommandRoute::Nothing;
}
