// The engine events of a connection's life and of its log.

#include "mainwindow/layout/dlg_main.h"

#include "framework/gui/menu_router.h"

#include "app/main.h"
#include "app/menu_item_kinds.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_protocol.h"
#include "mainwindow/shell/certificate_problem_text.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

namespace {

// The login stages at which a refusal means the account is wrong.
bool connectionEventsIsAccountStage(const QString& stage)
{
    static const QStringList stages{QStringLiteral("LOGIN-AUTH-1"), QStringLiteral("LOGIN-AUTH-2"),
                                    QStringLiteral("LOGIN-AUTH-3"), QStringLiteral("LOGIN-1"),
                                    QStringLiteral("LOGIN-2")};
    return stages.contains(stage);
}

// The alert of a socket error: a failed TLS handshake names its cause and
// what was wrong with the certificate, any other error the server's absence.
struct ConnectionEventsSocketAlert {
    QString message;
    QString explanation;
};

ConnectionEventsSocketAlert connectionEventsSocketAlert(qint64 code, const QString& address,
                                                        const FTP_CommandSocket* connection)
{
    if (code != FTP_CommandSocket::kTlsHandshakeFailed || !connection)
        return {tw::Fill(GenericErrors::kError_ServerCouldNotBeBound(), address), QString()};
    const QList<QSslError> certificate = connection->GetCertificateErrors();
    if (!certificate.isEmpty())
        return {tw::Fill(GenericErrors::kError_CertificateNotTrusted(), address),
                CertificateProblem_Lines(certificate, address)};
    return {tw::Fill(GenericErrors::kError_SecureConnectionFailed(), address), connection->GetSocketErrorText()};
}

} // namespace

void Dlg_Main::FTP_Handler_ServiceConnected(FTP_InterfaceHandler* sender, const FTP_ServerPtr& server)
{
    SetTitle(server->Name);
    Interface_SetWindowMenuText(server->Name);
    if (!FTP_SenderIsOneShot(sender)) {
        Interface_SelectPanel(2);
        // A connection that logs in again for a save or a listing is the
        // window's connection once more: Close ends it, Open is not offered.
        ToolbarMain()->OpenButton->SetEnabled(false);
        ToolbarMain()->CloseButton->SetEnabled(true);
    }
    // A connection to be secured is made only once the server's certificate
    // is accepted (ServiceSecured).
    if (!FTP_ProtocolSecures(server->Protocol))
        Server_StampLastConnection(server);
    tw::Router().RequestRefresh();
}

void Dlg_Main::FTP_Handler_ServiceSecured(FTP_InterfaceHandler* sender)
{
    if (const FTP_ServerPtr server = FTP_SenderServer(sender))
        Server_StampLastConnection(server);
}

void Dlg_Main::FTP_Handler_ServiceReady(FTP_InterfaceHandler* sender)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    LB_Files()->setEnabled(true);
    Interface_UpdatePlugStatus(true);
}

void Dlg_Main::FTP_Handler_ServiceDisconnected(FTP_InterfaceHandler* sender, qint64 row)
{
    // What the connection still logs opens its file again.
    Log_CloseFileOf(FTP_SenderConnection(sender).get());
    if (FTP_SenderIsOneShot(sender) || row != -1) {
        // A one-shot upload has ended: only its own row changes.
        Server_ClearTransferRow(row);
        tw::Router().RequestRefresh();
        return;
    }
    // Raised by the disconnection itself: that sees to the rest.
    if (Status_Disconnecting)
        return;
    // The run the end cut, if any, is told by its own end, which follows.
    // The folder stays on show, plain or secured: its next use logs in again.
    Interface_UpdatePlugStatus(false);
    Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
    Status_CurrentProcess = -1;
    tw::Router().RequestRefresh();
}

void Dlg_Main::FTP_Handler_SocketError(FTP_InterfaceHandler* sender, qint64 code)
{
    const FTP_ServerPtr server = FTP_SenderServer(sender);
    // Told before the connection is closed.
    const ConnectionEventsSocketAlert alert =
        connectionEventsSocketAlert(code, server ? server->Address : QString(), FTP_SenderConnection(sender).get());
    if (FTP_SenderIsOneShot(sender))
        FTP_CloseOneShot(sender);
    else
        FTP_Disconnect(false);
    EngineEvents_Alert(this, AlertIcon::Caution, alert.message, alert.explanation);
}

void Dlg_Main::FTP_Handler_DataTransferError(FTP_InterfaceHandler* sender, qint64 code)
{
    if (code == FTP_CommandSocket::kClosedByPeer)
        return;
    if (FTP_SenderIsOneShot(sender)) {
        if (const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender))
            connection->AbortProcess();
        Server_ClearTransferRow(FTP_SenderRow(sender));
    } else {
        FTP_AbortProcess(false);
    }
    EngineEvents_Alert(nullptr, AlertIcon::Stop,
                       GenericStrings::kError() + QStringLiteral(" #") + QString::number(code)
                           + QStringLiteral(" (data_sock)"));
}

