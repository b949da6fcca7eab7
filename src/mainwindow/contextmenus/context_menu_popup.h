#pragma once

#include "mainwindow/contextmenus/context_menu_model.h"

#include "engine/ftp_server.h"

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QWeakPointer>

#include <optional>

class Dlg_Main;
class FTP_CommandSocket;

// What a pop-up's command relies on, taken before the menu opens and compared
// after every wait that follows: a listing, a reload or a disconnect meanwhile
// would make the command act on other rows or another connection.
class ContextMenuSnapshot {
public:
    enum class Scope {
        // Only that the window is still open.
        Window,
        // The selected server row's record.
        Servers,
        // The interactive connection, the remote folder and the selected remote names.
        Remote,
        // The local folder and the selected local paths.
        Local,
    };

    ContextMenuSnapshot(Dlg_Main& window, Scope scope);

    // The window still open and everything taken unchanged.
    bool Holds() const;

private:
    struct State {
        QSharedPointer<FTP_CommandSocket> connection;
        QString path;
        QStringList selection;
        FTP_ServerPtr server;
    };
    static State take(const Dlg_Main& window, Scope scope);

    QPointer<Dlg_Main> window_;
    Scope scope_;
    QWeakPointer<FTP_CommandSocket> connection_;
    bool hadConnection_ = false;
    QString path_;
    QStringList selection_;
    FTP_ServerPtr server_;
};

// Shows the model as a pop-up over the window: atButton 22 points below the
// pointer (a path bar's button), else at the pointer (a contextual click). The
// chosen entry, when it was enabled and the snapshot still holds; nothing when
// the menu was dismissed.
std::optional<ContextMenuEntry> ContextMenu_Choose(const ContextMenuModel& model, bool atButton,
                                                   const ContextMenuSnapshot& snapshot);

// The record of the window's interactive connection; nil when there is none.
FTP_ServerPtr ContextMenu_ConnectedRecord(const Dlg_Main& window);
