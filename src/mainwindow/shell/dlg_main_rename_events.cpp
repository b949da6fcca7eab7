// The engine events of renaming a remote item.

#include "mainwindow/layout/dlg_main.h"

#include "common/info_window_api.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

namespace {

// The item of a row is the tag of its first column. A row without one gives a null pointer, which
// callers must test for.
FTP_DirectoryItemPtr renameEventsItemAt(const tw::ListBox& list, int row)
{
    return list.CellTag(row, 0).value<FTP_DirectoryItemPtr>();
}

// Tells the information window that asked, while it is open, the item's name now.
void renameEventsTellInfoWindow(const FTP_Window& caller, const QString& name)
{
    InfoWindowApi* info = InfoWindow_Open(caller.get());
    if (!info)
        return;
    try {
        info->Update_SelectedItemName(name);
    } catch (const tw::NilObjectException&) {
        // The window no longer describes an item: nothing to update.
    }
}

// The window a rename's alert belongs to: the information window that asked,
// while it is open, else the main window.
tw::WindowBase* renameEventsAlertOwner(const FTP_Window& caller, tw::WindowBase* main)
{
    // A caller that is open but is no window of this kind also falls back to the main window, so
    // an alert has an owner either way.
    auto* info = InfoWindow_Open(caller.get()) ? qobject_cast<tw::WindowBase*>(caller.get()) : nullptr;
    return info ? info : main;
}

} // namespace

// Finds the row of the item being renamed, in two tries. If row 4 was given and its item is still
// a.txt, the result is 4, trusted. If not, but row 7 holds an item named a.txt whose cell already
// reads b.txt, the result is 7, not trusted. Row -1 means that neither try found it.
Dlg_Main::RenameRow Dlg_Main::Rename_FindRow(const QString& oldName, const QString& newName, qint64 index) const
{
    const tw::Ref<cListBox> list = LB_Files();
    // The row given is trusted only while it still shows the item: a listing
    // may have refilled the list since the rename began.
    if (index >= 0 && index < list->RowCount()) {
        const FTP_DirectoryItemPtr item = renameEventsItemAt(*list, int(index));
        if (item && item->Name == oldName)
            return {index, true};
    }
    for (int row = 0; row < list->RowCount(); ++row) {
        const FTP_DirectoryItemPtr item = renameEventsItemAt(*list, row);
        // Both names must agree: the item keeps its old name until the rename completes, while the
        // cell may already show the new one. The old name alone is not enough to pick a row here.
        if (item && item->Name == oldName && list->Cell(row, 0) == newName)
            return {row, false};
    }
    return {-1, false};
}

void Dlg_Main::FTP_Handler_FileRenamingInitiated(FTP_InterfaceHandler* sender, const QString&, const QString&, qint64,
                                                 const FTP_Window&)
{
    Interface_ProcessInitiated(false, 12, FTP_SenderConnection(sender).get());
}

bool Dlg_Main::FTP_Handler_FileRenamingOverwrite(FTP_InterfaceHandler*, const QString&, const QString& newName, qint64,
                                                 const FTP_Window& caller)
{
    // A rename never replaces an item: both buttons refuse.
    tw::Modal().MsgBox(tw::Fill(kGenericAlerts::kAlert_FileAlreadyExists(), newName),
                       tw::msgbox::OKCancel + tw::msgbox::IconCaution, GenericStrings::kWarning(),
                       renameEventsAlertOwner(caller, this));
    return false;
}

void Dlg_Main::FTP_Handler_FileRenamingComplete(FTP_InterfaceHandler* sender, const QString& oldName,
                                                const QString& newName, qint64 index, const FTP_Window& caller)
{
    // Must run before the item's name is changed, because the search matches items by their old
    // name.
    const RenameRow found = Rename_FindRow(oldName, newName, index);
    // With no row found the list is left alone, but the information window is still told and the
    // busy state still ends.
    if (found.row >= 0) {
        const tw::Ref<cListBox> list = LB_Files();
        const int row = int(found.row);
        const FTP_DirectoryItemPtr item = renameEventsItemAt(*list, row);
        // No null test is needed, as a row is found only through its item. The item is shared, so
        // whoever else holds it sees the new name too.
        item->Name = newName;
        list->SetCellTag(row, 0, QVariant::fromValue(item));
        // A row that is not trusted was matched by its cell already showing the new name, so only
        // a trusted one needs it written.
        if (found.trusted)
            list->SetCell(row, 0, item->Name);
        // A new name can mean another file type and so another icon; a folder keeps its picture.
        if (!item->Folder)
            list->SetRowPicture(row, File_GetIcon(newName, 16));
    }
    renameEventsTellInfoWindow(caller, newName);
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
    // The new name may belong elsewhere in the order. Sorting can move rows, so the row found
    // above must not be used after this.
    LB_Files()->Sort();
}

void Dlg_Main::FTP_Handler_FileRenamingCancelled(FTP_InterfaceHandler* sender, const QString& oldName,
                                                 const QString& newName, qint64 index, const FTP_Window& caller)
{
    const RenameRow found = Rename_FindRow(oldName, newName, index);
    if (found.row >= 0) {
        const tw::Ref<cListBox> list = LB_Files();
        const int row = int(found.row);
        // The item's own name was not touched while the rename ran, so only the cell and the
        // picture have to go back.
        list->SetCell(row, 0, oldName);
        if (const FTP_DirectoryItemPtr item = renameEventsItemAt(*list, row); item && !item->Folder)
            list->SetRowPicture(row, File_GetIcon(oldName, 16));
    }
    renameEventsTellInfoWindow(caller, oldName);
    Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
}

void Dlg_Main::FTP_Handler_FileRenamingError(FTP_InterfaceHandler* sender, const QString& oldName, const QString& text,
                                             const FTP_Window& caller)
{
    // The list is usable again and the process marked as ended before the alert opens, so neither
    // waits for the user to dismiss it.
    LB_Files()->setEnabled(true);
    Interface_ShowProgressBar(false);
    Status_CurrentProcess = -1;
    EngineEvents_Alert(renameEventsAlertOwner(caller, this), AlertIcon::Stop,
                       tw::Fill(kErrors::kError_FileRenamingFailure(), oldName), text);
    // The window may have closed while the alert was open; its status line is then left alone.
    if (!FTP_EventTargetsAlive(sender))
        return;
    Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
}
