// The progress of a file transfer, in the status bar or in a server row.

#include "mainwindow/layout/dlg_main.h"

#include "dialogs/c_transfer_progress_data.h"
#include "framework/core/clock.h"
#include "framework/gui/input_state.h"
#include "mainwindow/shell/transfer_progress_text.h"

namespace {

// The row's record when it belongs to that connection.
TransferProgressTag transferProgress_RecordOf(tw::ListBox& servers, int row, const FTP_CommandSocket* connection)
{
    // The record is the tag of the cell in column 1; a row without one gives null, as does a row
    // whose record belongs to another connection.
    const QVariant tag = servers.CellTag(row, 1);
    if (!tag.canConvert<TransferProgressTag>())
        return nullptr;
    TransferProgressTag record = tag.value<TransferProgressTag>();
    // The connections are compared by address.
    if (!record || record->FTPCommandSocket.get() != connection)
        return nullptr;
    return record;
}

} // namespace

void Dlg_Main::FTP_Handler_DataTransferProgress(FTP_InterfaceHandler* sender, const QString& name, qint64 bytes,
                                                qint64 size, const QString& task, qint64 row, qint64 position,
                                                qint64 count)
{
    const qint64 now = tw::Clock_Ticks();
    TransferProgressFigures figures{.itemName = name,
                                    .itemSize = size,
                                    .task = task,
                                    .processType = Status_ProcessType,
                                    .position = position,
                                    .count = count};
    // Row -1 adds up in the window's own fields; any other row adds up in the record that a server
    // row carries.
    if (row == -1) {
        Transfered += bytes;
        Status_TransferLast = now;
        figures.total = Transfered;
        // Ticks are sixtieths of a second: 90 ticks since the start make 1.5 seconds.
        figures.elapsedSeconds = double(now - Status_TransferStart) / 60.0;
        const TransferProgressText text = TransferProgress_Describe(figures);
        progressPacer_.HoldStatus({text.longText, text.percent});
    } else {
        // Rows move when the list is reloaded: the record is found by its
        // connection, in the row the event names first.
        const QSharedPointer<FTP_CommandSocket> connection = FTP_SenderConnection(sender);
        // Without this check a null connection would match a record whose own connection is null,
        // and the bytes would go to the wrong row.
        if (!connection)
            return;
        tw::ListBox& servers = *LB_Servers();
        int found = -1;
        TransferProgressTag record;
        // The range is tested on the 64-bit row before it is cut down to int.
        if (row >= 0 && row < servers.RowCount()) {
            record = transferProgress_RecordOf(servers, int(row), connection.get());
            if (record)
                found = int(row);
        }
        // Runs only when the named row did not match, and ends at the first row that does.
        for (int r = 0; !record && r < servers.RowCount(); ++r) {
            record = transferProgress_RecordOf(servers, r, connection.get());
            if (record)
                found = r;
        }
        if (!record)
            return;
        // The event brings the bytes added since the last one, not a running total, so each event
        // must be counted even when nothing is drawn for it.
        record->SetTransfered(record->GetTransfered() + bytes);
        record->SetTransferLastTicks(now);
        figures.total = record->GetTransfered();
        figures.elapsedSeconds = double(now - record->GetTransferStartTicks()) / 60.0;
        const TransferProgressText text = TransferProgress_Describe(figures);
        record->SetStatusString(text.shortText);
        record->SetProgress(text.percent);
        // The row found is held, not the row named, since the two differ after a reload.
        progressPacer_.HoldRow(found);
    }
    // This may draw at once, so the new figures must be held before it is called.
    progressPacer_.ShowWhenDue(now);
}

void Dlg_Main::Interface_FlushProgress()
{
    // Marking comes first and stops the pacer's timer, so that a direct call, as at the end of an
    // upload, leaves no drawing of the same figures behind it.
    progressPacer_.Shown(tw::Clock_Ticks());
    // Taking the status empties it: it is drawn once, and with nothing held the status line and
    // the bar stay as they are.
    if (const std::optional<TransferProgressPacer::StatusDisplay> status = progressPacer_.TakeStatus()) {
        Interface_UpdateStatus(status->text, false);
        ProgressBar1()->SetValue(double(status->percent));
    }
    const QSet<qint64> rows = progressPacer_.TakeRows();
    // A row is not redrawn under a held button: a drag or a press on its
    // stop button is going on there.
    if (tw::Input_MouseDown()) {
        // The rows were already taken out of the pacer, so they would be lost if they were not
        // given back for a later flush.
        progressPacer_.KeepRows(rows);
        return;
    }
    tw::ListBox& servers = *LB_Servers();
    for (const qint64 r : rows) {
        // The list may have become shorter since the row was held.
        if (r < servers.RowCount())
            servers.InvalidateCell(int(r), -1);
    }
}
