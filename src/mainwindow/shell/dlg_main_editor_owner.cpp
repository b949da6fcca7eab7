// What the window's editor windows ask of it: where their saves may go, the
// upload of a save, and the word that such an upload has ended.

#include "mainwindow/layout/dlg_main.h"

#include "common/editor_window_api.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"
#include "mainwindow/shell/editor_save_alert.h"

// The same four fields identify an account when an editor is given its source and when a save is
// checked against the connection, so both sides must be built here to compare equal. The password
// is not part of it.
EditorSourceAccount Dlg_Main::Editor_Account(const FTP_Server& server)
{
    return {.Address = server.Address, .Port = server.Port, .UserID = server.UserID, .Name = server.Name};
}

// A window's ID is its index in Dialog_Edit, so the slot is emptied and not removed: with three
// editors, releasing 1 must leave the third at index 2. An ID outside the array is ignored.
void Dlg_Main::Editor_ReleaseSlot(qint64 windowID)
{
    if (windowID >= 0 && windowID < Dialog_Edit.size())
        Dialog_Edit[windowID] = nullptr;
}

bool Dlg_Main::Editor_ConnectedTo(const EditorSourceAccount& account) const
{
    // The index is checked against the list's size before at() is called, which requires a valid
    // index.
    if (!FTP_CurrentConnection() || FTPCommandID >= FTPServer.size())
        return false;
    const FTP_ServerPtr server = FTPServer.at(FTPCommandID);
    return server && Editor_Account(*server).SameAs(account);
}

// False means that nothing was started or recorded. True means only that the upload was handed to
// the connection; how it went comes later through Editor_SaveEnded.
bool Dlg_Main::Editor_Upload(const EditorSourceAccount& account, const tw::FolderItem& file, const QString& folder)
{
    // This also guarantees the current connection that is dereferenced below.
    if (!Editor_ConnectedTo(account))
        return false;
    // Recorded before the upload is asked for, so that its end finds the save in the list however
    // soon it comes.
    Status_EditorSaves.Start(file);
    // A running operation keeps its own kind for its progress and end texts.
    if (Status_Idle)
        Status_ProcessType = 5;
    // Type "I" sends the bytes unchanged, whatever transfer mode the window's menu has checked.
    FTP_CurrentConnection()->Upload(file, folder, true, QStringLiteral("I"));
    return true;
}

// A null file ends all the saves in flight at once. Each open editor is told of the end, with the
// file passed along.
void Dlg_Main::Editor_SaveEnded(const tw::FolderItem& file, bool success)
{
    if (file.IsNull())
        Status_EditorSaves.EndAll();
    else
        Status_EditorSaves.End(file);
    // A window that closes from here takes its slot with it.
    const tw::Array<QPointer<tw::WindowBase>> editors = Dialog_Edit;
    // A window destroyed during an earlier turn reads as null here, since the copy holds
    // QPointers.
    for (const QPointer<tw::WindowBase>& window : editors) {
        if (EditorWindowApi* editor = EditorWindow_Open(window.data()))
            editor->SaveEnded(file, success);
    }
}

void Dlg_Main::Editor_TellSaveFailed(FTP_InterfaceHandler* sender, const tw::FolderItem& file, EditorServerCopy copy,
                                     const QString& reason)
{
    // Set before the alert is shown, so that code running while it is open already finds the
    // failure told.
    Status_SaveFailureTold = true;
    const FTP_ServerPtr server = FTP_SenderServer(sender);
    const EditorSaveAlert alert =
        EditorSave_FailureAlert(file.Name(), server ? server->Address : QString(), copy, reason);
    EngineEvents_Alert(this, AlertIcon::Stop, alert.message, alert.explanation);
}

// Returns false once this window is destroyed or closed, and the caller must then leave its
// members alone. With no saves it only reports whether the window is still there.
bool Dlg_Main::Editor_SavesFailed(FTP_InterfaceHandler* sender, const QList<EditorSavesInFlight::Ended>& saves,
                                  const QString& reason)
{
    const QPointer<Dlg_Main> self(this);
    // All the saves are ended before the first alert, because the window may go while an alert is
    // open and the remaining editors would then never hear of theirs.
    for (const EditorSavesInFlight::Ended& save : saves)
        Editor_SaveEnded(save.file, false);
    for (const EditorSavesInFlight::Ended& save : saves) {
        // Checked before each alert, as the previous one may have outlived the window. The
        // QPointer is tested first, since IsClosed needs a living object.
        if (!self || IsClosed())
            return false;
        Editor_TellSaveFailed(sender, save.file, save.copy, reason);
    }
    return self && !IsClosed();
}

// Gives the first match in slot order, or null when no open editor shows that remote file.
// Released slots stay in the array as null entries.
tw::WindowBase* Dlg_Main::Editor_Showing(const QString& path, const QString& name) const
{
    for (const QPointer<tw::WindowBase>& window : Dialog_Edit) {
        if (const EditorWindowApi* editor = EditorWindow_Open(window.data());
            editor && editor->ShowsRemoteFile(path, name))
            return window.data();
    }
    return nullptr;
}