void Dlg_Main::FTP_Handler_CommandError(FTP_InterfaceHandler* sender, qint64 code, const QString& text)
{
    constexpr qint64 kServiceClosing = 421;
    // A one-shot connection's end after its "QUIT" is no failure of the window's task.
    const bool quiet = code == kServiceClosing && (Status_Idle || FTP_SenderIsOneShot(sender));
    // The error ended a listing: what came of it is no folder, and unless the
    // window let the connection go, the empty list says so in the status line.
    const bool listingFailed = Listing_Cut(sender) && !quiet;
    Interface_ProcessComplete(listingFailed ? kStatus::kStatus_DirectoryListFailed() : GenericStatus::kStatus_Idle(),
                              listingFailed, FTP_SenderConnection(sender).get());
    if (quiet)
        return;
    EngineEvents_Alert(this, AlertIcon::Stop, kErrors::kError_CommandError(), text);
}

void Dlg_Main::FTP_Handler_ServiceLoginError(FTP_InterfaceHandler* sender, const QString& text, const QString& stage,
                                             const QString& initialPath)
{
    const bool oneShot = FTP_SenderIsOneShot(sender);
    if (!oneShot)
        Status_CurrentProcess = -1;
    if (connectionEventsIsAccountStage(stage)) {
        EngineEvents_Alert(this, AlertIcon::Stop, kErrors::kError_AuthenticationFailure(),
                           kErrors::kError_AuthenticationFailureComment());
        if (!FTP_EventTargetsAlive(sender))
            return;
        if (oneShot)
            FTP_CloseOneShot(sender);
        else
            FTP_Disconnect(false);
        return;
    }
    if (stage == u"LOGIN-4") {
        EngineEvents_Alert(this, AlertIcon::Stop, tw::FillEvery(kErrors::kError_DirectoryNotFound(), initialPath),
                           text);
        return;
    }
    EngineEvents_Alert(this, AlertIcon::Stop, kErrors::kError_CommandError(), text);
}

void Dlg_Main::FTP_Handler_CurrentPathUpdated(FTP_InterfaceHandler* sender, const QString& path)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    if (path.contains(u'/'))
        CurrentPath = path;
    StaticText5()->SetText(CurrentPath);
    Interface_UpdateNavBar(CurrentPath);
    Interface_UpdatePathSelector(CurrentPath);
    Interface_UpdateNavigationHistory(CurrentPath);
    if (const FTP_ServerPtr server = FTP_SenderServer(sender)) {
        App().Interface_UpdateRecentItemMenu(server->Name, server->Address, CurrentPath, CurrentPath);
        Interface_SetWindowMenuText(server->Name + u' ' + CurrentPath);
    }
}

void Dlg_Main::FTP_Handler_HomeDirectoryFound(FTP_InterfaceHandler* sender, const QString& serverUserRootPath,
                                              const QString& pathPartRemoved,
                                              const QString& pathBeforeSettingInitialPath)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    Status_HomeDirectory = serverUserRootPath;
    Status_RemovedFromPath = pathPartRemoved;
    Status_ServerDefaultStartPath = pathBeforeSettingInitialPath;
    if (Status_HomeDirectory.endsWith(u'/'))
        Status_HomeDirectory.chop(1);
}

// Each connection's exchange goes to its own log file.
void Dlg_Main::FTP_Handler_CommandSent(FTP_InterfaceHandler* sender, const QString& text, const QString& stage)
{
    Interface_UpdateLog(text, stage, true, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_ServerResponse(FTP_InterfaceHandler* sender, const QString& text, const QString& stage)
{
    Interface_UpdateLog(text, stage, false, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_DataTransferResponse(FTP_InterfaceHandler* sender, const QString& line)
{
    Interface_UpdateLog(line, QString(), false, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_CommandResponse(FTP_InterfaceHandler*, const QString&)
{
    // A reply reaches the log through ServerResponse only.
}

// The window's busy state keeps a second task from being asked for; should one
// be, the connection's log says that it was not started, and the count tells
// an information window that what it sent went nowhere.
void Dlg_Main::FTP_Handler_TaskRefused(FTP_InterfaceHandler* sender, const QString& operation, const QString& stage)
{
    ++Status_TasksRefused;
    Interface_UpdateLog(tw::Fill(kErrors::kError_TaskRefused(), operation, stage) + u'\r', stage, false,
                        FTP_SenderConnection(sender).get());
}
