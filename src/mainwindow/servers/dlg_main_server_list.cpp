// The server list's events: selection, keys, the stop button of a row's
// one-shot upload, renaming in place, sorting by date and the drawing of the
// path and last-connection cells.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/dates.h"
#include "common/list_row_background.h"
#include "common/texts/localized_texts.h"
#include "dialogs/c_transfer_progress_data.h"
#include "framework/gui/graphics.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/servers/accounts_fields.h"
#include "mainwindow/servers/server_list_rows.h"
#include "startup/resources/resource_accessors.h"

#include <algorithm>

namespace {

// The upload running for a row, if any: the progress record in its path cell's tag.
TransferProgressTag serverListUpload(const tw::ListBox& list, int row)
{
    // Callers pass the result of RowFromXY as it comes, so a number outside the list is answered
    // here with no upload.
    if (row < 0 || row >= list.RowCount())
        return nullptr;
    // Server_Update empties this tag whenever it refills a row, and an empty tag fails the type
    // test below, so a refilled row counts as having no upload.
    const QVariant tag = list.CellTag(row, 1);
    if (tag.metaType() != QMetaType::fromType<TransferProgressTag>())
        return nullptr;
    return tag.value<TransferProgressTag>();
}

// Left of it, a press in the last-connection column selects as usual.
qint64 serverListStopLimit(const tw::ListBox& list)
{
    // With a list 300 wide and an icon 16 wide the button begins at 300 - 16 - 5 = 279. The 5 is
    // the right margin LB_Servers_PaintCellText leaves beside the icon: change both together, or
    // presses miss the drawn button.
    return list.width() - Icon_ProcessStopSmall()->Width() - 5;
}

} // namespace

void Dlg_Main::LB_Servers_SelectionChanged(tw::ListBox* sender)
{
    // A window with its connection open offers Close, never a second login:
    // the list's reload at every activation selects its server again.
    ToolbarMain()->OpenButton->SetEnabled(sender->ListIndex() >= 0 && !ToolbarMain()->CloseButton->Enabled());
    tw::Router().RequestRefresh();
}

// Backspace (8) and Delete (127) remove the selected row. Server_Delete asks the user itself, so
// the key counts as handled even when the answer is Cancel.
bool Dlg_Main::LB_Servers_KeyDown(tw::ListBox* sender, QChar key)
{
    const int row = sender->ListIndex();
    if (row < 0 || (key != QChar(8) && key != QChar(127)))
        return false;
    Server_Delete(row);
    return true;
}

bool Dlg_Main::LB_Servers_MouseDown(tw::ListBox* sender, qint64 x, qint64 y)
{
    const int row = sender->RowFromXY(int(x), int(y));
    const int column = sender->ColumnFromXY(int(x), int(y));
    if (FocusedControl.get() != sender)
        sender->setFocus();
    Interface_SetFocusedControl(sender);
    // Tested before the column, so the menu opens from any cell and a contextual click never arms
    // the stop button.
    if (sender->IsContextualClick()) {
        Interface_CM_Servers(false);
        return true;
    }
    if (column != 2)
        return false;
    // A press only arms the button; LB_Servers_MouseUp does the cancelling. Whether the row has an
    // upload is not asked here but at the release.
    const bool onStop = x >= serverListStopLimit(*sender);
    Status_Upload_AbortBtnDepressed = onStop;
    Status_Upload_AbortBtnMouseDown = onStop;
    Status_Upload_AbortBtnRow = onStop ? row : -1;
    sender->InvalidateCell(-1, 2);
    return onStop;
}

void Dlg_Main::LB_Servers_MouseMove(tw::ListBox* sender, qint64 x, qint64 y)
{
    Status_Upload_TargetFolder.clear();
    if (sender->ColumnFromXY(int(x), int(y)) != 2)
        return;
    // The state before the move is kept so that the column is redrawn only on a change. Coming
    // onto the button of row 3 from its left takes the row from -1 to 3 and redraws; moving on
    // within that button does not.
    const bool wasLit = Status_Upload_AbortBtnRolledOver && Status_Upload_AbortBtnDepressed;
    const qint64 wasRow = Status_Upload_AbortBtnRow;
    if (x < serverListStopLimit(*sender)) {
        Status_Upload_AbortBtnRolledOver = false;
        Status_Upload_AbortBtnDepressed = false;
        Status_Upload_AbortBtnRow = -1;
    } else {
        Status_Upload_AbortBtnRolledOver = true;
        // Without a held press the button can only be rolled over. Nothing here sets the flag to
        // true again: after a move left of the limit has cleared it, coming back does not arm the
        // button.
        if (!Status_Upload_AbortBtnMouseDown)
            Status_Upload_AbortBtnDepressed = false;
        Status_Upload_AbortBtnRow = sender->RowFromXY(int(x), int(y));
    }
    if (wasLit != (Status_Upload_AbortBtnRolledOver && Status_Upload_AbortBtnDepressed)
        || wasRow != Status_Upload_AbortBtnRow)
        sender->InvalidateCell(-1, 2);
}

