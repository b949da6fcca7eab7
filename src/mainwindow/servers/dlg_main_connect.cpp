// Connecting: the window's own connection and the one-shot uploads started
// from a server row.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/string_helpers.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/c_transfer_progress_data.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/servers/server_list_rows.h"

namespace {

// The banner each connection's log begins with.
QString connect_Banner()
{
    return QStringLiteral("Tarnwell v1.5.3, ") + Version::kAppCopyright() + u'\n';
}

// "Connecting to 10.0.0.5 Port: 21 ...": no apostrophe, not even one of the address.
QString connect_ConnectingLine(const FTP_Server& server)
{
    QString line = tw::Fill(GenericStatus::kStatus_ConnectingToCustom(), server.Address + u' '
                                                                              + GenericStrings::kPortLabel() + u' '
                                                                              + QString::number(server.Port) + u' ');
    line.remove(u'\'');
    return line + u'\n';
}

// The location record's fields by position; a missing one is empty.
QString connect_Field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

} // namespace

void Dlg_Main::FTP_Connect(qint64 connectionType, const QString& location)
{
    const bool oneShot = connectionType == 1;

    // The location selects its server's row: the first whose name and address match.
    QString path;
    if (!location.trimmed().isEmpty()) {
        const QStringList fields = location.split(u'\t');
        const QString name = connect_Field(fields, 0);
        const QString address = connect_Field(fields, 1);
        path = connect_Field(fields, 2).trimmed();
        if (!name.isEmpty() && !address.isEmpty()) {
            tw::ListBox& list = *LB_Servers();
            for (int row = 0; row < list.RowCount(); ++row) {
                const FTP_ServerPtr server = ServerList_ServerAt(list, row);
                if (server && server->Name.compare(name, Qt::CaseInsensitive) == 0
                    && server->Address.compare(address, Qt::CaseInsensitive) == 0) {
                    list.SetListIndex(row);
                    break;
                }
            }
        }
    }

    // No server, no connection; and none in clear text to a host that speaks SFTP.
    const FTP_ServerPtr server = FTP_GetServer();
    if (!server)
        return;
    if (server->Protocol == FTP_Protocol::Sftp) {
        FTPS_Connect();
        return;
    }

    qint64 row = -1;
    if (oneShot) {
        row = LB_Servers()->ListIndex();
    } else {
        // One connection per window: one still logged in ends first.
        if (const QSharedPointer<FTP_CommandSocket> previous = FTP_CurrentConnection();
            previous && previous->IsConnected())
            FTP_Disconnect(false);
        Status_ConnectionType = connectionType;
        Status_HomeDirectory.clear();
        Status_RemovedFromPath.clear();
        Status_LogMark_Count = 0;
        LB_Files()->DeleteAllRows();
        ToolbarMain()->OpenButton->SetEnabled(false);
        ToolbarMain()->CloseButton->SetEnabled(true);
        ProgressBar1()->SetMaximum(0);
        Interface_ShowProgressBar(true);
        Interface_UpdateStatus(GenericStatus::kStatus_ConnectingToServer(), false);
    }

    // Every connection gets a number of its own, kept over restarts; it names its log file.
    Main& app = App();
    app.Prefs_ConnectionID = Log_NewConnectionNumber(app.Prefs_ConnectionID);
    const qint64 number = app.Prefs_ConnectionID;
    if (!oneShot)
        Status_ConnectionID = number;
    app.Prefs_Save();

    Interface_AppendLog(connect_Banner(), number);
    Interface_AppendLog(connect_ConnectingLine(*server), number);

    const QSharedPointer<FTP_CommandSocket> connection = FTP_OpenConnection(server, row);
    connectionNumbers_.insert(connection.get(), number);
    server->SetIndex(connection->Index);
    // The engine wants the folder without its slashes; the saved record keeps them.
    connection->SetInitialPath(path.isEmpty() ? Strings_TrimChars(server->InitialPath, QStringLiteral("/")) : path);

    if (!oneShot) {
        Status_ShowInvisibleFiles = server->HiddenFilesVisible;
        if (const tw::Ref<tw::MenuItem> item = ServerShowInvisibleFiles())
            item->SetChecked(Status_ShowInvisibleFiles);
        Status_CurrentProcess = 20;
        connection->Connect();
    } else {
        auto progress = std::make_shared<cTransferProgressData>();
        progress->SetStatusString(GenericStatus::kStatus_ConnectingToServer());
        progress->FTPCommandSocket = connection.get();
        if (row >= 0)
            LB_Servers()->SetCellTag(int(row), 1, QVariant::fromValue(TransferProgressTag(progress)));
        // The uploads log in first: the connection is not opened here.
        const tw::Array<tw::FolderItem> items = Status_Dragged_FolderItems;
        Status_Dragged_FolderItems.clear();
        for (const tw::FolderItem& item : items)
            connection->Upload(item, Status_Upload_TargetFolder, false, QString());
    }
    tw::Router().RequestRefresh();
}

void Dlg_Main::Server_Connect()
{
    const tw::ListBox& list = *LB_Servers();
    const int row = list.ListIndex();
    if (row < 0)
        return;
    const FTP_ServerPtr server = list.RowTagAs<FTP_ServerPtr>(row);
    if (server && server->Protocol == FTP_Protocol::Sftp)
        FTPS_Connect();
    else
        FTP_Connect(0, QString());
}

void Dlg_Main::FTPS_Connect()
{
    tw::Modal().MsgBox(QStringLiteral("FTPS connection code here"), tw::msgbox::OK, QString(), this);
}
