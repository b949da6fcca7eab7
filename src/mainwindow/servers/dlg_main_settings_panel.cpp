// The settings page: the form of one server account, how it is filled and
// emptied, its protocol rule, and Save.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/button_row_list.h"
#include "common/link_opening.h"
#include "common/texts/localized_texts.h"
#include "common/unstorable_entry.h"
#include "dialogs/dlg_new_server.h"
#include "framework/gui/sound_player.h"
#include "mainwindow/servers/account_secrets.h"
#include "mainwindow/servers/accounts_field_validator.h"
#include "mainwindow/servers/accounts_fields.h"
#include "mainwindow/servers/accounts_sync.h"
#include "mainwindow/servers/server_list_rows.h"
#include "mainwindow/servers/web_hosting_offer.h"

#include <QPointer>

namespace {

// The protocol a row's text stands for; -1 for a text that names none.
qint64 settingsProtocolOfText(const QString& text)
{
    // The numbers are those kept in a record's Protocol and also the menu's row numbers, so texts,
    // numbers and rows must change together.
    if (text == Multilingua::kProtocol_FTP())
        return 0;
    if (text == Multilingua::kProtocol_FTPES_TLS())
        return 1;
    if (text == Multilingua::kProtocol_FTPS_TLS())
        return 2;
    if (text == Multilingua::kProtocol_SFTP())
        return 3;
    return -1;
}

// The three protocols the engine serves, and "SFTP" only for a record that
// has it, so that saving such a record keeps its protocol.
void settingsProtocolRows(tw::PopupMenu& menu, bool withSftp)
{
    const int wanted = withSftp ? 4 : 3;
    // The count alone tells the two row sets apart, 3 without SFTP and 4 with it. A menu that
    // already fits is left as it is.
    if (menu.RowCount() == wanted)
        return;
    menu.DeleteAllRows();
    // Added in the order of the protocol numbers, because Server_Populate selects the row by
    // number.
    menu.AddRow(Multilingua::kProtocol_FTP());
    menu.AddRow(Multilingua::kProtocol_FTPES_TLS());
    menu.AddRow(Multilingua::kProtocol_FTPS_TLS());
    if (withSftp)
        menu.AddRow(Multilingua::kProtocol_SFTP());
}

} // namespace

void Dlg_Main::Interface_GuardSettingsFields()
{
    // Runs at every filling of the form, so the test keeps it to one validator.
    if (!ED_Password()->validator())
        ED_Password()->setValidator(new AccountsFieldValidator(&*ED_Password()));
}

// Pages 0 and 2 give the record of the selected row; page 1 builds a new one from the form. An
// empty result means no row, another page or a refused entry, and PB_Save_Pressed then leaves the
// form open.
FTP_ServerPtr Dlg_Main::FTP_GetServer()
{
    const int page = PagePanel1()->Value();
    if (page == 0 || page == 2) {
        const tw::ListBox& list = *LB_Servers();
        return ServerList_ServerAt(list, list.ListIndex());
    }
    if (page != 1)
        return {};

    // A field or path changed in silence would be another server or folder: it is mended first.
    if (!Settings_FieldsCanBeStored() || !PathList().RowsCanBeStored(this, kGenericAlerts::kAlert_PathHoldsTabOrBreak()))
        return {};
    const tw::ListBox& paths = *LB_Paths();
    // The selected path wins, otherwise the first one. The last row is the one for adding, so a
    // path exists only from two rows on: "/www" and the adding row give "/www", the adding row
    // alone gives an empty path.
    QString initialPath;
    if (paths.ListIndex() >= 0)
        initialPath = paths.Cell(paths.ListIndex(), 1).trimmed();
    else if (paths.RowCount() >= 2)
        initialPath = paths.Cell(0, 1).trimmed();
    // A protocol text that names none gives -1, which is raised to 0, FTP. The date and the
    // identifier are new here; PB_Save_Pressed replaces both when a server is being edited.
    return FTP_ServerPtr::create(
        ED_Name()->Text(), ED_Site()->Text(), Accounts_ReadPort(ED_Port()->Text()), Interface_PathList_Serialize(),
        initialPath, CK_PassiveMode()->Value(), ED_User()->Text(), ED_Password()->Text(),
        std::max<qint64>(0, settingsProtocolOfText(PM_Protocol()->Text())), ED_BaseURL()->Text(),
        FTP_Date::create(), CK_ShowHiddenFiles()->Value(), FTP_Server().CreateUniqueID());
}

