// The remote list's events: painting, opening rows, keys, renaming in place,
// copying, selection, sorting and clicks.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/dates.h"
#include "common/file_list_keys.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/graphics.h"
#include "framework/gui/input_state.h"
#include "framework/gui/menu_router.h"

namespace {

// Answers the remote list's events from the FTP_DirectoryItem held in the tag of each row's first
// cell, since the cell text may differ from the item's real name. A double click enters a folder,
// follows a link or opens a file. Renaming in place runs through three events in order: focus
// received notes the starting text, Escape marks the edit as cancelled, and focus lost sends the
// rename if the text changed. These share Status_FileRenamingCancelled and Status_RenameStartText.
constexpr quint32 kRemoteListSelectedRow = 0x2E8AF7;
constexpr quint32 kRemoteListEvenRow = 0xFFFBE9;
constexpr quint32 kRemoteListOddRow = 0xFFFFFF;

// Callers use the result without a null test, so they must pass a row that holds an item.
FTP_DirectoryItemPtr remoteListItemAt(const tw::ListBox& list, qint64 row)
{
    return list.CellTag(int(row), 0).value<FTP_DirectoryItemPtr>();
}

template <class T>
int remoteListOrder(const T& a, const T& b)
{
    // Compares instead of subtracting, as a difference of unsigned sizes would wrap: 5 against 9
    // gives -1, equal values give 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool Dlg_Main::LB_Files_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64)
{
    if (sender->Selected(int(row)))
        g.SetForeColor(kRemoteListSelectedRow);
    else
        g.SetForeColor(row % 2 == 0 ? kRemoteListEvenRow : kRemoteListOddRow);
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

bool Dlg_Main::LB_Files_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64, qint64, qint64)
{
    // Only the colour is set here, white on a selected row and black elsewhere; false leaves
    // drawing the text to the list.
    g.SetForeColor(sender->Selected(int(row)) ? 0xFFFFFFu : 0x000000u);
    return false;
}

void Dlg_Main::LB_Files_MouseEnter(tw::ListBox* sender)
{
    sender->setCursor(Qt::ArrowCursor);
}

void Dlg_Main::LB_Files_MouseMove(tw::ListBox*, qint64, qint64)
{
    // The upload target lasts only while a mouse button is held; the first move without one clears
    // it.
    if (!tw::Input_MouseDown())
        Status_Upload_TargetFolder.clear();
}

void Dlg_Main::LB_Files_DoublePressed(tw::ListBox* sender)
{
    const int row = sender->ListIndex();
    if (row < 0)
        return;
    const FTP_DirectoryItemPtr item = remoteListItemAt(*sender, row);
    const QString& name = item->Name;
    const Qt::KeyboardModifiers modifiers = tw::Input().Modifiers();
    // The item's own name: the cell shows it without its blanks.
    const QString separator = CurrentPath.trimmed().endsWith(u'/') ? QString() : QStringLiteral("/");
    switch (FTP_KindOf(*item)) {
    case FTP_EntryKind::Folder:
        // "./" and "../" are passed bare, as relative steps. Other names are joined to the current
        // path: "img" in "/www" gives "/www/img", and in "/" it gives "/img" without a doubled
        // slash.
        FTP_ChangeDirectory(name == u"./" || name == u"../" ? name : CurrentPath + separator + name, true);
        return;
    case FTP_EntryKind::UnknownLink:
        FTP_EnterLink(item, CurrentPath + separator + name, modifiers);
        return;
    case FTP_EntryKind::File:
        File_OpenAsDoubleClicked(modifiers);
        return;
    }
}

void Dlg_Main::File_OpenAsDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    Interface_UpdateStatus(GenericStatus::kStatus_DownloadingUndefined(), false);
    // Control is tested first, so it wins when Shift is held too.
    if (modifiers & Qt::ControlModifier)
        File_OpenInBrowser();
    else
        File_Edit(modifiers.testFlag(Qt::ShiftModifier));
}

bool Dlg_Main::LB_Files_KeyDown(tw::ListBox* sender, QChar key)
{
    return FileList_KeyDown(sender, key, [&] { File_Delete(true); });
}

void Dlg_Main::LB_Files_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    if (column != 0)
        return;
    Status_FileRenamingCancelled = false;
    Status_RenameStartText = sender->Cell(int(row), 0);
}

bool Dlg_Main::LB_Files_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key)
{
    // Code 27 is Escape. The item's own name is put back, and the flag stops
    // LB_Files_CellFocusLost from sending a rename.
    if (column == 0 && key.unicode() == 27) {
        sender->SetCell(int(row), 0, remoteListItemAt(*sender, row)->Name);
        Status_FileRenamingCancelled = true;
    }
    return false;
}

void Dlg_Main::LB_Files_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column)
{
    if (column != 0 || Status_FileRenamingCancelled)
        return;
    const QString text = sender->Cell(int(row), 0);
    // Compared with the text the edit began with, byte for byte: a folder's
    // cell shows its name without blanks, so the item's name would always differ.
    if (text == Status_RenameStartText)
        return;
    File_Rename(remoteListItemAt(*sender, row)->Name, text, row, FTP_Window());
}

bool Dlg_Main::LB_Files_MenuHandler_Copy(cListBox*)
{
    File_CopyURL();
    return true;
}

void Dlg_Main::LB_Files_SelectionChanged(tw::ListBox*)
{
    if (!isControlLocked)
        tw::Router().RequestRefresh();
    // The count is brought up to date even while the controls are locked; only the menu refresh is
    // skipped.
    Interface_UpdateItemCount();
}

bool Dlg_Main::LB_Files_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column, int& result)
{
    // The parent row is kept apart from the sorting. The sign follows the sort direction, so
    // turning the order round does not send the row to the other end.
    if (App().Prefs_ShowParentFolderLinkInList == 1) {
        const int direction = sender->ColumnSortDirectionAt(sender->SortingColumn());
        if (sender->Cell(int(row1), 0) == u"../") {
            result = -direction;
            return true;
        }
        if (sender->Cell(int(row2), 0) == u"../") {
            result = direction;
            return true;
        }
    }
    switch (column) {
    case 0:
    case 3:
        // The cell texts ignoring case: the list's own order, which folds each text once.
        return false;
    case 1:
        // Dates are compared as numbers made from the item's date, because the order of the shown
        // texts need not be the order in time.
        result = remoteListOrder(Dates_ToSortingNumber(remoteListItemAt(*sender, row1)->ModificationDate),
                                 Dates_ToSortingNumber(remoteListItemAt(*sender, row2)->ModificationDate));
        return true;
    case 2:
        // The raw sizes are compared, not the formatted cell texts, in which "10" would come
        // before "9".
        result = remoteListOrder(remoteListItemAt(*sender, row1)->Size, remoteListItemAt(*sender, row2)->Size);
        return true;
    default:
        return false;
    }
}

bool Dlg_Main::LB_Files_MouseDown(tw::ListBox* sender, qint64, qint64)
{
    if (!sender->IsContextualClick() || FocusedControl.get() != sender)
        return false;
    Interface_SetFocusedControl(sender);
    Interface_CM_Files(false);
    return true;
}
