#pragma once

#include <QList>
#include <QPointer>
#include <QStringView>

class QWidget;

namespace tw {

class MenuBarModel;
class MenuItem;
class MenuTarget;
class WindowBase;

// The one router of menu commands (one per process, GUI thread). A choice goes
// to the item's own Event_MenuItemSelected, then to the handlers bound to its
// name by the focused control, the front window and the application, then to
// the front window's own answer to the commands every window answers and the
// built-in commands of Qt's text widgets; the first that answers true ends it.
// Refresh() runs the enabling rules; it runs before a menu opens and before a
// shortcut fires.
class MenuRouter {
public:
    void AddModel(MenuBarModel* model);
    void RemoveModel(MenuBarModel* model);
    // The application object's handlers and rules; not owned, nullptr for none.
    void SetApplication(MenuTarget* application) { application_ = application; }
    MenuTarget* Application() const { return application_; }
    // The bar whose keys a window takes when it names none of its own (with
    // SetMenuBar or UseShortcutsOf): the application's, so Close and Quit work
    // in every window. Not owned; nullptr for none.
    void SetWindowKeys(MenuBarModel* model) { windowKeys_ = model; }
    MenuBarModel* WindowKeys() const { return windowKeys_; }

    // Every item to its AutoEnabled flag (menus and submenu holders enabled),
    // then the rules of the application, the front window and the focused
    // control. Synchronous; a request made while a refresh runs makes that
    // refresh run once more.
    void Refresh();
    void RequestRefresh() { Refresh(); }

    bool Choose(MenuItem& item);
    // Routes a command by name, as if an item of that name had been chosen.
    bool ChooseByName(QStringView name);

    // The active window when it is one of ours, else the most recently active
    // visible one of ours.
    WindowBase* FrontWindow() const;
    // The control of the front window that holds the focus, found from the
    // focused widget up to the first widget that takes part in routing.
    QWidget* FocusedControl() const;
    // The item of that name in the registered bars, or nullptr.
    MenuItem* FindItem(QStringView name) const;
    // Enables the item of that name in every registered bar (for enabling rules).
    void EnableItem(QStringView name) const;
    const QList<MenuBarModel*>& Models() const { return models_; }

    // Every open window of ours: the recently active ones front to back, then
    // the others (hidden ones included).
    QList<WindowBase*> WindowsFrontToBack() const;

    void WindowActivated(WindowBase* window);
    void WindowGone(WindowBase* window);

private:
    void runRules();
    bool route(QStringView name, WindowBase* front);

    QList<MenuBarModel*> models_;
    MenuTarget* application_ = nullptr;
    MenuBarModel* windowKeys_ = nullptr;
    QList<QPointer<WindowBase>> zOrder_;
    bool refreshing_ = false;
    bool dirty_ = false;
};

MenuRouter& Router();

} // namespace tw