bool Dlg_Main::Settings_FieldsCanBeStored()
{
    // The password is not in this list; its field has the validator set by
    // Interface_GuardSettingsFields. The check stops at the first refused field, so the user is
    // told of one at a time.
    for (const tw::Ref<tw::TextField>& field : {ED_Name(), ED_Site(), ED_Port(), ED_User(), ED_BaseURL()}) {
        if (Entry_CanBeStored(field->Text()))
            continue;
        const QPointer<tw::TextField> alive(&*field);
        Entry_TellCannotBeStored(this, field->Text(), kGenericAlerts::kAlert_ServerFieldHoldsTabOrBreak());
        // The box waited in an event loop of its own, where the window may have gone.
        if (alive) {
            alive->setFocus();
            alive->selectAll();
        }
        return false;
    }
    return true;
}

void Dlg_Main::Server_New()
{
    // With -1 here and no edited identifier, Save adds a server instead of replacing one.
    Status_SelectedServerIndex = -1;
    Accounts().editedID.clear();
    // The name is read from this string after the dialog, so it is emptied first: a text left from
    // earlier use would otherwise pass for the new server's name.
    App().Transfer_Str_Data.clear();
    QPointer<Dlg_Main> self(this);
    Dlg_NewServer_Instance().ShowModal();
    if (!self)
        return;
    const QString name = App().Transfer_Str_Data;
    if (name.trimmed().isEmpty())
        return;
    // The reset does not touch the name field, which is set just after it.
    Interface_ResetSettingsPanel();
    Interface_SelectPanel(1);
    ED_Name()->SetText(name);
    ED_Site()->setFocus();
}

void Dlg_Main::Server_Edit(qint64 row)
{
    Status_SelectedServerIndex = row;
    const FTP_ServerPtr server = ServerList_ServerAt(*LB_Servers(), row);
    if (!server) {
        tw::Sound().Beep();
        return;
    }
    // Save finds the server again by its identifier, whatever a reload did to the rows.
    Accounts().editedID = server->UniqueID;
    Server_Populate(server);
    Interface_SelectPanel(1);
    ED_Name()->setFocus();
    ED_Name()->selectAll();
}

void Dlg_Main::Server_Populate(const FTP_ServerPtr& server)
{
    Interface_GuardSettingsFields();
    ED_Name()->SetText(server->Name);
    ED_Site()->SetText(server->Address);
    const qint64 protocol = FTP_StoredProtocol(server->Protocol);
    // The rows come before the selection: row 3, SFTP, exists only once the fourth row has been
    // added.
    settingsProtocolRows(*PM_Protocol(), protocol == 3);
    if (0 <= protocol && protocol <= 3)
        PM_Protocol()->SetListIndex(int(protocol));
    // Set after the protocol, as is the passive mode below: PM_Protocol_SelectionChanged writes 21
    // or 22 into the port, which would replace a stored 2121 if it ran later.
    ED_Port()->SetText(QString::number(server->Port));

    tw::ListBox& paths = *LB_Paths();
    paths.DeleteAllRows();
    for (qsizetype i = 0; i < server->Paths.size(); ++i)
        Interface_PathList_AddRow(i, server->Paths.at(i));
    PathList().AppendAddRow();
    // The initial path is the selected row, or none is: Save then keeps it.
    paths.SetListIndex(server->InitialPath.isEmpty() ? -1 : int(server->Paths.indexOf(server->InitialPath)));

    CK_PassiveMode()->SetValue(server->TransferMode);
    // A password the locked store could not give at loading is asked for again.
    if (server->Password.isEmpty() && !server->UniqueID.isEmpty() && !Accounts_Secrets().Known(server->UniqueID)) {
        // A password found now is put into the record as well as the field, so the next filling
        // does not read the store again. With any other status the field stays empty.
        const tw::SecretRead read = Accounts_Secrets().Read(server->UniqueID);
        if (read.status == tw::SecretStatus::Found)
            server->Password = read.secret;
    }
    ED_User()->SetText(server->UserID);
    ED_Password()->SetText(server->Password);
    ED_BaseURL()->SetText(server->BaseURL);
    CK_ShowHiddenFiles()->SetValue(server->HiddenFilesVisible);
}

