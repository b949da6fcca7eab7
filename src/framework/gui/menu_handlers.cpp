/*
 * Binds handlers to item names in a hash: adding a name again replaces its handler, and an unknown
 * name finds nullptr.
 */
#include "framework/gui/menu_handlers.h"

namespace tw {

void MenuHandlerTable::Add(const QString& itemName, MenuHandler handler)
{
    handlers_.insert(itemName, std::move(handler));
}

void MenuHandlerTable::Remove(const QString& itemName)
{
    handlers_.remove(itemName);
}

const MenuHandler* MenuHandlerTable::Find(QStringView itemName) const
{
    const auto it = handlers_.constFind(itemName.toString());
    // Points into the table, so use it before the next Add or Remove.
    return it == handlers_.constEnd() ? nullptr : &it.value();
}

} // namespace tw
