// Disconnecting: the window's own connection ends and its remote side resets.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "engine/ftp_command_socket.h"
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

    LB_Files()->DeleteAllRows();
    ToolbarMain()->OpenButton->SetEnabled(true);
    ToolbarMain()->CloseButton->SetEnabled(false);
    if (Status_NavigationHistory)
        Status_NavigationHistory->Reset();
    Interface_ShowProgressBar(false);
    NavBar()->EnableBackButton(false);
    NavBar()->EnableForwardButton(false);
    ST_Items()->SetText(QString());
    // Only a connection that got as far as the remote page has a page to go
    // back from: after a failed one the page it was started from stays.
    const int page = PagePanel1()->Value();
    if (page == 2 || page == 3)
        Interface_SelectPanel(-1);
    Status_CurrentProcess = -1;

    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (connection && connection->IsConnected())
        connection->CloseConnection(false);
    // The engine tells nothing more of a save cut off here: its editor keeps
    // the text and its changed mark.
    for (const EditorSavesInFlight::Ended& save : Status_EditorSaves.EndAll())
        Editor_SaveEnded(save.file, false);

    // A list on a hidden page would take the keys, and the menus would follow it.
    if (PagePanel1()->Value() == 0)
        LB_Servers()->setFocus();
    tw::Router().RequestRefresh();
    Interface_UpdatePlugStatus(false);
    Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
}
