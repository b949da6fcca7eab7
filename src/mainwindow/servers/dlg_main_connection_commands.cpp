// The commands on the window's current connection: a raw command, abort and
// a change of remote folder, or into a link. Without a connection they do nothing.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dlg_ftp_command.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/servers/warning_question.h"

void Dlg_Main::FTP_SendCommand()
{
    if (!FTP_CurrentConnection())
        return;
    Main& app = App();
    // A prompt closed unanswered must not send the command of an earlier one.
    app.Transfer_Str_Data.clear();
    app.ParentWindow = this;
    const QPointer<Dlg_Main> self(this);
    app.ShowDialog(Dlg_FTPCommand_Instance(), this, true);
    const QString command = app.Transfer_Str_Data;
    app.Transfer_Str_Data.clear();
    if (!self || self->IsClosed() || command.isEmpty())
        return;
    // The prompt was modal: the current connection is read again.
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    Status_CurrentProcess = 19;
    connection->SendCommand(command);
}

void Dlg_Main::FTP_AbortProcess(bool ask)
{
    if (!FTP_CurrentConnection())
        return;
    if (ask && !Interface_ConfirmWarning(*this, kAlerts::kAlert_AbortCurrentProcess()))
        return;
    // The question was modal: the current connection is read again.
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    ProgressBar1()->SetMaximum(0);
    ProgressBar1()->SetValue(0);
    Interface_UpdateStatus(kStatus::kStatus_CancellingCurrentTask(), false);
    Status_CurrentProcess = -1;
    connection->AbortProcess();
}

void Dlg_Main::FTP_ChangeDirectory(const QString& path, bool showStatus)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    const QString target = path.trimmed().isEmpty() ? QStringLiteral("/") : path;
    FTP_ShowChangingDirectory(showStatus);
    connection->ChangeDirectory(target);
}

void Dlg_Main::FTP_EnterLink(const FTP_DirectoryItemPtr& link, const QString& path, Qt::KeyboardModifiers modifiers)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    FTP_ShowChangingDirectory(true);
    Status_LinkEntered = {.Item = link, .Modifiers = modifiers};
    const qint64 refused = Status_TasksRefused;
    connection->EnterLink(*link, path);
    // A refused task tells nothing of the link later.
    if (Status_TasksRefused != refused)
        Status_LinkEntered = {};
}

void Dlg_Main::FTP_ShowChangingDirectory(bool showStatus)
{
    ProgressBar1()->SetMaximum(0);
    Interface_ShowProgressBar(true);
    if (showStatus && Status_ConnectionType == 0)
        Interface_UpdateStatus(kStatus::kStatus_ChangingDirectory(), false);
    Status_CurrentProcess = 13;
}
