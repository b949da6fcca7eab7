// The window's own events: activation, moving and closing.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "app/menu_item_kinds.h"
#include "dialogs/c_transfer_progress_data.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/exceptions.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/servers/log/dlg_log.h"
#include "mainwindow/servers/server_list_rows.h"

#include <QHash>

namespace {

// IDs that differ only in case get the same key, both for the records and for the selection.
QString windowEvents_Key(const QString& uniqueID)
{
    return uniqueID.toCaseFolded();
}

} // namespace

// Builds the rows anew and carries over, by server ID, what would go with the old ones: the
// selection and the transfer records. Row numbers cannot serve for this, as a server may come back
// in another row.
void Dlg_Main::Interface_ReloadServerList()
{
    tw::ListBox& servers = *LB_Servers();
    QString selectedID;
    // With no row selected the ID stays empty, and nothing is selected again below.
    if (const int selected = servers.ListIndex(); selected >= 0) {
        if (const FTP_ServerPtr server = ServerList_ServerAt(servers, selected))
            selectedID = server->UniqueID;
    }
    // A one-shot upload's record goes with its server to the reloaded row.
    QHash<QString, TransferProgressTag> uploads;
    for (int r = 0; r < servers.RowCount(); ++r) {
        const QVariant tag = servers.CellTag(r, 1);
        const FTP_ServerPtr server = ServerList_ServerAt(servers, r);
        if (server && tag.canConvert<TransferProgressTag>())
            uploads.insert(windowEvents_Key(server->UniqueID), tag.value<TransferProgressTag>());
    }

    // The selected ID and the records must both be collected by now, because the old rows and
    // their tags end here.
    servers.DeleteAllRows();
    Server_LoadList();

    // Turned off at the first match, so a later row with the same ID does not take the selection.
    bool reselect = !selectedID.isEmpty();
    for (int r = 0; r < servers.RowCount(); ++r) {
        const FTP_ServerPtr server = ServerList_ServerAt(servers, r);
        if (!server)
            continue;
        const QString key = windowEvents_Key(server->UniqueID);
        if (reselect && key == windowEvents_Key(selectedID)) {
            servers.SetListIndex(r);
            reselect = false;
        }
        // Taking removes the record from the hash, so two rows with the same ID never share one. A
        // server without a record gives a null pointer here, and the record of a server no longer
        // listed is dropped with the hash.
        if (const TransferProgressTag record = uploads.take(key)) {
            servers.SetCellTag(r, 1, QVariant::fromValue(record));
            servers.InvalidateCell(r, -1);
        }
    }
}

void Dlg_Main::checkWindowMenuEntry(bool checked) const
{
    const Main& app = App();
    // The window may have no slot in the menu, and a slot may be empty; both are passed over.
    if (WindowNumber >= 0 && WindowNumber < app.WindowMenuItem.size()) {
        if (const tw::Ref<cWindowMenuItem> entry = app.WindowMenuItem[WindowNumber])
            entry->SetChecked(checked);
    }
}

void Dlg_Main::showPathBarsActive(bool active)
{
    Status_WindowActivated = active;
    NavBar()->Update(active);
    for (cNavBar* bar : {&*NavBar_Servers(), &*NavBar_Settings(), &*NavBar_History(), &*NavBar_Local()}) {
        bar->EnableHeadingButton(active);
        bar->Update(active);
    }
}

void Dlg_Main::Event_Activated()
{
    showPathBarsActive(true);
    checkWindowMenuEntry(true);
    // The first activation after opening skips the refresh and only saves the server list if that
    // was asked for. Later activations refresh the local files, and the server list too when at
    // least two main windows are open.
    if (isOpening) {
        if (gForceSaveList)
            Server_SaveList();
        gForceSaveList = false;
        isOpening = false;
    } else {
        if (App().MainWindowCount >= 2)
            Interface_ReloadServerList();
        Local_File_RefreshKeepingSelection(&*LB_Files_Local());
    }
    tw::Router().RequestRefresh();
}

void Dlg_Main::Event_Deactivated()
{
    showPathBarsActive(false);
    checkWindowMenuEntry(false);
}

void Dlg_Main::Event_MenuBarSelected()
{
    Interface_EnableMenuItems();
}

void Dlg_Main::Event_Moved()
{
    Main& app = App();
    const QRect bounds = Bounds();
    // The position is only noted here; Prefs_Save is not called on each move but when the window
    // closes.
    app.Prefs_Window_Left = bounds.left();
    app.Prefs_Window_Top = bounds.top();
}

// The order matters: preferences first, then the window's places in the application, then its
// dependent windows, then the connections, and the log files last.
void Dlg_Main::Event_Closing()
{
    Main& app = App();
    app.MainWindowCount -= 1;
    Interface_SaveState();
    // A preferences file that cannot be written must not keep the closed
    // window in the Window menu or its connections open.
    try {
        app.Prefs_Save();
    } catch (const tw::IOException& e) {
        app.Log_Exception(QStringLiteral("[Dlg_Main] Event_Closing (method)"), e.Kind());
    }
    app.Interface_ReleaseWindowMenuSlot(*this);
    app.SessionDlg = nullptr;
    // The slot is cleared only while it still holds this window, so another document that took the
    // number is left alone. Number 0 stands for no slot.
    if (DocumentNumber > 0 && DocumentNumber < app.OpenedDoc.size() && app.OpenedDoc[DocumentNumber].get() == this)
        app.OpenedDoc[DocumentNumber] = nullptr;
    // The loop runs over a copy, so the list may change while its windows close; a window already
    // destroyed reads as null.
    for (const QPointer<tw::WindowBase>& info : QList(Dialog_Info)) {
        if (info)
            info->Close();
    }
    // The log window closes with its main window, not merely hides.
    if (Dialog_Log)
        Dialog_Log->CloseForQuit();
    tw::Router().RequestRefresh();
    FTP_CloseConnections();
    // Nothing more reaches the log files: the connections have let go of the window.
    connectionLog_.CloseAll();
}

void Dlg_Main::FTP_CloseConnections()
{
    // The listeners let go of the window first: what the closing connections
    // still report reaches no window.
    ftpHandler_->SetWindow(nullptr);
    // The list holds weak pointers: a listener that is already gone gives null and needs no
    // detaching.
    for (const QWeakPointer<_wrapper_FTP_Handler>& made : std::as_const(listeners_)) {
        if (const QSharedPointer<_wrapper_FTP_Handler> listener = made.toStrongRef())
            listener->SetWindow(nullptr);
    }
    // A copy again, so that closing a connection may change FTP_Command without upsetting the
    // loop.
    for (const QSharedPointer<FTP_CommandSocket>& connection : QList(FTP_Command)) {
        if (connection)
            connection->CloseConnection(true);
    }
}
