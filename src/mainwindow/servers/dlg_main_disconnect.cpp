// Disconnecting: the window's own connection ends and its remote side resets.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/clock.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "mainwindow/servers/warning_question.h"

#include <QScopedValueRollback>

void Dlg_Main::FTP_Disconnect(bool ask)
{
    if (ask && !Status_Idle && !Interface_ConfirmWarning(*this, kAlerts::kAlert_CloseConnectionWithServerBusy()))
        return;
    // The disconnection events this causes find the window seen to.
    const QScopedValueRollback<bool> disconnecting(Status_Disconnecting, true);

    if (Status_ConnectionType == 0)
        Interface_UpdateStatus(kStatus::kStatus_DisconnectingFromServer(), false);

    // The connection's own row gets the date, whichever row is selected now.
    const FTP_ServerPtr server =
        FTPServerID >= 0 && FTPServerID < FTPServer.size() ? FTPServer.at(FTPServerID) : FTP_ServerPtr();
    const qint64 row = server ? Server_RowOf(server) : -1;
    if (row >= 0) {
        server->UpdateDate(tw::Clock_Now());
        Server_UpdateDate(server, row);
        if (LB_Servers()->SortingColumn() != -1)
            LB_Servers()->Sort();
        Server_SaveList();
    }

    LB_Files()->DeleteAllRows();
    ToolbarMain()->OpenButton->SetEnabled(true);
    ToolbarMain()->CloseButton->SetEnabled(false);
    if (Status_NavigationHistory)
        Status_NavigationHistory->Reset();
    Interface_ShowProgressBar(false);
    NavBar()->EnableBackButton(false);
    NavBar()->EnableForwardButton(false);
    ST_Items()->SetText(QString());
    Interface_SelectPanel(-1);
    Status_CurrentProcess = -1;

    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (connection && connection->IsConnected())
        connection->CloseConnection(false);

    LB_Servers()->setFocus();
    tw::Router().RequestRefresh();
    Interface_UpdatePlugStatus(false);
    Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
}
