// The engine events of a remote folder's size.

#include "mainwindow/layout/dlg_main.h"

#include "common/info_window_api.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include <QTimer>

namespace {

// Runs step on the information window that asked, if one did and it is still
// open. A window that no longer describes an item ends the step.
template <class Step>
void folderSizeEventsOnInfoWindow(const FTP_Window& caller, Step&& step)
{
    InfoWindowApi* info = InfoWindow_Open(caller.get());
    if (!info)
        return;
    try {
        step(*info);
    } catch (const tw::NilObjectException&) {
        // Nothing of the window is left to update.
    }
}

} // namespace

void Dlg_Main::FTP_Handler_FolderSizeInitiated(FTP_InterfaceHandler* sender)
{
    if (auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender)) {
        listener->FolderSizeFailed = false;
        listener->FolderSizeShown = false;
        listener->FolderSizeListGeneration = Status_RemoteListGeneration;
    }
    Walk_TakeUnread(sender);
    Interface_ProcessInitiated(true, 15, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FolderSizeComplete(FTP_InterfaceHandler* sender, qint64 size, const FTP_Window& caller,
                                              qint64 index)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    // A failed calculation's total is only the part summed before the failure.
    if (listener && listener->FolderSizeFailed)
        return;

    const QString text = Interface_SizeText(size);
    folderSizeEventsOnInfoWindow(caller, [&](InfoWindowApi& info) {
        info.HideSizeWheel();
        info.ShowSize(InfoWindowApi::SizeLook::Result, text);
    });
    const tw::Ref<cListBox> list = LB_Files();
    const bool sameList = !listener || listener->FolderSizeListGeneration == Status_RemoteListGeneration;
    if (sameList && index >= 0 && index < list->RowCount()) {
        if (listener) {
            listener->FolderSizeShown = true;
            listener->FolderSizeRow = index;
            listener->FolderSizeCellBefore = list->Cell(int(index), 2);
        }
        list->SetCell(int(index), 2, text);
    }
    // The failure of the same calculation may follow in this engine step: the
    // sound waits for the step's end.
    const QPointer<_wrapper_FTP_Handler> failedLater(listener);
    QTimer::singleShot(0, this, [this, failedLater, hadListener = listener != nullptr] {
        if (hadListener && (!failedLater || failedLater->FolderSizeFailed))
            return;
        Interface_PlayTaskCompleteSound();
    });
    Walk_TellUnread(sender, kErrors::kError_FolderSizeUnread());
}

void Dlg_Main::FTP_Handler_FolderSizeCancelled(FTP_InterfaceHandler* sender, const FTP_Window& caller)
{
    Interface_ProcessComplete(kAlerts::kAlert_FolderSizeCancelled(), false, FTP_SenderConnection(sender).get());
    folderSizeEventsOnInfoWindow(caller, [](InfoWindowApi& info) {
        info.HideSizeWheel();
        info.ShowSize(InfoWindowApi::SizeLook::Link, QString());
    });
}

void Dlg_Main::FTP_Handler_FolderSizeError(FTP_InterfaceHandler* sender, const FTP_Window& caller, qint64 index,
                                           const QString& reason)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    const tw::Ref<cListBox> list = LB_Files();
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    const bool sameList = !listener || listener->FolderSizeListGeneration == Status_RemoteListGeneration;
    if (listener) {
        listener->FolderSizeFailed = true;
        // The total shown just before was no size: the cell reads as before.
        if (listener->FolderSizeShown && sameList && listener->FolderSizeRow < list->RowCount())
            list->SetCell(int(listener->FolderSizeRow), 2, listener->FolderSizeCellBefore);
        listener->FolderSizeShown = false;
    }
    if (dynamic_cast<InfoWindowApi*>(caller.get())) {
        folderSizeEventsOnInfoWindow(caller, [](InfoWindowApi& info) {
            info.HideSizeWheel();
            info.ShowSize(InfoWindowApi::SizeLook::Failure, QString());
        });
        return;
    }
    if (!qobject_cast<Dlg_Main*>(caller.get()))
        return;
    const bool rowShown = sameList && index >= 0 && index < list->RowCount();
    const QString name = rowShown ? list->Cell(int(index), 0) : QStringLiteral("????");
    EngineEvents_Alert(this, AlertIcon::Stop, tw::Fill(kErrors::kError_FolderSizeFailure(), name), reason);
}
