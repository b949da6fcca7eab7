// The remote folder added to the connected server's favourite paths.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "common/unstorable_entry.h"
#include "mainwindow/servers/server_list_rows.h"


// Turns the selected folder, or the current one if no folder is selected, into a favourite path of
// the connected server and saves the server list. The path is first cut down to the part below the
// home directory, then joined to Status_RemovedFromPath if that is set, and checked before it is
// stored.
void Dlg_Main::Navigation_AddToFavorites()
{
    const tw::Ref<cListBox> list = LB_Files();
    QString path = CurrentPath;
    if (const int row = list->ListIndex(); row >= 0) {
        const FTP_DirectoryItemPtr item = list->CellTag(row, 0).value<FTP_DirectoryItemPtr>();
        if (item->Folder)
            path = CurrentPath + u'/' + item->Name;
    }
    // With the home directory "/home/me", the path "/home/me/www" becomes "/www", and the home
    // directory itself becomes empty.
    if (path.startsWith(Status_HomeDirectory, Qt::CaseInsensitive))
        path = path.mid(Status_HomeDirectory.size());
    QString favourite;
    if (!Status_RemovedFromPath.isEmpty()) {
        // "/srv" and "/www" join as they are; "/srv" and "www" need a slash between them.
        const bool joined = path.startsWith(u'/') || Status_RemovedFromPath.endsWith(u'/');
        favourite = Status_RemovedFromPath + (joined ? QString() : QStringLiteral("/")) + path;
    } else {
        favourite = path.startsWith(u'/') ? path.mid(1) : path;
    }
    // An empty result, as for the home directory without a removed part, is stored as "/".
    if (favourite.trimmed().isEmpty())
        favourite = QStringLiteral("/");
    if (!Entry_CanBeStored(favourite)) {
        Entry_TellCannotBeStored(this, favourite, kGenericAlerts::kAlert_FavoriteHoldsTabOrBreak());
        return;
    }

    const FTP_ServerPtr server = FTPServer.at(FTPServerID);
    auto addTo = [&favourite](FTP_Server& record) {
        if (!record.Paths.contains(favourite, Qt::CaseInsensitive))
            record.Paths.append(favourite);
    };
    addTo(*server);
    // The save writes the server rows: the row of this server gets the path
    // too when the connection holds a record of its own.
    const tw::Ref<tw::ListBox> servers = LB_Servers();
    for (int row = 0; row < servers->RowCount(); ++row) {
        const FTP_ServerPtr record = ServerList_ServerAt(*servers, row);
        // The pointer test skips the record already changed. Empty IDs are left out, as two
        // records without one would seem to match.
        if (record && record != server && !server->UniqueID.isEmpty() && record->UniqueID == server->UniqueID) {
            addTo(*record);
            break;
        }
    }
    Server_SaveList();
}
