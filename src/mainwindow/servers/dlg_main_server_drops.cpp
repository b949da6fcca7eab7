// Double-clicks and drops on the server list: connecting to a row's server,
// and one-shot uploads of files dropped on a row.

#include "mainwindow/layout/dlg_main.h"

#include "common/string_helpers.h"
#include "common/window_placement.h"
#include "dialogs/c_transfer_progress_data.h"
#include "framework/gui/drag_item.h"
#include "framework/gui/input_state.h"

namespace {

bool serverDrops_RowUploads(const tw::ListBox& list, int row)
{
    return list.CellTag(row, 1).metaType() == QMetaType::fromType<TransferProgressTag>()
           && list.CellTag(row, 1).value<TransferProgressTag>();
}

} // namespace

void Dlg_Main::LB_Servers_DoublePressed(tw::ListBox* sender)
{
    if (tw::Input().Modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        if (sender->ListIndex() >= 0)
            Server_Edit(sender->ListIndex());
        return;
    }
    // This window has a connection open already.
    if (ToolbarMain()->CloseButton->Enabled())
        return;
    // The buttons change only when a connection starts: a refused server leaves them as they were.
    Server_Connect();
}

bool Dlg_Main::LB_Servers_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem&, qint64)
{
    const int row = sender->RowFromXY(int(x), int(y));
    if (row >= 0 && row < sender->RowCount()) {
        // A row busy with an upload takes no second one.
        if (serverDrops_RowUploads(*sender, row)) {
            Status_Upload_TargetFolder.clear();
            return false;
        }
        sender->SetListIndex(row);
        if (FocusedControl.get() != sender)
            sender->setFocus();
        Interface_SetFocusedControl(sender);
        const FTP_ServerPtr server = sender->RowTagAs<FTP_ServerPtr>(row);
        Status_Upload_TargetFolder = server ? Strings_TrimChars(server->InitialPath, QStringLiteral("/")) : QString();
        return false;
    }
    sender->SetListIndex(-1);
    Status_Upload_TargetFolder.clear();
    return false;
}

void Dlg_Main::LB_Servers_DropObject(tw::ListBox*, tw::DragItem& drag, qint64)
{
    Interface_BringWindowToFront(this);
    Status_ApplyToAll = false;
    if (!drag.FolderItemAvailable())
        return;
    // What was dropped is what goes up, never what an earlier drag left behind.
    Status_Dragged_FolderItems.clear();
    do {
        Status_Dragged_FolderItems.append(drag.FolderItem());
    } while (drag.NextItem());
    if (Status_Upload_TargetFolder.isEmpty()) {
        Status_Dragged_FolderItems.clear();
        return;
    }
    FTP_Connect(1, QString());
}
