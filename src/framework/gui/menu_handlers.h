#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace tw {

// A menu command's handler; answers true when it handled the command.
using MenuHandler = std::function<bool()>;

// The handlers of one window, control or the application, bound by item name.
class MenuHandlerTable {
public:
    void Add(const QString& itemName, MenuHandler handler);
    void Remove(const QString& itemName);
    const MenuHandler* Find(QStringView itemName) const;
    bool Has(QStringView itemName) const { return Find(itemName) != nullptr; }

private:
    QHash<QString, MenuHandler> handlers_;
};

// Anything that takes part in menu routing and enabling: windows, controls and
// the application object.
class MenuTarget {
public:
    virtual ~MenuTarget() = default;

    MenuHandlerTable MenuHandlers;

    // The target's enabling rules, run on every refresh before a menu opens or a
    // shortcut fires.
    virtual void EnableMenuItems() {}
};

} // namespace tw
