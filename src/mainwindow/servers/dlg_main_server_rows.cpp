// The server rows: filling them from their records, and the user's commands on them.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "framework/core/clock.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/servers/accounts_sync.h"
#include "mainwindow/servers/server_copy_name.h"
#include "mainwindow/servers/server_day_text.h"
#include "mainwindow/servers/server_list_rows.h"
#include "startup/resources/resource_accessors.h"

#include <QPointer>

void Dlg_Main::Server_AddToList(const FTP_ServerPtr& server)
{
    tw::ListBox& list = *LB_Servers();
    list.AddRow(QString());
    const qint64 row = list.LastIndex();
    // The date first: filling the row may move it into the list's order.
    Server_UpdateDate(server, row);
    Server_Update(server, row);
}

void Dlg_Main::Server_FillRow(const FTP_ServerPtr& server, qint64 row)
{
    tw::ListBox& list = *LB_Servers();
    list.SetCell(int(row), 0, server->Name);
    list.SetRowPicture(int(row), Icon_Server());
    list.SetRowTag(int(row), QVariant::fromValue(server));
    list.SetCell(int(row), 1,
                 server->InitialPath.trimmed().isEmpty() ? GenericMenus::kNoneItem() : server->InitialPath);
}

void Dlg_Main::Server_Update(const FTP_ServerPtr& server, qint64 row)
{
    Server_FillRow(server, row);
    if (!server->UniqueID.isEmpty())
        Accounts().records.insert(server->UniqueID, server);
    tw::ListBox& list = *LB_Servers();
    list.SetCellTag(int(row), 1, QVariant());
    list.SetListIndex(int(row));
    if (Status_LoadingList)
        return;
    // A sorted list stays sorted, so the row is where it will stay; the
    // selection goes with it.
    list.Sort();
    Server_SaveList();
}

void Dlg_Main::Server_UpdateDate(const FTP_ServerPtr& server, qint64 row)
{
    if (!server->LastModified)
        throw tw::NilObjectException(QStringLiteral("server without a date"));
    // A server never connected to has no last connection to show.
    const QDateTime& date = *server->LastModified;
    LB_Servers()->SetCell(int(row), 2,
                          date.isValid() ? Server_LastConnectionText(date, tw::Clock_Now().date()) : QString());
}

void Dlg_Main::Server_StampLastConnection(const FTP_ServerPtr& server)
{
    server->UpdateDate(tw::Clock_Now());
    // The row showing this connection's record, whichever row is selected now.
    const qint64 row = Server_RowOf(server);
    if (row >= 0) {
        Server_UpdateDate(server, row);
        LB_Servers()->Sort();
    }
    Server_SaveList();
}

void Dlg_Main::Server_Delete(qint64 row)
{
    tw::ListBox& list = *LB_Servers();
    const FTP_ServerPtr server = ServerList_ServerAt(list, row);
    QPointer<Dlg_Main> self(this);
    const int answer = tw::Modal().MsgBox(kAlerts::kAlert_DeleteServer(),
                                          tw::msgbox::OKCancel | tw::msgbox::IconCaution, GenericStrings::kWarning(), this);
    if (!self || answer != tw::msgbox::AnswerOK)
        return;
    // The list may have been reloaded while the box was up: the row is found again by its record.
    if (server)
        row = Server_RowOf(server.get());
    if (row < 0 || row >= list.RowCount())
        return;
    list.RemoveRow(int(row));
    Server_SaveList();
}

void Dlg_Main::Server_Duplicate(qint64 row)
{
    tw::ListBox& list = *LB_Servers();
    const FTP_ServerPtr source = list.RowTagAs<FTP_ServerPtr>(int(row));
    const QString suffix = (Version::kLanguageCode() == u"RU" ? QStringLiteral(" - ") : QStringLiteral(" "))
                           + GenericStrings::kCopy();
    QStringList names;
    for (int r = 0; r < list.RowCount(); ++r) {
        if (const FTP_ServerPtr server = ServerList_ServerAt(list, r))
            names.append(server->Name);
    }
    const FTP_ServerPtr copy = FTP_ServerPtr::create(source.get());
    copy->Name = Server_CopyName(source->Name, names, suffix);
    copy->UniqueID = copy->CreateUniqueID();
    Server_AddToList(copy);
}

void Dlg_Main::Server_Rename(qint64 row)
{
    LB_Servers()->EditCellAt(int(row), 0);
}
