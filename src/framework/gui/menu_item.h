#pragma once

#include <QAction>
#include <QKeyCombination>
#include <QList>
#include <QVariant>

#include <QPointer>

class QMenu;

namespace tw {

class MenuBarModel;
class Picture;

// One item of a menu bar model, shared by every window that shows the bar. The
// name binds handlers; the text "-" makes a separator; an item with children
// opens a submenu. The shortcut is shown in the text's shortcut column only:
// no key is registered with Qt here (the windows' shortcut routers own the keys).
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(const QString& name, const QString& text = {});
    ~MenuItem() override;

    QString Name() const { return objectName(); }
    QString Text() const { return text_; }
    // Shown as data: "&" stays a visible "&".
    void SetText(const QString& text);
    QString Shortcut() const { return shortcut_; }
    void SetShortcut(const QString& notation);
    QList<QKeyCombination> ShortcutKeys() const { return keys_; }

    bool AutoEnabled = false;
    QVariant Tag;

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }
    // The check mark is the program's: a choice does not toggle it.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool IsSeparator() const { return text_ == u"-"; }

    void SetIcon(const Picture& picture);

    void Append(MenuItem* child);
    void Insert(int index, MenuItem* child);
    // Deletes the child.
    void Remove(MenuItem* child);
    // Takes the item out of its menu now and deletes it once control is back in
    // the event loop, so an item may close itself or others inside a choice.
    void Close();
    int Count() const { return children_.size(); }
    MenuItem* Child(int index) const;
    // The direct child of that name, or nullptr.
    MenuItem* Child(QStringView name) const;
    // This item or a descendant of that name, depth first, or nullptr.
    MenuItem* Find(QStringView name);
    const QList<MenuItem*>& Children() const { return children_; }
    MenuItem* ParentItem() const;
    bool HasSubmenu() const { return !children_.isEmpty(); }

    // The item's own choice, run before any handler; true ends the routing.
    virtual bool Event_MenuItemSelected() { return false; }

private:
    void refreshDisplayText();
    bool detach(MenuItem* child);
    void structureChanged();
    QMenu* ensureSubmenu();

    QString text_;
    QString shortcut_;
    QList<QKeyCombination> keys_;
    bool checked_ = false;
    QList<MenuItem*> children_;
    // Owned; a QPointer because the application deletes every widget left at
    // its end, and a shared bar may outlive it.
    QPointer<QMenu> submenu_;
};

} // namespace tw
