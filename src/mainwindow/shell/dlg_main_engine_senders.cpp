// What the engine handlers find out about the connection that raised an event.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "app/menu_item_kinds.h"
#include "dialogs/c_transfer_progress_data.h"
#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/servers/server_list_rows.h"

// Ties an engine event back to the connection, server and server-list row behind it. Opening a
// connection gives its listener the position at which the connection and its server are then
// appended to FTP_Command and FTPServer, so the two lists must grow together and keep their order.
// When an event comes, its sender is cast to that listener and the position read back, checked
// against this window and the list's size. Row -1 makes the new connection the window's current
// one; a connection with another row is a one-shot, and closing it also clears that row.
QSharedPointer<FTP_CommandSocket> Dlg_Main::FTP_OpenConnection(const FTP_ServerPtr& server, qint64 row)
{
    // Taken before the append: with three connections in the list the new one gets 3, the slot it
    // is about to fill.
    const qint64 index = FTP_Command.size();
    QSharedPointer<FTP_CommandSocket> connection = Engine().Create(FTP_NewListener(index), server, row);
    connection->SetIndex(index);
    FTP_Command.append(connection);
    FTPServer.append(server);
    if (row == -1) {
        FTPCommandID = index;
        FTPServerID = index;
    }
    return connection;
}

qint64 Dlg_Main::FTP_SenderIndex(FTP_InterfaceHandler* sender) const
{
    const auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    if (!listener || listener->Window() != this)
        return -1;
    const qint64 index = listener->Index();
    // An index past the list gives -1, the same answer as a sender from another window, so callers
    // have one case to test.
    return index >= 0 && index < FTP_Command.size() ? index : -1;
}

bool Dlg_Main::FTP_SenderIsOneShot(FTP_InterfaceHandler* sender)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender);
    return connection && connection->ParentTargetRowIndex != -1;
}

qint64 Dlg_Main::FTP_SenderRow(FTP_InterfaceHandler* sender)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender);
    return connection ? connection->ParentTargetRowIndex : -1;
}

FTP_ServerPtr Dlg_Main::FTP_SenderServer(FTP_InterfaceHandler* sender) const
{
    const qint64 index = FTP_SenderIndex(sender);
    if (index >= 0 && index < FTPServer.size())
        return FTPServer.at(index);
    // A listener of no connection of this window speaks for the current one.
    return FTPServerID >= 0 && FTPServerID < FTPServer.size() ? FTPServer.at(FTPServerID) : FTP_ServerPtr();
}

bool Dlg_Main::FTP_EventTargetsAlive(FTP_InterfaceHandler* sender) const
{
    // A closed window takes no events. A sender that is no listener at all passes; only a listener
    // of another window is turned away.
    if (IsClosed())
        return false;
    const auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    return !listener || listener->Window() == this;
}

void Dlg_Main::FTP_CloseOneShot(FTP_InterfaceHandler* sender)
{
    // Read before the close, so that the row to clear does not depend on what closing does to the
    // connection.
    const qint64 row = FTP_SenderRow(sender);
    if (const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender))
        connection->CloseConnection(true);
    Server_ClearTransferRow(row);
}

qint64 Dlg_Main::Server_RowOf(const FTP_ServerPtr& server) const
{
    const tw::Ref<tw::ListBox> list = LB_Servers();
    for (int row = 0; row < list->RowCount(); ++row) {
        if (ServerList_ServerAt(*list, row) == server)
            return row;
    }
    return -1;
}

void Dlg_Main::Server_ClearTransferRow(qint64 row)
{
    const tw::Ref<tw::ListBox> list = LB_Servers();
    // Row -1, which a sender without a one-shot connection gives, ends here and clears nothing.
    if (row < 0 || row >= list->RowCount())
        return;
    list->SetCellTag(int(row), 1, QVariant());
    for (int column = 0; column < list->ColumnCount(); ++column)
        list->InvalidateCell(int(row), column);
}

void Dlg_Main::Interface_SetWindowMenuText(const QString& text)
{
    const QList<tw::Ref<cWindowMenuItem>>& entries = App().WindowMenuItem;
    if (WindowNumber < 0 || WindowNumber >= entries.size() || !entries.at(WindowNumber))
        return;
    entries.at(WindowNumber)->SetText(text);
}
