/*
 * Connects the Copy menu item to the handler the owner binds. The same IsBound test decides
 * whether the item is enabled and whether the command counts as handled, so the two agree.
 */
#include "common/c_list_box.h"

#include "framework/gui/menu_router.h"

cListBox::cListBox(QWidget* parent) : tw::ListBox(parent)
{
    MenuHandlers.Add(QStringLiteral("EditCopy"), [this] { return EditCopy_Action(); });
}

bool cListBox::EditCopy_Action()
{
    if (!MenuHandler_Copy.IsBound())
        return false;
    return MenuHandler_Copy(this);
}

void cListBox::EnableMenuItems()
{
    if (MenuHandler_Copy.IsBound())
        tw::Router().EnableItem(u"EditCopy");
}
