// The engine events of listings, new folders, deletions and batch changes.

#include "mainwindow/layout/dlg_main.h"

#include "framework/core/clock.h"
#include "framework/gui/menu_router.h"

#include "common/info_window_api.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

// A one-shot upload's connection lists another server's folder, or the same
// one behind the window's back: the remote list is the window's own
// connection's alone. A listing's rows are made as its entries come and held
// until it is whole, then added in one go: one that fails (CommandError)
// leaves the list empty and uncounted, never part of a folder shown as the
// folder.

void Dlg_Main::FTP_Handler_DirectoryListInitiated(FTP_InterfaceHandler* sender)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    Interface_UpdateStatus(kStatus::kStatus_LoadingDirectoryFilesList(), false);
    // A folder size still being summed remembers the generation it began under. Raising it here,
    // before the rows go, keeps that late result from being written into a row of the new listing.
    ++Status_RemoteListGeneration;
    if (auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender)) {
        listener->Listing = true;
        listener->ListedRows.clear();
        // One clock reading serves the whole listing, so its rows are all dated against the same
        // moment.
        listener->ListingDates = RemoteListingDates{tw::Clock_Now(), {}};
        listener->ListingUnreadNote.clear();
        listener->ListingUnreadLines.clear();
    }
    LB_Files()->DeleteAllRows();
    LB_Files()->SetListIndex(-1);
    ST_Items()->SetText(QString());
}

void Dlg_Main::FTP_Handler_DirectoryListItem(FTP_InterfaceHandler* sender, const FTP_DirectoryItemPtr& item)
{
    if (FTP_SenderIsOneShot(sender) || !item)
        return;
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    // Entries of a folder other than the one shown are dropped, even when they come from the
    // window's own connection.
    if (!listener || item->Location != CurrentPath)
        return;
    // ListingDates is reset when a listing ends, so an entry that comes outside one gets dates of
    // its own, made from the clock now.
    std::optional<RemoteListingDates> outside;
    if (!listener->Listing)
        outside = RemoteListingDates{tw::Clock_Now(), {}};
    // Remote_ListRow may give no row for an item; such an item is left out of the held rows.
    if (std::optional<tw::ListRow> row = Remote_ListRow(item, outside ? *outside : listener->ListingDates))
        listener->ListedRows.push_back(std::move(*row));
}

// Drops a listing that will not be completed, with its held rows, dates and unread notes. The
// answer is true only if a listing was under way, so a second call for the same listing returns
// false and changes nothing.
bool Dlg_Main::Listing_Cut(FTP_InterfaceHandler* sender)
{
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    // The exchange tests and clears the flag in one step; the clearing below is reached only by
    // the call that found it set.
    if (!listener || !std::exchange(listener->Listing, false))
        return false;
    listener->ListedRows.clear();
    listener->ListingDates = {};
    listener->ListingUnreadNote.clear();
    listener->ListingUnreadLines.clear();
    return true;
}

void Dlg_Main::FTP_Handler_DirectoryListComplete(FTP_InterfaceHandler* sender)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    Interface_ShowProgressBar(false);
    Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
    Status_CurrentProcess = -1;
    if (auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender)) {
        listener->Listing = false;
        listener->ListingDates = {};
        // The held rows are moved out and the member left empty, so the next completion cannot add
        // them a second time.
        AddItemsToList(std::exchange(listener->ListedRows, {}));
    }
    LB_Files()->SetScrollPosition(0);
    Interface_UpdateItemCount();
    // The rows were added in the order their entries came; only now, with all of them present, are
    // they put in the list's sorting order.
    LB_Files()->Sort();
    tw::Router().RequestRefresh();
    // Comes last, when the rows are in place and the window is idle again.
    Listing_TellUnread(sender);
}

