/*
 * Turns mouse positions into button pictures and actions for a list with a button on each row, and
 * reads the typed entries back out. The row tags, not the row numbers, decide which button a row
 * shows and what a release on it means. MouseDown records a press in the owner's state, and
 * UpdateButtons and ReleaseAction compare the row under the pointer with that record. Reading the
 * entries skips the last row unseen, so the add row has to be appended before the entries are read
 * and has to stay last.
 */
#include "common/button_row_list.h"

#include "common/string_helpers.h"
#include "common/unstorable_entry.h"
#include "framework/gui/list_box.h"
#include "startup/resources/resource_accessors.h"

#include <QHeaderView>
#include <QPointer>
#include <QStringList>

namespace {

constexpr QStringView kEntryRowTag = u"0";
constexpr QStringView kAddRowTag = u"1";

} // namespace

void cButtonRowList::ApplyDesign(tw::ListBox& list)
{
    list.SetFontName(QStringLiteral("SmallSystem"));
    list.SetFontSize(0);
    list.SetColumnCount(2);
    list.SetColumnWidths(QStringLiteral("24,*"));
    list.SetHasHeading(true);
    // Sorting, like the dragging switched off below, could move the add row away from the last
    // place, and KeptRows and UnstorableRow would then skip a real entry instead.
    list.SetSortingColumn(-1);
    // UpdateButtons divides the list's height by this value to find the rows in view.
    list.SetDefaultRowHeight(20);
    list.SetRowSelectionType(tw::ListBox::RowSelection::Single);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.header()->setSectionResizeMode(QHeaderView::Fixed);
    list.SetDragEnabled(false);
}

void cButtonRowList::AppendAddRow()
{
    list_.AddRow(QString());
    const int row = list_.LastIndex();
    list_.SetRowPicture(row, Icon_Add_Deactivated());
    // Without the tag setLook would leave the row's picture alone and ReleaseAction would answer
    // None.
    list_.SetRowTag(row, kAddRowTag.toString());
}

void cButtonRowList::InsertEntryRow(qint64 index, const QString& text, Scroll scroll)
{
    const int row = int(index);
    list_.InsertRow(row, QString());
    list_.SetRowPicture(row, Icon_Remove_Deactivated());
    list_.SetRowTag(row, kEntryRowTag.toString());
    list_.SetListIndex(row);
    if (scroll == Scroll::ToTop)
        list_.SetScrollPosition(row);
    // A given text is stored as it is; trimming happens when the rows are read.
    if (!text.isEmpty())
        list_.SetCell(row, 1, text);
    else
        list_.EditCellAt(row, 1);
}

void cButtonRowList::RemoveRow(qint64 row)
{
    if (row == -1)
        return;
    // A list of one selection would select the row that moves up, the add
    // row perhaps: removing a row selects none.
    const bool wasSelected = list_.Selected(int(row));
    list_.RemoveRow(int(row));
    // The selection was read before the removal, since afterwards the same index names the row
    // that moved up. A selection on some other row is not cleared.
    if (wasSelected)
        list_.SetListIndex(-1);
}

QStringList cButtonRowList::KeptRows() const
{
    QStringList kept;
    // The bound leaves out the add row: of 4 rows, 0 to 2 are read. With the add row alone the
    // bound is -1 and the result is empty.
    for (int row = 0; row <= list_.RowCount() - 2; ++row) {
        const QString text = list_.Cell(row, 1).trimmed();
        if (!text.isEmpty())
            kept.append(text);
    }
    return kept;
}

qint64 cButtonRowList::UnstorableRow() const
{
    for (int row = 0; row <= list_.RowCount() - 2; ++row) {
        // Trimmed as in KeptRows, so the text tested is the text that would be stored; a TAB at
        // either end does no harm.
        if (!Entry_CanBeStored(list_.Cell(row, 1).trimmed()))
            return row;
    }
    return -1;
}

bool cButtonRowList::RowsCanBeStored(tw::WindowBase* window, const QString& explanation)
{
    // Has to come before UnstorableRow, which reads the cells and not an open editor.
    list_.EndEditing();
    const qint64 row = UnstorableRow();
    if (row < 0)
        return true;
    list_.SetListIndex(int(row));
    list_.SetScrollPosition(int(row));
    // The reference list_ cannot show that its widget is gone. This pointer turns null when the
    // list is destroyed, so it is taken before the box opens.
    const QPointer<tw::ListBox> alive(&list_);
    Entry_TellCannotBeStored(window, list_.Cell(int(row), 1).trimmed(), explanation);
    // The box waited in an event loop of its own, where the window may have gone.
    if (alive)
        list_.EditCellAt(int(row), 1);
    return false;
}

