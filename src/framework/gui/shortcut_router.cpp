/*
 * Keeps two tables by key: items_ lists the menu items in bar order and shortcuts_ holds the
 * QShortcut registered for the key. rebuild fills both, at the start and whenever the model
 * changes. A press meets eventFilter first, which switches the matching shortcut on or off through
 * Resolve and lets the event go on. If Qt then activates the shortcut, firstEnabled picks the item
 * and the menu router chooses it.
 */
#include "framework/gui/shortcut_router.h"

#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/shortcut_notation.h"
#include "framework/gui/window_base.h"
#include "framework/gui/window_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace tw {

namespace {

bool shownInBar(const MenuItem& item)
{
    // An item inside a hidden submenu counts as hidden, so the parents are checked up to the top.
    for (const MenuItem* i = &item; i; i = i->ParentItem()) {
        if (!i->Visible())
            return false;
    }
    return true;
}

} // namespace

ShortcutRouter::ShortcutRouter(WindowBase* window, MenuBarModel* model, bool allItems)
    : QObject(window), window_(window), model_(model), allItems_(allItems)
{
    connect(model, &MenuBarModel::Changed, this, [this] { AtQtBoundary(window_, [this] { rebuild(); }); });
    // Installed on the application because ShortcutOverride is sent to the focused widget, not to
    // the window.
    qApp->installEventFilter(this);
    rebuild();
}

ShortcutRouter::~ShortcutRouter()
{
    qApp->removeEventFilter(this);
}

void ShortcutRouter::rebuild()
{
    items_.clear();
    // model_ becomes null when the model is deleted; items_ then stays empty and the loop below
    // removes every shortcut.
    if (model_) {
        model_->ForEachItem([this](MenuItem& item) {
            for (const QKeyCombination key : item.ShortcutKeys())
                items_[key].append(&item);
        });
    }
    for (auto it = shortcuts_.begin(); it != shortcuts_.end();) {
        if (!items_.contains(it.key())) {
            delete it.value();
            it = shortcuts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        // A shortcut whose key is still in use is kept, enabled state included; only new keys get
        // one.
        if (shortcuts_.contains(it.key()))
            continue;
        const QKeyCombination key = it.key();
        auto* shortcut = new QShortcut(QKeySequence(key), window_);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            AtQtBoundary(window_, [this, key] {
                if (MenuItem* item = firstEnabled(key))
                    Router().Choose(*item);
            });
        });
        shortcuts_.insert(key, shortcut);
    }
}

bool ShortcutRouter::eligible(const MenuItem& item) const
{
    if (allItems_ || WindowCommand_InEveryWindow(item.Name()))
        return true;
    if (window_->MenuHandlers.Has(item.Name()))
        return true;
    for (QWidget* control : window_->Controls()) {
        if (auto* target = dynamic_cast<MenuTarget*>(control); target && target->MenuHandlers.Has(item.Name()))
            return true;
    }
    return false;
}

MenuItem* ShortcutRouter::firstEnabled(QKeyCombination key) const
{
    const auto it = items_.constFind(key);
    if (it == items_.constEnd())
        return nullptr;
    // An item deleted since the last rebuild shows up as a null QPointer, hence the first test.
    // When items share a key, one that is disabled or hidden gives way to the next.
    for (const QPointer<MenuItem>& item : it.value()) {
        if (item && item->Enabled() && shownInBar(*item) && eligible(*item))
            return item;
    }
    return nullptr;
}

MenuItem* ShortcutRouter::Resolve(QKeyCombination key)
{
    Router().Refresh();
    return firstEnabled(key);
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const QKeyCombination key = Shortcut_FromKeyPress(press->key(), press->modifiers());
    // A key without a shortcut ends here, so ordinary typing does not refresh the menus.
    QShortcut* shortcut = shortcuts_.value(key);
    if (!shortcut)
        return false;
    const bool enable = AtQtBoundary(window_, [this, key] { return Resolve(key) != nullptr; });
    shortcut->setEnabled(enable);
    // The event is never swallowed: the focused widget can still claim the key by accepting the
    // override, and Qt does the matching afterwards.
    return false;
}

} // namespace tw
