#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>

class QShortcut;

namespace tw {

class MenuBarModel;
class MenuItem;
class WindowBase;

// The keys of one window: one QShortcut per distinct key of the bar it uses,
// disabled until the key is pressed. Just before Qt matches a press (the
// ShortcutOverride event) the menus are refreshed and the key's shortcut is
// enabled exactly when an item with that key is visible and enabled; it then
// goes to the first such item in bar order. A key no enabled item claims goes
// to the focused widget as usual. Menu items themselves register no keys, so
// no key is ever registered twice.
class ShortcutRouter : public QObject {
    Q_OBJECT
public:
    // allItems: every item of the bar has its key (a window showing the bar);
    // otherwise only items whose names the window or its controls bind, and
    // the commands that every window answers.
    ShortcutRouter(WindowBase* window, MenuBarModel* model, bool allItems);
    ~ShortcutRouter() override;

    // The item a press of key would reach now, after a refresh; nullptr for none.
    MenuItem* Resolve(QKeyCombination key);
    QList<QKeyCombination> Keys() const { return shortcuts_.keys(); }
    int ShortcutCount() const { return shortcuts_.size(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    bool eligible(const MenuItem& item) const;
    MenuItem* firstEnabled(QKeyCombination key) const;

    WindowBase* window_;
    QPointer<MenuBarModel> model_;
    bool allItems_;
    QHash<QKeyCombination, QShortcut*> shortcuts_;
    QHash<QKeyCombination, QList<QPointer<MenuItem>>> items_;
};

} // namespace tw