QString cButtonRowList::Serialize() const
{
    // Rows "beta", " Alpha " and a blank one give "Alpha", TAB, "beta".
    QStringList kept = KeptRows();
    Strings_SortIgnoringCase(kept);
    return kept.join(QChar(9));
}

bool cButtonRowList::isRow(qint64 row) const
{
    return 0 <= row && row < list_.RowCount();
}

void cButtonRowList::setLook(qint64 row, Look look)
{
    const QString tag = list_.RowTag(int(row)).toString();
    if (tag == kAddRowTag) {
        list_.SetRowPicture(int(row), look == Look::Pressed     ? Icon_Add_Pressed()
                                      : look == Look::Activated ? Icon_Add_Activated()
                                                                : Icon_Add_Deactivated());
    } else if (tag == kEntryRowTag) {
        list_.SetRowPicture(int(row), look == Look::Pressed     ? Icon_Remove_Pressed()
                                      : look == Look::Activated ? Icon_Remove_Activated()
                                                                : Icon_Remove_Deactivated());
    }
}

void cButtonRowList::UpdateButtons(qint64 row, qint64 x, qint64)
{
    // Every visible button back to its resting look, the partly visible row below included.
    const qint64 first = list_.ScrollPosition();
    // Kept as a fraction so that a partly visible row counts: scrolled to row 3, with a height of
    // 110 and rows of 20, this is 3 + 5.5 = 8.5, and rows 3 to 8 are reset.
    const double last = double(first) + double(list_.height()) / double(list_.DefaultRowHeight());
    for (qint64 i = first; double(i) <= last && i < list_.RowCount(); ++i)
        setLook(i, Look::Deactivated);

    if (row == -1 && state_.lastMouseOverRow != -1) {
        row = state_.lastMouseOverRow;
        state_.lastMouseOverRow = -1;
    }
    // A remembered row the list no longer has is no row.
    if (!isRow(row))
        return;
    if (!InButtonStrip(x)) {
        setLook(row, Look::Deactivated);
        return;
    }
    // A press begun on row 2 and dragged to row 3 shows row 3 activated only; moving back to row 2
    // shows it pressed again.
    setLook(row, state_.mouseDown && row == state_.mouseDownRow ? Look::Pressed : Look::Activated);
    state_.lastMouseOverRow = row;
}

cButtonRowList::Action cButtonRowList::ReleaseAction(qint64 row, qint64 x) const
{
    // A press outside the rows left mouseDownRow at -1, which no valid row equals, so its release
    // does nothing. The state is only read here; ending the press is up to the caller.
    if (!isRow(row) || row != state_.mouseDownRow || !InButtonStrip(x))
        return Action::None;
    const QString tag = list_.RowTag(int(row)).toString();
    if (tag == kEntryRowTag)
        return Action::RemoveRow;
    if (tag == kAddRowTag)
        return Action::AddRow;
    return Action::None;
}

void cButtonRowList::MouseMove(qint64 x, qint64 y)
{
    UpdateButtons(list_.RowFromXY(int(x), int(y)), x, y);
}

void cButtonRowList::MouseExit()
{
    // With the hold forgotten, a pointer that comes back with the button still down shows the
    // picture activated, not pressed.
    state_.mouseDown = false;
    // An x of -1 lies outside the button strip, so the remembered row gets its resting picture.
    UpdateButtons(state_.lastMouseOverRow, -1, -1);
}

bool cButtonRowList::MouseDown(qint64 x, qint64 y)
{
    const qint64 row = list_.RowFromXY(int(x), int(y));
    if (!isRow(row)) {
        state_.mouseDown = false;
        state_.mouseDownRow = -1;
        return false;
    }
    state_.mouseDown = true;
    state_.mouseDownRow = row;
    UpdateButtons(row, x, y);
    // A press on an entry's text is not claimed, which leaves selecting and editing to the list.
    // The add row is claimed over its whole width, although ReleaseAction acts only inside the
    // strip.
    return list_.RowTag(int(row)).toString() == kAddRowTag || InButtonStrip(x);
}
