// The engine events of uploads, on the window's own connection and on a
// one-shot upload's.

#include "mainwindow/layout/dlg_main.h"

#include "framework/core/clock.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/c_transfer_progress_data.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include <memory>

void Dlg_Main::FTP_Handler_UploadProcessInitiated(FTP_InterfaceHandler* sender)
{
    Interface_ProcessInitiated(true, 5, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FileUploadInitiated(FTP_InterfaceHandler*, const tw::FolderItem&, qint64 row)
{
    if (row == -1) {
        Transfered = 0;
        Status_TransferStart = tw::Clock_Ticks();
        Status_TransferLast = tw::Clock_Ticks();
        return;
    }
    const tw::Ref<tw::ListBox> servers = LB_Servers();
    // The list may have been rebuilt under a running one-shot upload.
    if (row < 0 || row >= servers->RowCount())
        return;
    auto record = servers->CellTag(int(row), 1).value<TransferProgressTag>();
    if (!record) {
        record = std::make_shared<cTransferProgressData>();
        servers->SetCellTag(int(row), 1, QVariant::fromValue(record));
    }
    record->SetTransferStartTicks(tw::Clock_Ticks());
    record->SetTransferLastTicks(tw::Clock_Ticks());
    record->SetTransfered(0);
}

FTP_OverwriteAnswer Dlg_Main::FTP_Handler_FileUploadOverwrite(FTP_InterfaceHandler* sender, const tw::FolderItem& file)
{
    if (!FTP_SenderIsOneShot(sender) && Status_EditorSaves.TakeReplace(file))
        return FTP_OverwriteAnswer::Replace;
    return FTP_AnswerFileExists(sender, file);
}

void Dlg_Main::FTP_Handler_FileUploadAccepted(FTP_InterfaceHandler* sender, const tw::FolderItem&)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    ProgressBar1()->SetMaximum(100);
    ProgressBar1()->SetValue(0);
}

// From here the server may hold part of a save's file when its upload fails.
void Dlg_Main::FTP_Handler_FileUploadStoring(FTP_InterfaceHandler* sender, const tw::FolderItem& file)
{
    if (!FTP_SenderIsOneShot(sender))
        Status_EditorSaves.StoreBegun(file);
}

void Dlg_Main::FTP_Handler_FileUploadComplete(FTP_InterfaceHandler* sender, const tw::FolderItem& file, const QString&,
                                              bool success, const QString& error, const FTP_Window&)
{
    Interface_FlushProgress();
    const bool oneShot = FTP_SenderIsOneShot(sender);
    if (!oneShot) {
        ProgressBar1()->SetMaximum(100);
        ProgressBar1()->SetValue(100);
    }
    const std::optional<EditorServerCopy> save = oneShot ? std::nullopt : Status_EditorSaves.CopyOf(file);
    if (!success && save) {
        Editor_TellSaveFailed(sender, file, *save,
                              error.isEmpty() ? QString() : tw::Fill(kErrors::kError_SaveFailedServerReason(), error));
    } else if (!success) {
        EngineEvents_Alert(this, AlertIcon::Stop,
                           tw::Fill(kErrors::kError_FailedUpload(), file ? file.Name() : QStringLiteral("????")), error);
    }
    if (!oneShot && FTP_EventTargetsAlive(sender))
        Editor_SaveEnded(file, success);
}

void Dlg_Main::FTP_Handler_FileUploadCancelled(FTP_InterfaceHandler* sender, const tw::FolderItem& file, const QString&)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    ProgressBar1()->SetMaximum(0);
    ProgressBar1()->SetValue(0);
    Interface_UpdateStatus(kAlerts::kAlert_UploadCancelled(), false);
    Editor_SaveEnded(file, false);
}

void Dlg_Main::FTP_Handler_UploadProcessComplete(FTP_InterfaceHandler* sender, bool success)
{
    const bool oneShot = FTP_SenderIsOneShot(sender);
    if (success) {
        if (oneShot || Status_ProcessType != 3) {
            Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
            if (Status_ProcessType != 1 || oneShot)
                Interface_PlayTaskCompleteSound();
        }
    } else if (Status_ProcessType == 1 && !oneShot) {
        Interface_ProcessComplete(kErrors::kError_UploadError(), true, FTP_SenderConnection(sender).get());
    } else {
        Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
        // A failed save is told as such, once: in its own alert, or now for
        // one still on its way.
        const bool saveTold = !oneShot && std::exchange(Status_SaveFailureTold, false);
        if (!oneShot && !Status_EditorSaves.IsEmpty()) {
            if (!Editor_SavesFailed(sender, Status_EditorSaves.EndAll(), QString()))
                return;
        } else if (!saveTold) {
            EngineEvents_Alert(this, AlertIcon::Stop, kErrors::kError_UploadError());
        }
        if (!FTP_EventTargetsAlive(sender))
            return;
    }
    *FTP_FileExistsMemory(sender).applyToAll = false;
    // An editor whose save failed keeps its changes and stops a closing owner.
    if (!success && !oneShot)
        Editor_SaveEnded(tw::FolderItem(), false);
    if (Status_WindowIsClosing)
        Close();
}

void Dlg_Main::FTP_Handler_UploadProcessCancelled(FTP_InterfaceHandler* sender)
{
    if (!FTP_SenderIsOneShot(sender))
        Status_SaveFailureTold = false;
    Interface_ProcessComplete(kAlerts::kAlert_UploadCancelled(), false, FTP_SenderConnection(sender).get());
    if (!FTP_SenderIsOneShot(sender) && FTP_EventTargetsAlive(sender))
        Editor_SaveEnded(tw::FolderItem(), false);
}

// The server went in the middle of an upload: the window leaves the
// connection as Close does (a one-shot upload's row is cleared), and one
// alert says which server and file and whether the server may now hold an
// incomplete copy of it. A save, and each one waiting behind it, is told as
// a save: its editor keeps the text.
void Dlg_Main::FTP_Handler_UploadConnectionLost(FTP_InterfaceHandler* sender, const tw::FolderItem& file,
                                                bool partial)
{
    const FTP_ServerPtr server = FTP_SenderServer(sender);
    *FTP_FileExistsMemory(sender).applyToAll = false;
    const bool oneShot = FTP_SenderIsOneShot(sender);
    QList<EditorSavesInFlight::Ended> saves;
    bool save = false;
    QString reason;
    if (oneShot) {
        Server_ClearTransferRow(FTP_SenderRow(sender));
    } else {
        const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender);
        if (connection && !connection->GetSocketErrorText().isEmpty())
            reason = tw::Fill(kErrors::kError_SaveFailedConnectionReason(), connection->GetSocketErrorText());
        save = Status_EditorSaves.Holds(file);
        if (partial)
            Status_EditorSaves.StoreBegun(file);
        Status_SaveFailureTold = false;
        // Taken before the disconnection, which would end them untold.
        saves = Status_EditorSaves.EndAll();
        Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, connection.get());
        FTP_Disconnect(false);
        if (!save)
            Editor_SaveEnded(file, false);
    }
    if (!save)
        EngineEvents_Alert(this, AlertIcon::Stop,
                           tw::Fill(kErrors::kError_UploadConnectionLost(), server ? server->Address : QString(),
                                    file ? file.Name() : QStringLiteral("????")),
                           partial ? kErrors::kError_UploadConnectionLostPartialComment()
                                   : kErrors::kError_UploadConnectionLostNothingSentComment());
    if (!saves.isEmpty() && !IsClosed())
        Editor_SavesFailed(sender, saves, reason);
}