void Dlg_Main::FTP_Handler_DirectoryCreationInitiated(FTP_InterfaceHandler* sender, const QString&)
{
    Interface_ProcessInitiated(true, 14, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_DirectoryCreationComplete(FTP_InterfaceHandler* sender, const QString&)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_DirectoryCreationError(FTP_InterfaceHandler* sender, const QString& name,
                                                  const QString& text)
{
    // The busy state ends before the alert, so the window is not left looking busy while the
    // message is up.
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    EngineEvents_Alert(this, AlertIcon::Stop, tw::Fill(kErrors::kError_DirectoryCreationFailure(), name), text);
}

void Dlg_Main::FTP_Handler_DeletionProcessInitiated(FTP_InterfaceHandler* sender)
{
    // The result is dropped on purpose: taking the notes empties them, so what an earlier walk
    // could not read is not told again at the end of this one.
    Walk_TakeUnread(sender);
    Interface_ProcessInitiated(true, 11, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_DeletionProcessComplete(FTP_InterfaceHandler* sender)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    Walk_TellUnread(sender, kErrors::kError_DeletionUnread());
}

void Dlg_Main::FTP_Handler_DeletionProcessCancelled(FTP_InterfaceHandler* sender)
{
    // The cancellation text takes the place of the idle text in the status line. Unlike
    // completion, this path tells nothing of unread folders.
    Interface_ProcessComplete(kAlerts::kAlert_DeletionCancelled(), false, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FileDeletionError(FTP_InterfaceHandler* sender, const QString& name, const QString& text)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    EngineEvents_Alert(this, AlertIcon::Stop, tw::Fill(kErrors::kError_FileDeletionFailure(), name), text);
}

void Dlg_Main::FTP_Handler_BatchProcessInitiated(FTP_InterfaceHandler* sender, const QString&)
{
    // Both lists start empty, so that the alert at the end names this batch's refusals only.
    if (auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender)) {
        listener->BatchRefusals.clear();
        listener->BatchRefusedNames.clear();
    }
    Walk_TakeUnread(sender);
    Interface_ProcessInitiated(true, 18, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FileBatchProcessRefused(FTP_InterfaceHandler* sender, const QString& name,
                                                   const QString& command, const QString& reply)
{
    if (auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender)) {
        // Only gathered here, since a batch may bring many refusals. The full line is for the
        // alert; the bare name is kept beside it to tell the information windows which items to
        // show afresh.
        listener->BatchRefusals.append(tw::Fill(kErrors::kError_BatchChangeRefused(), name, command) + u' ' + reply);
        listener->BatchRefusedNames.append(name);
    }
}

void Dlg_Main::FTP_Handler_BatchProcessComplete(FTP_InterfaceHandler* sender)
{
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    Batch_TellRefusals(sender);
}

void Dlg_Main::FTP_Handler_BatchProcessCancelled(FTP_InterfaceHandler* sender)
{
    Interface_ProcessComplete(kAlerts::kAlert_BatchProcessCancelled(), false, FTP_SenderConnection(sender).get());
    // Cancelling does not undo a refusal that came before it, so a cancelled batch reports just as
    // a completed one does.
    Batch_TellRefusals(sender);
}

// The refused changes of a batch are told once, when it has ended: which
// items, which commands, and the server's replies; and the folders whose
// entries it could not read.
void Dlg_Main::Batch_TellRefusals(FTP_InterfaceHandler* sender)
{
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    if (!listener)
        return;
    // Refusals come first, then the folders that could not be read. Both sources are emptied as
    // they are read, so a second call finds nothing and shows no alert.
    const QStringList refusals = std::exchange(listener->BatchRefusals, QStringList()) + Walk_TakeUnread(sender);
    const QStringList refusedNames = std::exchange(listener->BatchRefusedNames, QStringList());
    if (refusals.isEmpty())
        return;
    // Fetched before the alert and held across it, so the connection is still at hand for the
    // information windows afterwards. The server may be null, in which case the alert gets an
    // empty address.
    const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender);
    const FTP_ServerPtr server = FTP_SenderServer(sender);
    EngineEvents_ListAlert(sender, AlertIcon::Stop,
                           tw::Fill(kErrors::kError_BatchChangesRefused(), server ? server->Address : QString()),
                           refusals);
    // An information window must not go on showing what the server refused.
    if (refusedNames.isEmpty() || !FTP_EventTargetsAlive(sender))
        return;
    // The loop runs over a copy, so a window that opens or closes meanwhile cannot upset it. An
    // entry whose window is gone is null, fails the cast and is skipped.
    for (const QPointer<tw::WindowBase>& window : QList(Dialog_Info)) {
        if (auto* info = dynamic_cast<InfoWindowApi*>(window.data()))
            info->ShowListedValuesAfterRefusal(connection.get(), refusedNames);
    }
}
