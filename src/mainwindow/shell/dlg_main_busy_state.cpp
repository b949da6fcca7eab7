// The busy state of an engine task, and which connection an event came from.

#include "mainwindow/layout/dlg_main.h"

#include "engine/ftp_command_socket.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"

namespace {

// A one-shot upload shows its progress in its server row, not in the window.
bool busyState_IsOneShot(const FTP_CommandSocket* connection)
{
    // -1 means no server row is the target. A null connection is no one-shot either, so the window
    // itself then shows the busy state.
    return connection && connection->ParentTargetRowIndex != -1;
}

} // namespace

// The window keeps a share of the listener, so it outlives the caller's. The window and index
// stored here are what FTP_SenderConnection later reads to find the connection.
QSharedPointer<_wrapper_FTP_Handler> Dlg_Main::FTP_NewListener(qint64 index)
{
    QSharedPointer<_wrapper_FTP_Handler> listener(new _wrapper_FTP_Handler);
    listener->SetWindow(this);
    listener->SetIndex(index);
    FTP_Handler_BindEvents(*listener);
    listeners_.append(listener);
    return listener;
}

QSharedPointer<FTP_CommandSocket> Dlg_Main::FTP_SenderConnection(FTP_InterfaceHandler* handler) const
{
    // A null handler or one of another type casts to null, and a listener of another window is
    // refused: its index would pick an unrelated connection here.
    const auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(handler);
    if (!listener || listener->Window() != this)
        return nullptr;
    const qint64 index = listener->Index();
    // LastIndex() is itself a valid index, hence ">" and not ">=".
    if (index < 0 || index > FTP_Command.LastIndex())
        return nullptr;
    return FTP_Command[index];
}

QSharedPointer<FTP_CommandSocket> Dlg_Main::FTP_CurrentConnection() const
{
    if (FTPCommandID < 0 || FTPCommandID > FTP_Command.LastIndex())
        return nullptr;
    return FTP_Command[FTPCommandID];
}

void Dlg_Main::Interface_ProcessInitiated(bool abortable, qint64 code)
{
    // The temporary shared pointer lives until this call returns, which keeps the connection alive
    // while the raw pointer is in use.
    Interface_ProcessInitiated(abortable, code, FTP_CurrentConnection().get());
}

// A one-shot upload leaves the file list, progress bar and abort button alone, so the window stays
// usable; only the menu refresh is requested for it.
void Dlg_Main::Interface_ProcessInitiated(bool abortable, qint64 code, FTP_CommandSocket* connection)
{
    if (!busyState_IsOneShot(connection)) {
        Status_CurrentProcess = code;
        LB_Files()->setEnabled(false);
        ProgressBar1()->SetMaximum(0);
        ProgressBar1()->SetValue(0);
        ToolbarMain()->AbortButton->SetEnabled(abortable);
        Interface_ShowProgressBar(true);
    }
    tw::Router().RequestRefresh();
}

void Dlg_Main::Interface_ProcessComplete(const QString& text, bool error)
{
    Interface_ProcessComplete(text, error, FTP_CurrentConnection().get());
}

// The counterpart of Interface_ProcessInitiated. The connection is reset and progress flushed for
// one-shot uploads too, but the window's own state is put back only for other tasks, which had
// changed it.
void Dlg_Main::Interface_ProcessComplete(const QString& text, bool error, FTP_CommandSocket* connection)
{
    if (connection)
        connection->Reset();
    Interface_FlushProgress();
    if (!busyState_IsOneShot(connection)) {
        Status_CurrentProcess = -1;
        // Enabled before the focus is set below, as a disabled widget does not take it.
        LB_Files()->setEnabled(true);
        ToolbarMain()->AbortButton->SetEnabled(false);
        // Only where it is shown: a task's end may come after a disconnection
        // took the window back to the server list.
        if (PagePanel1()->Value() == 2)
            LB_Files()->setFocus();
        Interface_ShowProgressBar(false);
        Interface_UpdateStatus(text, error);
    }
    tw::Router().RequestRefresh();
}
