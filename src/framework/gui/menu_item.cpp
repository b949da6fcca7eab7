/*
 * Builds a menu tree in which each item is itself the QAction that Qt shows. A triggered item goes
 * to Router().Choose, and a submenu about to open calls Router().Refresh first. text_, shortcut_
 * and checked_ hold the program's own values, from which the displayed text and mark are set.
 * Changes of children or shortcut climb the parent chain to a MenuBarModel; an item outside a
 * model signals nothing.
 */
#include "framework/gui/menu_item.h"

#include "framework/core/exceptions.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/picture.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/shortcut_notation.h"

#include <QMenu>

namespace tw {

MenuItem::MenuItem(const QString& name, const QString& text)
{
    setObjectName(name);
    SetText(text);
    // Qt toggles a checkable action before triggered; the mark is set back
    // first, so handlers see and set the program's own state.
    connect(this, &QAction::triggered, this, [this] { QAction::setChecked(checked_); });
    // Connected second: Qt calls slots in the order of connection, so the mark is back before
    // Choose runs.
    connect(this, &QAction::triggered, this, [this] {
        AtQtBoundary(this, [this] { Router().Choose(*this); });
    });
}

MenuItem::~MenuItem()
{
    // The submenu was made without a parent, so it is deleted here; the child items go with their
    // QObject parent, this item.
    delete submenu_.data();
}

void MenuItem::SetText(const QString& text)
{
    text_ = text;
    setSeparator(IsSeparator());
    refreshDisplayText();
}

void MenuItem::SetShortcut(const QString& notation)
{
    shortcut_ = notation;
    keys_ = Shortcut_Keys(notation);
    refreshDisplayText();
    structureChanged();
}

void MenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // An item becomes checkable with its first mark and stays so when the mark is taken away.
    if (checked)
        setCheckable(true);
    QAction::setChecked(checked);
}

void MenuItem::refreshDisplayText()
{
    // A separator shows no text: the styles would draw it as a heading.
    if (IsSeparator()) {
        setText(QString());
        return;
    }
    QString shown = text_;
    // Qt takes a single & for a mnemonic mark; doubled, it shows as itself: "Cut & Paste" becomes
    // "Cut && Paste".
    shown.replace(u'&', QStringLiteral("&&"));
    const QString key = Shortcut_DisplayText(shortcut_);
    // Qt menus draw what follows a tab in the shortcut column.
    if (!key.isEmpty())
        shown += u'\t' + key;
    setText(shown);
}

QMenu* MenuItem::ensureSubmenu()
{
    // Made with the first child, so an item that never had one has no menu.
    if (!submenu_) {
        submenu_ = new QMenu;
        submenu_->setTitle(text());
        connect(submenu_.data(), &QMenu::aboutToShow, this, [this] {
            AtQtBoundary(this, [] { Router().Refresh(); });
        });
        setMenu(submenu_.data());
    }
    return submenu_.data();
}

void MenuItem::Append(MenuItem* child)
{
    Insert(children_.size(), child);
}

void MenuItem::Insert(int index, MenuItem* child)
{
    if (!child)
        throw NilObjectException(QStringLiteral("nil menu item"));
    if (index < 0 || index > children_.size())
        throw OutOfBoundsException(QStringLiteral("menu position %1").arg(index));
    QMenu* menu = ensureSubmenu();
    child->setParent(this);
    // At the end there is no action to insert before, and insertAction with nullptr appends. This
    // keeps the menu in the order of children_.
    QAction* before = index < children_.size() ? children_[index] : nullptr;
    menu->insertAction(before, child);
    children_.insert(index, child);
    structureChanged();
}

void MenuItem::SetIcon(const Picture& picture)
{
    setIcon(picture.ToIcon());
}

// Takes the child out of the list and the submenu but leaves it alive with its parent unchanged:
// Remove then deletes it, Close does so later.
bool MenuItem::detach(MenuItem* child)
{
    if (!children_.removeOne(child))
        return false;
    if (submenu_)
        submenu_->removeAction(child);
    structureChanged();
    return true;
}

void MenuItem::Remove(MenuItem* child)
{
    if (detach(child))
        delete child;
}

void MenuItem::Close()
{
    setVisible(false);
    if (MenuItem* parentItem = ParentItem()) {
        parentItem->detach(this);
        setParent(nullptr);
    }
    // Deferred to the event loop, so an item can close itself from its own handler while Qt is
    // still delivering triggered.
    deleteLater();
}

MenuItem* MenuItem::Child(int index) const
{
    if (index < 0 || index >= children_.size())
        throw OutOfBoundsException(QStringLiteral("menu child %1").arg(index));
    return children_[index];
}

MenuItem* MenuItem::Child(QStringView name) const
{
    for (MenuItem* c : children_) {
        if (c->Name() == name)
            return c;
    }
    return nullptr;
}

MenuItem* MenuItem::Find(QStringView name)
{
    if (Name() == name)
        return this;
    for (MenuItem* c : children_) {
        if (MenuItem* found = c->Find(name))
            return found;
    }
    return nullptr;
}

MenuItem* MenuItem::ParentItem() const
{
    return qobject_cast<MenuItem*>(parent());
}

void MenuItem::structureChanged()
{
    // Children have the item as parent, not its QMenu, so the climb goes from item to item up to
    // the model.
    for (QObject* p = parent(); p; p = p->parent()) {
        if (auto* model = qobject_cast<MenuBarModel*>(p)) {
            emit model->Changed();
            return;
        }
    }
}

} // namespace tw
