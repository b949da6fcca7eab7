/*
 * Carries a chosen menu item or a bare command name to the first handler that answers true, and
 * works out which items are enabled. Both paths look up the front window and the focused control
 * afresh, from Qt's focus and activation state and from a recency list kept by WindowActivated and
 * WindowGone. Bars must be registered with AddModel before lookups or enabling rules reach their
 * items.
 */
#include "framework/gui/menu_router.h"

#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/text_widget_commands.h"
#include "framework/gui/window_base.h"
#include "framework/gui/window_commands.h"

#include <QApplication>

namespace tw {

namespace {

bool runTable(MenuTarget* target, QStringView name)
{
    // A null target, an unbound name, an empty handler and a handler that returns false all count
    // as unanswered, so the caller tries its next target.
    if (!target)
        return false;
    const MenuHandler* handler = target->MenuHandlers.Find(name);
    return handler && *handler && (*handler)();
}

// Clears the latch however the refresh ends.
struct RefreshScope {
    // Refers to the router's own flag: were it left true after a rule threw, every later Refresh
    // would only set dirty_ and return.
    bool& flag;
    ~RefreshScope() { flag = false; }
};

} // namespace

MenuRouter& Router()
{
    static MenuRouter router;
    return router;
}

void MenuRouter::AddModel(MenuBarModel* model)
{
    if (!models_.contains(model))
        models_.append(model);
}

void MenuRouter::RemoveModel(MenuBarModel* model)
{
    models_.removeAll(model);
    if (windowKeys_ == model)
        windowKeys_ = nullptr;
}

MenuItem* MenuRouter::FindItem(QStringView name) const
{
    for (MenuBarModel* m : models_) {
        if (MenuItem* item = m->Find(name))
            return item;
    }
    return nullptr;
}

void MenuRouter::EnableItem(QStringView name) const
{
    for (MenuBarModel* m : models_) {
        if (MenuItem* item = m->Find(name))
            item->SetEnabled(true);
    }
}

// At most two passes run: a request made during the second only sets dirty_, which the next
// Refresh clears, so a rule that requests a refresh each time cannot loop.
void MenuRouter::Refresh()
{
    if (refreshing_) {
        dirty_ = true;
        return;
    }
    refreshing_ = true;
    RefreshScope scope{refreshing_};
    dirty_ = false;
    runRules();
    if (dirty_) {
        dirty_ = false;
        runRules();
    }
}

void MenuRouter::runRules()
{
    // Start from the defaults, so the rules below only need to enable; an item enabled last time
    // falls back unless a rule enables it again.
    for (MenuBarModel* m : models_)
        m->ForEachItem([](MenuItem& item) { item.SetEnabled(item.HasSubmenu() || item.AutoEnabled); });
    if (application_)
        application_->EnableMenuItems();
    WindowBase* front = FrontWindow();
    if (front)
        front->EnableMenuItems();
    QWidget* control = FocusedControl();
    if (auto* target = dynamic_cast<MenuTarget*>(control))
        target->EnableMenuItems();
    if (front && QApplication::focusWidget() && QApplication::focusWidget()->window() == front) {
        TextWidget_EnableCommands(QApplication::focusWidget(), [this](QStringView name) { EnableItem(name); });
    }
}

bool MenuRouter::Choose(MenuItem& item)
{
    if (item.IsSeparator() || item.HasSubmenu())
        return false;
    // The item's own choice may close it (a recent entry replaced by the new
    // window's reload), so its name is read first.
    const QString name = item.Name();
    // Taken before the item acts, so the command still goes to the window it was chosen in if that
    // action brings another to the front.
    WindowBase* front = FrontWindow();
    WindowDispatch hold(front);
    if (item.Event_MenuItemSelected())
        return true;
    return route(name, front);
}

bool MenuRouter::ChooseByName(QStringView name)
{
    WindowBase* front = FrontWindow();
    WindowDispatch hold(front);
    return route(name, front);
}

bool MenuRouter::route(QStringView name, WindowBase* front)
{
    // An earlier handler may delete the focused widget; the QPointer then reads null and the last
    // step is skipped.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (runTable(dynamic_cast<MenuTarget*>(FocusedControl()), name))
        return true;
    if (runTable(front, name))
        return true;
    if (runTable(application_, name))
        return true;
    if (front && WindowCommand_Run(*front, name))
        return true;
    return focus && front && focus->window() == front && TextWidget_Run(focus, name);
}

WindowBase* MenuRouter::FrontWindow() const
{
    if (auto* active = qobject_cast<WindowBase*>(QApplication::activeWindow()); active && !active->IsClosed())
        return active;
    for (const QPointer<WindowBase>& w : zOrder_) {
        if (w && w->isVisible() && !w->IsClosed())
            return w;
    }
    return nullptr;
}

QWidget* MenuRouter::FocusedControl() const
{
    WindowBase* front = FrontWindow();
    QWidget* w = QApplication::focusWidget();
    if (!front || !w || w->window() != front)
        return nullptr;
    // Stops below the window itself, whose handlers route tries in its own step, so they do not
    // run twice.
    for (; w && w != front; w = w->parentWidget()) {
        if (dynamic_cast<MenuTarget*>(w))
            return w;
    }
    return nullptr;
}

QList<WindowBase*> MenuRouter::WindowsFrontToBack() const
{
    QList<WindowBase*> windows;
    if (WindowBase* front = FrontWindow())
        windows.append(front);
    for (const QPointer<WindowBase>& w : zOrder_) {
        if (w && !w->IsClosed() && !windows.contains(w))
            windows.append(w);
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = qobject_cast<WindowBase*>(top);
        if (w && !w->IsClosed() && !windows.contains(w))
            windows.append(w);
    }
    return windows;
}

void MenuRouter::WindowActivated(WindowBase* window)
{
    // Removing first keeps one entry per window: activating C in A, B, C gives C, A, B.
    zOrder_.removeAll(window);
    zOrder_.removeAll(nullptr);
    zOrder_.prepend(window);
}

void MenuRouter::WindowGone(WindowBase* window)
{
    zOrder_.removeAll(window);
    zOrder_.removeAll(nullptr);
}

} // namespace tw