void Dlg_Main::Interface_ResetSettingsPanel()
{
    Interface_GuardSettingsFields();
    ED_Site()->SetText(QString());
    ED_User()->SetText(QString());
    ED_Password()->SetText(QString());
    LB_Paths()->DeleteAllRows();
    PathList().AppendAddRow();
    settingsProtocolRows(*PM_Protocol(), false);
    PM_Protocol()->SetListIndex(0);
    ED_Port()->SetText(QStringLiteral("21"));
    CK_PassiveMode()->SetValue(true);
    ED_BaseURL()->SetText(QString());
}

void Dlg_Main::PM_Protocol_Opening(tw::PopupMenu* sender)
{
    settingsProtocolRows(*sender, false);
    sender->SetListIndex(0);
}

// Choosing a protocol overwrites the port, even one typed by hand. FTP leaves the passive box
// free, both TLS kinds lock it on and SFTP locks it off; a text that names no protocol changes
// nothing.
void Dlg_Main::PM_Protocol_SelectionChanged(tw::PopupMenu* sender, qint64)
{
    tw::CheckBox& passive = *CK_PassiveMode();
    switch (settingsProtocolOfText(sender->Text())) {
    case 0:
        ED_Port()->SetText(QStringLiteral("21"));
        passive.setEnabled(true);
        break;
    case 1:
    case 2:
        ED_Port()->SetText(QStringLiteral("21"));
        passive.SetValue(true);
        passive.setEnabled(false);
        break;
    case 3:
        ED_Port()->SetText(QStringLiteral("22"));
        passive.SetValue(false);
        passive.setEnabled(false);
        break;
    default:
        break;
    }
}

void Dlg_Main::PB_Save_Pressed(tw::BevelButton*)
{
    const FTP_ServerPtr server = FTP_GetServer();
    if (!server)
        return;
    AccountsSync& sync = Accounts();
    // No edited server means a new one, which keeps the identifier and the empty date
    // FTP_GetServer gave it.
    if (Status_SelectedServerIndex == -1 || sync.editedID.isEmpty()) {
        Server_AddToList(server);
        Interface_SelectPanel(0);
        return;
    }

    // The edited server keeps its identifier (its password is stored under
    // it), its last-connection date and, with no path row chosen, its initial path.
    const QString id = sync.editedID;
    qint64 row = -1;
    FTP_ServerPtr edited;
    tw::ListBox& list = *LB_Servers();
    // The loop ends at the first match. If none is found, row stays -1 and edited stays null,
    // which the steps below rely on.
    for (int r = 0; r < list.RowCount() && !edited; ++r) {
        const FTP_ServerPtr server = ServerList_ServerAt(list, r);
        if (server && server->UniqueID == id) {
            edited = server;
            row = r;
        }
    }
    QDateTime keptDate;
    if (edited && edited->LastModified)
        keptDate = Accounts_ReadDate(Accounts_WriteDate(*edited->LastModified)).value_or(QDateTime());

    // The new record gets a date object of its own. If no date could be kept it is invalid, which
    // the list shows as never connected.
    server->LastModified = FTP_Date::create(keptDate);
    server->UniqueID = id;
    // With no path selected FTP_GetServer has taken the first one. An edited server whose initial
    // path is not among its saved paths would lose it here without this step.
    if (LB_Paths()->ListIndex() < 0 && edited)
        server->InitialPath = edited->InitialPath;
    // If the row has gone since editing began, the server is added again under its old identifier,
    // so the entries are not lost.
    if (row >= 0)
        Server_Update(server, row);
    else
        Server_AddToList(server);
    Interface_SelectPanel(0);
}

void Dlg_Main::PB_BuyWebSpace_Pressed(tw::BevelButton*)
{
    Interface_OpenUrl(Server_WebHostingOfferUrl(Server_WebHostingBase(), Version::kLanguageCode()));
}

void Dlg_Main::NavBar_Servers_HeadingButton(cNavBar*)
{
    Server_New();
}

void Dlg_Main::NavBar_Servers_ActionMenu(cNavBar*)
{
    Interface_CM_Servers(true);
}

void Dlg_Main::NavBar_Settings_ActionMenu(cNavBar*)
{
    Interface_CM_Server(true);
}
