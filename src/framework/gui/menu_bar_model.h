#pragma once

#include "framework/core/exceptions.h"
#include "framework/gui/menu_item.h"

#include <QList>
#include <QObject>

#include <functional>

class QMenuBar;
class QWidget;

namespace tw {

// A menu bar as data: its top-level menus and their items, shown by a QMenuBar
// of each window that uses it, so texts, marks and enabled states are shared.
class MenuBarModel : public QObject {
    Q_OBJECT
public:
    MenuBarModel();
    ~MenuBarModel() override;

    // Takes ownership.
    void Append(MenuItem* menu);
    const QList<MenuItem*>& Menus() const { return menus_; }
    // The top-level menu of that name, or nullptr.
    MenuItem* Child(QStringView name) const;
    // The item of that name at any depth, or nullptr.
    MenuItem* Find(QStringView name) const;
    // As Find, as the given kind: none -> NilObjectException, another kind -> IllegalCastException.
    template <class T>
    T& Item(QStringView name) const
    {
        MenuItem* item = Find(name);
        if (!item)
            throw NilObjectException(QStringLiteral("no menu item ") + name.toString());
        T* typed = dynamic_cast<T*>(item);
        if (!typed)
            throw IllegalCastException(QStringLiteral("menu item ") + name.toString());
        return *typed;
    }
    // Every item below the top-level menus and the menus themselves, in bar order.
    void ForEachItem(const std::function<void(MenuItem&)>& visit) const;

    // A new bar (a child of window) that shows this model's menus and follows it.
    QMenuBar* CreateBar(QWidget* window);

signals:
    // Items added or removed, or a shortcut changed.
    void Changed();

private:
    QList<MenuItem*> menus_;
};

} // namespace tw
