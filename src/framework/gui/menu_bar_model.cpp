/*
 * Holds the top-level menus and mirrors them into the bars made by CreateBar. The model is
 * registered with Router() for as long as it lives. Find searches the menus in bar order, each to
 * its full depth, so of two items with one name the first wins.
 */
#include "framework/gui/menu_bar_model.h"

#include "framework/gui/menu_router.h"

#include <QMenuBar>

namespace tw {

namespace {

void visitTree(MenuItem& item, const std::function<void(MenuItem&)>& visit)
{
    visit(item);
    for (MenuItem* c : item.Children())
        visitTree(*c, visit);
}

void fillBar(QMenuBar* bar, const QList<MenuItem*>& menus)
{
    bar->clear();
    for (MenuItem* m : menus)
        bar->addAction(m);
}

} // namespace

MenuBarModel::MenuBarModel()
{
    Router().AddModel(this);
}

MenuBarModel::~MenuBarModel()
{
    Router().RemoveModel(this);
}

void MenuBarModel::Append(MenuItem* menu)
{
    if (!menu)
        throw NilObjectException(QStringLiteral("nil menu"));
    // Besides ownership, the parent link is how structureChanged in a nested item finds this
    // model.
    menu->setParent(this);
    menus_.append(menu);
    emit Changed();
}

MenuItem* MenuBarModel::Child(QStringView name) const
{
    for (MenuItem* m : menus_) {
        if (m->Name() == name)
            return m;
    }
    return nullptr;
}

MenuItem* MenuBarModel::Find(QStringView name) const
{
    for (MenuItem* m : menus_) {
        if (MenuItem* found = m->Find(name))
            return found;
    }
    return nullptr;
}

void MenuBarModel::ForEachItem(const std::function<void(MenuItem&)>& visit) const
{
    for (MenuItem* m : menus_)
        visitTree(*m, visit);
}

QMenuBar* MenuBarModel::CreateBar(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    fillBar(bar, menus_);
    // With the bar as context, the connection ends when the bar is destroyed.
    connect(this, &MenuBarModel::Changed, bar, [this, bar] {
        // Changed also comes for shortcuts and nested items, which leave the bar's own actions as
        // they are.
        if (bar->actions().size() != menus_.size())
            fillBar(bar, menus_);
    });
    return bar;
}

} // namespace tw
