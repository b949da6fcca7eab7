/*
 * Shows a menu model as a real pop-up and gives back the entry chosen, provided the window still
 * stands as it did when the snapshot was taken. The caller makes a ContextMenuSnapshot first and
 * passes it to ContextMenu_Choose, which asks Holds after the menu has closed. Both the
 * constructor and Holds read the window through take, so the two states compare like with like.
 */
#include "mainwindow/contextmenus/context_menu_popup.h"

#include "mainwindow/layout/dlg_main.h"

#include "framework/gui/menu_item.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/picture.h"

#include <QCursor>
#include <QMenu>

namespace {

constexpr int kContextMenuButtonDrop = 22;

// Names rather than the items are kept, so a list loaded anew with the same names selected in the
// same order still counts as unchanged.
QStringList contextMenuRemoteNames(const Dlg_Main& window)
{
    QStringList names;
    for (const FTP_DirectoryItemPtr& item : window.Remote_SelectedItems())
        names << item->Name;
    return names;
}

QStringList contextMenuLocalPaths(const Dlg_Main& window)
{
    QStringList paths;
    for (const tw::FolderItem& item : window.Local_SelectedItems())
        paths << item.NativePath();
    return paths;
}

} // namespace

ContextMenuSnapshot::ContextMenuSnapshot(Dlg_Main& window, Scope scope) : window_(&window), scope_(scope)
{
    // The strong reference to the connection ends with this local state. What stays is a weak one,
    // so an open menu does not keep a connection alive.
    State state = take(window, scope);
    connection_ = state.connection;
    hadConnection_ = !state.connection.isNull();
    path_ = std::move(state.path);
    selection_ = std::move(state.selection);
    server_ = std::move(state.server);
}

ContextMenuSnapshot::State ContextMenuSnapshot::take(const Dlg_Main& window, Scope scope)
{
    State state;
    switch (scope) {
    case Scope::Window:
        break;
    case Scope::Servers:
        state.server = window.Server_SelectedRecord();
        break;
    case Scope::Remote:
        state.connection = window.FTP_CurrentConnection();
        state.path = window.CurrentPath;
        state.selection = contextMenuRemoteNames(window);
        break;
    case Scope::Local:
        state.path = window.Status_CurrentPath_Local;
        state.selection = contextMenuLocalPaths(window);
        break;
    }
    return state;
}

// A connection that has gone and one that was never there both give a null pointer here;
// hadConnection_ tells them apart. For Scope::Window the states are empty, and it is enough that
// the window is not closed.
bool ContextMenuSnapshot::Holds() const
{
    if (!window_ || window_->IsClosed())
        return false;
    const State now = take(*window_, scope_);
    const QSharedPointer<FTP_CommandSocket> before = connection_.toStrongRef();
    if (hadConnection_ != !now.connection.isNull() || before != now.connection)
        return false;
    return now.path == path_ && now.selection == selection_ && now.server == server_;
}

std::optional<ContextMenuEntry> ContextMenu_Choose(const ContextMenuModel& model, bool atButton,
                                                   const ContextMenuSnapshot& snapshot)
{
    tw::MenuItem root{QString()};
    QList<tw::MenuItem*> items;
    for (const ContextMenuEntry& entry : model) {
        auto* item = new tw::MenuItem(QString(), entry.text);
        if (entry.icon) {
            if (const tw::Ref<tw::Picture> picture = entry.icon())
                item->SetIcon(*picture);
        }
        item->SetChecked(entry.checked);
        item->SetEnabled(entry.enabled);
        root.Append(item);
        // Separators get an item too, so that an index in items is the same index in model.
        items << item;
    }
    QMenu* menu = root.menu();
    if (!menu)
        return std::nullopt;
    // The pointer's place in the window plus the window's place on the screen
    // is the pointer's place on the screen.
    QPoint at = QCursor::pos();
    if (atButton)
        at.ry() += kContextMenuButtonDrop;
    QAction* chosen = tw::Modal().PopUp(*menu, at);
    const qsizetype index = items.indexOf(qobject_cast<tw::MenuItem*>(chosen));
    // Dismissing the menu gives a null action, which is not among the items: the index is -1, and
    // testing it first keeps model.at from being reached. The snapshot is asked last, since the
    // window may have changed while the menu was open.
    if (index < 0 || !model.at(index).enabled || model.at(index).IsSeparator() || !snapshot.Holds())
        return std::nullopt;
    return model.at(index);
}

// An FTPServerID outside the server list gives an empty pointer, so the result has to be tested
// before use.
FTP_ServerPtr ContextMenu_ConnectedRecord(const Dlg_Main& window)
{
    if (window.FTPServerID < 0 || window.FTPServerID > window.FTPServer.LastIndex())
        return {};
    return window.FTPServer.at(window.FTPServerID);
}
