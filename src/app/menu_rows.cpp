/*
 * Turns a table of rows into one menu, making an item of the wanted kind for each row and hanging
 * it under its parent. Only the names of the current menu and submenu are carried from row to row.
 */
#include "app/menu_rows.h"

#include "app/menu_item_kinds.h"

#include "framework/core/exceptions.h"

#include <memory>

namespace menu_rows {

namespace {

tw::MenuItem* newItem(Kind kind, const QString& name)
{
    switch (kind) {
    case Kind::Application:
        return new ApplicationMenuItem(name);
    case Kind::Quit:
        return new QuitMenuItem(name);
    case Kind::Recent:
        return new cRecentMenuItem(name);
    case Kind::Window:
        return new cWindowMenuItem(name);
    case Kind::Plain:
        break;
    }
    return new tw::MenuItem(name);
}

// Turns a failed lookup into an exception that names the missing parent.
tw::MenuItem& existing(tw::MenuItem* item, QStringView name)
{
    if (!item)
        throw tw::NilObjectException(QStringLiteral("no menu ") + name.toString());
    return *item;
}

} // namespace

void buildMenu(tw::MenuBarModel& bar, std::initializer_list<MenuRow> rows)
{
    QString menuName;
    QString submenuName;
    for (const MenuRow& row : rows) {
        // The pointer owns the item until Append is reached. The parent is looked up before
        // release() runs, so an item whose parent is missing is still freed.
        auto item = std::unique_ptr<tw::MenuItem>(newItem(row.kind, QString::fromUtf16(row.name)));
        item->AutoEnabled = row.autoEnabled;
        item->SetText(row.text ? (*row.text)() : QStringLiteral("-"));
        item->SetVisible(true);
        // Menus, submenus and separators get no shortcut, whatever their row says.
        if (row.text && row.level != Level::Submenu && row.level != Level::Top)
            item->SetShortcut(QString::fromUtf16(row.shortcut));
        switch (row.level) {
        case Level::Top:
            menuName = item->Name();
            bar.Append(item.release());
            break;
        case Level::Item:
        case Level::Submenu:
            // The submenu is itself an item of the menu; its name is kept so that the entry rows
            // after it find it.
            if (row.level == Level::Submenu)
                submenuName = item->Name();
            existing(bar.Child(menuName), menuName).Append(item.release());
            break;
        case Level::Entry: {
            tw::MenuItem& menu = existing(bar.Child(menuName), menuName);
            existing(menu.Child(submenuName), submenuName).Append(item.release());
            break;
        }
        }
    }
}

} // namespace menu_rows
