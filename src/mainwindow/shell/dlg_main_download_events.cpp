// The engine events of downloads: the job, each file, the file-exists
// question, the transfer type and the opening of a downloaded file.

#include "mainwindow/layout/dlg_main.h"

#include "common/editor_window_api.h"

#include "framework/core/clock.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "common/downloaded_file_opening.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include <QDir>

namespace {

_wrapper_FTP_Handler* downloadEventsListener(FTP_InterfaceHandler* sender)
{
    return dynamic_cast<_wrapper_FTP_Handler*>(sender);
}

} // namespace

void Dlg_Main::FTP_Handler_DownloadProcessInitiated(FTP_InterfaceHandler* sender)
{
    if (_wrapper_FTP_Handler* listener = downloadEventsListener(sender)) {
        listener->DownloadFailureTold = false;
        listener->DownloadRefusals.clear();
    }
    Walk_TakeUnread(sender);
    Interface_ProcessInitiated(true, 0, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FileDownloadInitiated(FTP_InterfaceHandler* sender, const QString&, qint64)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    Transfered = 0;
    Status_TransferStart = tw::Clock_Ticks();
    Status_TransferLast = tw::Clock_Ticks();
}

QString Dlg_Main::FTP_Handler_TransferType(FTP_InterfaceHandler*)
{
    const auto checked = [](const tw::Ref<tw::MenuItem>& item) { return item && item->Checked(); };
    if (checked(TransferModeAutomaticMenu()))
        return QString();
    if (checked(TransferModeTextMenu()))
        return QStringLiteral("A");
    if (checked(TransferModeBinaryMenu()))
        return QStringLiteral("I");
    return QString();
}

FTP_OverwriteAnswer Dlg_Main::FTP_Handler_FileDownloadOverwrite(FTP_InterfaceHandler* sender,
                                                                const tw::FolderItem& file)
{
    // The copy of a file opened for viewing or editing is always fetched anew.
    if (Status_ProcessType == 1)
        return FTP_OverwriteAnswer::Replace;
    return FTP_AnswerFileExists(sender, file);
}

void Dlg_Main::FTP_Handler_FileDownloadAccepted(FTP_InterfaceHandler*, const QString&)
{
    ProgressBar1()->SetMaximum(100);
    ProgressBar1()->SetValue(0);
}

void Dlg_Main::FTP_Handler_FileDownloadSkipped(FTP_InterfaceHandler*, const QString&)
{
    ProgressBar1()->SetMaximum(0);
    ProgressBar1()->SetValue(0);
    File_Edit_Inline_DownloadEnded();
}

void Dlg_Main::FTP_Handler_FileDownloadComplete(FTP_InterfaceHandler*, const QString& name, const QString&,
                                                const tw::FolderItem&, bool success, const QString& error)
{
    Interface_FlushProgress();
    ProgressBar1()->SetMaximum(100);
    ProgressBar1()->SetValue(100);
    if (success)
        return;
    File_Edit_Inline_DownloadEnded();
    EngineEvents_Alert(this, AlertIcon::Stop,
                       tw::Fill(kErrors::kError_FailedDownload(), name.isEmpty() ? QStringLiteral("????") : name), error);
}

void Dlg_Main::FTP_Handler_DownloadProcessComplete(FTP_InterfaceHandler* sender, bool success)
{
    if (success) {
        // A move or a copy reports its download's end only when no upload
        // half follows: nothing else would leave the busy state.
        const bool movedOrCopied = Status_ProcessType == 3 || Status_ProcessType == 4;
        Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
        if (Status_ProcessType != 1 && !movedOrCopied)
            Interface_PlayTaskCompleteSound();
    } else {
        _wrapper_FTP_Handler* listener = downloadEventsListener(sender);
        const bool told = listener && std::exchange(listener->DownloadFailureTold, false);
        const QStringList refusals =
            (listener ? std::exchange(listener->DownloadRefusals, {}) : QStringList()) + Walk_TakeUnread(sender);
        Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
        File_Edit_Inline_DownloadEnded();
        // The entries passed over are named even when the failure that ended the run was told.
        if (!refusals.isEmpty())
            EngineEvents_ListAlert(sender, AlertIcon::Stop, kErrors::kError_DownloadError(), refusals);
        else if (!told)
            EngineEvents_Alert(this, AlertIcon::Stop, kErrors::kError_DownloadError());
        if ((!refusals.isEmpty() || !told) && !FTP_EventTargetsAlive(sender))
            return;
    }
    Status_ApplyToAll = false;
    Local_File_Refresh(&*LB_Files_Local());
}

// This computer refused the file: the one alert of the job says where and
// the system's reason.
void Dlg_Main::FTP_Handler_FileDownloadLocalError(FTP_InterfaceHandler* sender, const QString&, const QString& path,
                                                  const QString& reason)
{
    if (_wrapper_FTP_Handler* listener = downloadEventsListener(sender))
        listener->DownloadFailureTold = true;
    File_Edit_Inline_DownloadEnded();
    EngineEvents_Alert(this, AlertIcon::Stop,
                       tw::Fill(kErrors::kError_DownloadNotWritten(), QDir::toNativeSeparators(path)), reason);
}

// An entry the download passed over: named with the others when the run ends.
void Dlg_Main::FTP_Handler_FileDownloadRefused(FTP_InterfaceHandler* sender, const QString& name, const QString&,
                                               const QString& reason)
{
    if (_wrapper_FTP_Handler* listener = downloadEventsListener(sender))
        listener->DownloadRefusals.append(u'\'' + name + u"': "_qs + reason);
}

// The server went in the middle of the download: the window leaves the
// connection as Close does, then says which server and file, and that the
// part that arrived waits for a resume, or that none was kept (a file it was
// to replace is as it was, and a resume would add to the wrong file).
void Dlg_Main::FTP_Handler_DownloadConnectionLost(FTP_InterfaceHandler* sender, const QString& name,
                                                  const tw::FolderItem& kept)
{
    const FTP_ServerPtr server = FTP_SenderServer(sender);
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    File_Edit_Inline_DownloadEnded();
    Status_ApplyToAll = false;
    FTP_Disconnect(false);
    Local_File_Refresh(&*LB_Files_Local());
    EngineEvents_Alert(this, AlertIcon::Stop,
                       tw::Fill(kErrors::kError_DownloadConnectionLost(), server ? server->Address : QString(), name),
                       kept.IsNull() ? kErrors::kError_DownloadConnectionLostNothingKeptComment()
                                     : kErrors::kError_DownloadConnectionLostComment());
}

void Dlg_Main::FTP_Handler_DownloadProcessCancelled(FTP_InterfaceHandler* sender)
{
    Interface_ProcessComplete(kAlerts::kAlert_DownloadCancelled(), false, FTP_SenderConnection(sender).get());
    File_Edit_Inline_DownloadEnded();
}

FTP_Window Dlg_Main::FTP_Handler_FileOpen(FTP_InterfaceHandler* sender, const QString& name, const QString& path,
                                          const tw::FolderItem& file)
{
    // An item passed over (a link that led to a folder) has no copy to open.
    if (!file)
        return FTP_Window();
    ProgressBar1()->SetMaximum(100);
    ProgressBar1()->SetValue(100);
    Interface_UpdateStatus(tw::Fill(GenericStatus::kStatus_LoadingCustom(), name), false);
    Status_CurrentProcess = -1;
    // The status shows before a slow open; no events run meanwhile.
    ST_Status()->repaint();
    ProgressBar1()->repaint();

    const bool viewable = App().File_IsaPicture(file) || App().File_IsaTextFile(file);
    if (viewable && Status_EditInline) {
        File_Edit_Inline_Open(file);
        return FTP_Window(this);
    }
    if (viewable) {
        const auto& makeEditor = Windows().Dlg_Edit;
        if (!makeEditor)
            return FTP_Window();
        App().ParentWindow = this;
        tw::WindowBase* editor = makeEditor(this, name, path, file, Dialog_Edit.size());
        if (!editor)
            return FTP_Window();
        Dialog_Edit.append(editor);
        // Its saves go back only over a connection for this account.
        if (EditorWindowApi* api = EditorWindow_Open(editor); api && FTP_SenderServer(sender))
            api->SetSourceAccount(Editor_Account(*FTP_SenderServer(sender)));
        editor->Show();
        return FTP_Window(editor);
    }
    File_OpenDownloaded(file, this);
    return FTP_Window();
}
