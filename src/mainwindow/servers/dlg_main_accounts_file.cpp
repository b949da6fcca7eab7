// The accounts file: one line per saved server, read into and written from the
// rows of the server list; the passwords go to the system's secret store.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "app/preferences_format.h"
#include "framework/core/guarded.h"
#include "mainwindow/servers/account_secrets.h"
#include "mainwindow/servers/accounts_fields.h"
#include "mainwindow/servers/accounts_record.h"
#include "mainwindow/servers/accounts_sync.h"
#include "mainwindow/servers/server_list_rows.h"

#include <QScopeGuard>
#include <QSet>

namespace {

// Loading turns file lines into records and list rows, and saving turns the rows back into lines.
// A load has to succeed before any save writes, and a save asked for during a load runs once it
// ends. The shared AccountsSync state keeps the bytes and lines last seen, which Server_WriteList
// compares with the rows and the disk to merge another window's save. Records are shared by
// pointer: new values are copied into the object already handed out, and Server_SyncRows then
// matches rows to records by address.
constexpr QStringView kAccountsLoadLocation = u"[Dlg_Main] Server_LoadList (method)";
constexpr QStringView kAccountsSaveLocation = u"[Dlg_Main] Server_SaveList (method)";

// Blank lines are dropped, so an empty file gives no servers; the other lines are kept untrimmed.
QStringList accountsFileLines(const QByteArray& content)
{
    QStringList lines;
    for (const QString& line : Prefs_SplitLines(content)) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

// Keeps a record beside the line made from it: the line goes to the file, and the record supplies
// the password stored afterwards.
struct AccountsEntry {
    FTP_ServerPtr record;
    QString line;
};

} // namespace

// The state is made on first use, so callers need no null check.
AccountsSync& Dlg_Main::Accounts()
{
    if (!accounts_)
        accounts_ = std::make_shared<AccountsSync>();
    return *accounts_;
}

QString Dlg_Main::Server_Serialize(const FTP_ServerPtr& server)
{
    if (!server)
        throw tw::NilObjectException(QStringLiteral("no server"));
    return Accounts_LineFromRecord(*server);
}

FTP_ServerPtr Dlg_Main::Server_Deserialize(const QString& line)
{
    bool idMade = false;
    FTP_ServerPtr server = Accounts_RecordFromLine(line, idMade);
    // An identifier made up just now can have no password in the store, so the store is not asked.
    // It is not asked either when the line itself gave a password.
    if (idMade)
        gForceSaveList = true;
    else if (server->Password.isEmpty()) {
        // A store that failed once in a load is not waited for again in it.
        AccountsSync& sync = Accounts();
        if (!(Status_LoadingList && sync.storeFailed)) {
            const tw::SecretRead read = Accounts_Secrets().Read(server->UniqueID);
            if (read.status == tw::SecretStatus::Found)
                server->Password = read.secret;
            else if (read.status == tw::SecretStatus::Unavailable && Status_LoadingList)
                sync.storeFailed = true;
        }
    }
    return server;
}

// Callers must go on with the returned record, not the one passed in: if a record with this
// UniqueID is still alive, it takes over the values and is returned. The map holds weak pointers,
// so an entry whose record is gone is simply replaced.
FTP_ServerPtr Dlg_Main::Server_Adopt(const FTP_ServerPtr& server)
{
    AccountsSync& sync = Accounts();
    if (const FTP_ServerPtr held = sync.records.value(server->UniqueID).toStrongRef(); held && held != server) {
        Accounts_CopyRecord(*held, *server);
        return held;
    }
    sync.records.insert(server->UniqueID, server);
    return server;
}

void Dlg_Main::Server_LoadList()
{
    AccountsSync& sync = Accounts();
    // Until the whole file is read, no save may write it from part of it.
    sync.loaded = false;
    sync.storeFailed = false;
    Status_LoadingList = true;
    {
        // Clears the flag on every way out, and before the postponed save below, which would
        // otherwise only postpone itself again.
        const auto loadEnded = qScopeGuard([&] { Status_LoadingList = false; });
        tw::Guarded(kAccountsLoadLocation, [&] {
            bool existed = false;
            try {
                const tw::FolderItem file = App().GetFolderItem_Accounts();
                if (file) {
                    existed = file.Exists();
                    if (!existed)
                        Prefs_WriteFileAtomically(file, QByteArray());
                    const QByteArray content = Prefs_ReadFile(file);
                    // Holds each line as serialised again, not as read, so that the comparison at
                    // save time sees changed values and not another spelling of the same ones.
                    QHash<QString, QString> lines;
                    QSet<QString> madeIDs;
                    for (const QString& line : accountsFileLines(content)) {
                        const FTP_ServerPtr server = Server_Adopt(Server_Deserialize(line));
                        // A made-up identifier is no line of the file: the server counts as added.
                        if (!Accounts_LineID(line).isEmpty())
                            lines.insert(server->UniqueID, Server_Serialize(server));
                        else
                            madeIDs.insert(server->UniqueID);
                        Server_AddToList(server);
                    }
                    sync.bytes = content;
                    sync.lines = lines;
                    sync.madeIDs = madeIDs;
                }
                // Also set when there is no file item at all; Server_WriteList then returns at its
                // own check.
                sync.loaded = true;
            } catch (const tw::IOException& e) {
                // An existing file that cannot be read is never overwritten;
                // one that could not be made holds nothing to keep.
                if (!existed) {
                    sync.loaded = true;
                    sync.bytes.clear();
                    sync.lines.clear();
                }
                App().Log_Exception(kAccountsLoadLocation.toString(), e.Kind());
                return;
            }
            LB_Servers()->Sort();
        });
    }
    // Reached after a failed load too: if an existing file could not be read, loaded is still
    // false and Server_SaveList drops the request.
    if (sync.saveAfterLoad) {
        sync.saveAfterLoad = false;
        Server_SaveList();
    }
}

void Dlg_Main::Server_SaveList()
{
    AccountsSync& sync = Accounts();
    if (Status_LoadingList) {
        sync.saveAfterLoad = true;
        return;
    }
    if (!sync.loaded)
        return;
    tw::Guarded(kAccountsSaveLocation, [&] {
        try {
            Server_WriteList();
        } catch (const tw::IOException& e) {
            App().Log_Exception(kAccountsSaveLocation.toString(), e.Kind());
        }
    });
}

// Merges three states: the rows, the lines last seen and the file on disk. Say A, B and C were
// last seen, B was deleted and D added here, and another window changed A. B is skipped, A and C
// come from the disk, and D is appended, giving A, C, D with the other window's A.
void Dlg_Main::Server_WriteList()
{
    AccountsSync& sync = Accounts();
    const tw::FolderItem file = App().GetFolderItem_Accounts();
    if (!file)
        return;

    // The whole content is made before anything is written: a row that cannot
    // be written leaves the file as it was.
    QList<AccountsEntry> own;
    // Positions in own, not row numbers, since rows without a server are skipped.
    QHash<QString, qsizetype> ownAt;
    tw::ListBox& list = *LB_Servers();
    for (int row = 0; row < list.RowCount(); ++row) {
        const FTP_ServerPtr server = ServerList_ServerAt(list, row);
        if (!server)
            continue;
        const QString line = Server_Serialize(server);
        ownAt.insert(Accounts_LineID(line), own.size());
        own.append({server, line});
    }
    const auto changedHere = [&](const QString& id) {
        const auto at = ownAt.constFind(id);
        return at != ownAt.cend() && sync.lines.value(id) != own.at(*at).line;
    };
    // Measured against the lines last seen, not the disk: an identifier found only on disk is
    // another window's addition and must stay.
    QSet<QString> deletedHere;
    for (auto it = sync.lines.cbegin(); it != sync.lines.cend(); ++it) {
        if (!ownAt.contains(it.key()))
            deletedHere.insert(it.key());
    }

    const QByteArray disk = file.Exists() ? Prefs_ReadFile(file) : QByteArray();
    // A file gone since is no other window's save: this window's rows are written.
    const bool otherWindowSaved = file.Exists() && disk != sync.bytes;
    QList<AccountsEntry> entries;
    if (!otherWindowSaved) {
        entries = own;
    } else {
        // Another window saved since: its file is the base, this window's own
        // additions, changes and deletions are applied to it by identifier.
        QSet<QString> placed;
        for (const QString& diskLine : accountsFileLines(disk)) {
            const QString id = Accounts_LineID(diskLine);
            // Once this window has made up identifiers, the lines without one are already among
            // its rows and would be written twice. A deletion here wins over a change made
            // elsewhere.
            if (id.isEmpty() ? !sync.madeIDs.isEmpty() : deletedHere.contains(id))
                continue;
            const auto at = ownAt.constFind(id);
            // When both windows changed the same server, this window's line wins.
            if (at != ownAt.cend() && changedHere(id)) {
                entries.append(own.at(*at));
            } else {
                bool idMade = false;
                FTP_ServerPtr server = Accounts_RecordFromLine(diskLine, idMade);
                if (server->Password.isEmpty())
                    server->Password = Accounts_Secrets().Known(server->UniqueID).value_or(QString());
                if (at != ownAt.cend()) {
                    // The password is filled in before the copy because this record is the one
                    // whose password is stored after the write.
                    const FTP_ServerPtr mine = own.at(*at).record;
                    if (server->Password.isEmpty())
                        server->Password = mine->Password;
                    Accounts_CopyRecord(*mine, *server);
                    server = mine;
                } else {
                    server = Server_Adopt(server);
                }
                // Serialised anew, so that a line that came without an identifier is written with
                // the one made for it.
                entries.append({server, Server_Serialize(server)});
            }
            placed.insert(id);
        }
        // Servers added or changed here that the other window's file lacks are
        // kept; one unchanged here and gone there was deleted there.
        for (const AccountsEntry& entry : own) {
            const QString id = Accounts_LineID(entry.line);
            if (!placed.contains(id) && (!sync.lines.contains(id) || changedHere(id)))
                entries.append(entry);
        }
    }

    QByteArray content;
    for (const AccountsEntry& entry : entries)
        content += entry.line.toUtf8() + "\r\n";
    // If this throws, the steps below are skipped: no password is stored or removed, and bytes and
    // lines still describe the earlier file.
    Prefs_WriteFileAtomically(file, content);

    QHash<QString, QString> lines;
    for (const AccountsEntry& entry : entries) {
        const QString id = Accounts_LineID(entry.line);
        lines.insert(id, entry.line);
        Accounts_StorePassword(id, entry.record->Password);
    }
    for (const QString& id : deletedHere)
        Accounts_Secrets().Remove(id);
    sync.bytes = content;
    sync.lines = lines;
    sync.madeIDs.clear();

    if (otherWindowSaved) {
        QList<FTP_ServerPtr> records;
        for (const AccountsEntry& entry : entries)
            records.append(entry.record);
        Server_SyncRows(records);
    }
}

// Compares addresses, not identifiers, so the records passed in must be the very objects the rows
// hold.
void Dlg_Main::Server_SyncRows(const QList<FTP_ServerPtr>& records)
{
    tw::ListBox& list = *LB_Servers();
    // Remembered as a record, since removing rows shifts the row numbers.
    const FTP_ServerPtr selected = ServerList_ServerAt(list, list.ListIndex());

    QSet<const FTP_Server*> wanted;
    for (const FTP_ServerPtr& server : records)
        wanted.insert(server.get());
    // Runs from the bottom, so that a removal does not shift the rows still to be checked.
    for (int row = list.RowCount() - 1; row >= 0; --row) {
        const FTP_ServerPtr server = ServerList_ServerAt(list, row);
        if (server && !wanted.contains(server.get()))
            list.RemoveRow(row);
    }
    for (const FTP_ServerPtr& server : records) {
        qint64 row = Server_RowOf(server.get());
        if (row < 0) {
            list.AddRow(QString());
            row = list.LastIndex();
        }
        Server_FillRow(server, row);
        Server_UpdateDate(server, row);
    }
    // A selected server that was removed gives -1 from Server_RowOf, which clears the selection.
    list.SetListIndex(selected ? int(Server_RowOf(selected.get())) : -1);
}

qint64 Dlg_Main::Server_RowOf(const FTP_Server* server) const
{
    const tw::ListBox& list = *LB_Servers();
    for (int row = 0; row < list.RowCount(); ++row) {
        const FTP_ServerPtr rowServer = ServerList_ServerAt(list, row);
        if (rowServer && rowServer.get() == server)
            return row;
    }
    return -1;
}