void Dlg_Main::LB_Servers_MouseUp(tw::ListBox* sender, qint64 x, qint64 y)
{
    if (sender->ColumnFromXY(int(x), int(y)) != 2) {
        Status_Upload_AbortBtnMouseDown = false;
        return;
    }
    const int row = sender->RowFromXY(int(x), int(y));
    // Looked up at the release, not remembered from the press: if the row's tag has lost its
    // progress record meanwhile, nothing is cancelled.
    const TransferProgressTag upload = serverListUpload(*sender, row);
    if (upload && Status_Upload_AbortBtnMouseDown && Status_Upload_AbortBtnRow == row
        && Status_Upload_AbortBtnDepressed) {
        upload->SetStatusString(kStatus::kStatus_CancellingTransfer());
        // The whole row is redrawn, as the new status shows in the path column and the button in
        // the last one.
        sender->InvalidateCell(row, -1);
        // Only this row's connection: the window's own one goes on.
        if (FTP_CommandSocket* socket = upload->FTPCommandSocket.get())
            socket->AbortProcess();
    }
    Status_Upload_AbortBtnMouseDown = false;
}

bool Dlg_Main::LB_Servers_CellPressed(tw::ListBox* sender, qint64 row, qint64 column, qint64 x, qint64 y)
{
    // Only the strip at the left of the path cell, where the double arrow is drawn, opens the
    // pop-up: x = 14 still does, x = 15 does not.
    if (column != 1 || x > 14 || y > sender->DefaultRowHeight())
        return false;
    Server_RunPathPopUp(row);
    return true;
}

void Dlg_Main::LB_Servers_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column)
{
    if (column != 0)
        return;
    const FTP_ServerPtr server = ServerList_ServerAt(*sender, row);
    if (!server)
        return;
    // The edited text goes back into the record, without line breaks, before the list is saved
    // from it.
    server->Name = Accounts_StripBreaks(sender->Cell(int(row), 0));
    Server_SaveList();
}

bool Dlg_Main::LB_Servers_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result)
{
    if (column != 2)
        return false;
    // A server never connected to comes before every date.
    const auto number = [sender](qint64 row) -> quint64 {
        // Neither the record nor its date is checked here, so both must be in place before a sort.
        // Server_AddToList sees to it: Server_UpdateDate throws for a missing date, and
        // Server_Update sets the row's tag before sorting.
        const QDateTime& date = *sender->RowTagAs<FTP_ServerPtr>(int(row))->LastModified;
        return date.isValid() ? Dates_ToDateTimeNumber(date) : 0;
    };
    const quint64 first = number(row1);
    const quint64 second = number(row2);
    // Compared rather than subtracted: the numbers are unsigned, and 0 minus a date would wrap to
    // a huge value.
    result = first > second ? 1 : first < second ? -1 : 0;
    return true;
}

bool Dlg_Main::LB_Servers_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64,
                                        qint64)
{
    const bool selected = sender->Selected(int(row));
    g.SetForeColor(selected ? 0xFFFFFFu : 0x000000u);
    const TransferProgressTag upload = serverListUpload(*sender, int(row));
    const tw::Picture& arrow = *Icon_DoubleArrow();
    // Never below 1, however narrow the column: 30 wide with two icons of 16 would give 30 - 40 =
    // -10.
    const int textRoom = std::max(1, g.Width() - (App().Icon_Folder.Width() + arrow.Width() + 8));

    if (column == 1) {
        if (!upload) {
            g.DrawPicture(arrow, 0, 3);
            g.DrawString(sender->Cell(int(row), 1), arrow.Width() + 4, 14, textRoom, true);
        } else {
            g.DrawPicture(*Icon_Plugged(), 0, 5);
            g.DrawString(upload->GetStatusString(), App().Icon_Folder.Width() + arrow.Width() + 8, 14, textRoom, true);
        }
        return true;
    }
    if (column != 2 || !upload)
        return false;

    // Each segment takes 5, with 30 left for the button: a cell 80 wide gets 10 segments, one of
    // 130 or more gets 20. In a cell too narrow for one the loop does not run, so there is no
    // division by zero.
    const int segments = std::min((g.Width() - 30) / 5, 20);
    for (int i = 1; i <= segments; ++i) {
        // A segment lights once its full share is reached: with 20 segments, progress 37 lights
        // seven, since the seventh needs 35 and the eighth 40.
        const bool done = double(upload->GetProgress()) >= double(i) / double(segments) * 100.0;
        g.SetForeColor(done ? (selected ? 0xFFFFFFu : 0x7CB4D7u) : 0xBABABAu);
        g.FillRect(5 * (i - 1), 5, 4, 10);
    }
    const bool here = Status_Upload_AbortBtnRow == row;
    // Pressed is tested before rolled over because both hold during a press. The flags are the
    // window's, not a row's, so the row test keeps the other rows' buttons plain.
    const tw::Ref<tw::Picture> stop =
        Status_Upload_AbortBtnMouseDown && here && Status_Upload_AbortBtnDepressed ? Icon_ProcessStopSmallPressed()
        : here && Status_Upload_AbortBtnRolledOver                                 ? Icon_ProcessStopSmallRollover()
                                                                                   : Icon_ProcessStopSmall();
    g.DrawPicture(*stop, g.Width() - stop->Width() - 5, 4);
    return true;
}
