/*
 * Manages the list's columns and sorts its rows. The settings of each column lie in parallel lists
 * that SetColumnCount resizes together with the model, so one checked index fits them all. Widths
 * are derived from widthsText_: a new text, other usual texts, another column count or a dragged
 * section changes the stored state and then runs applyColumnWidths. A heading pressed by the user
 * or from code sets the direction and the sorting column, updates the header's arrow and calls
 * Sort.
 */
#include "framework/gui/list_box.h"

#include "framework/gui/list_box_column_widths.h"
#include "framework/gui/list_box_delegate.h"
#include "framework/gui/list_box_model.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace tw {

int ListBox::ColumnCount() const
{
    return model_->Columns();
}

void ListBox::SetColumnCount(int count)
{
    if (count < 1)
        throw OutOfBoundsException(QStringLiteral("column count %1").arg(count));
    // New sections get Qt's default size: no user resize, the widths text decides.
    applyingWidths_ = true;
    model_->SetColumns(count);
    applyingWidths_ = false;
    // Columns that stay keep their settings. New ones start ascending, of Default type, sortable
    // and without usual texts; those cut off lose theirs.
    sortDirections_.resize(count, 1);
    columnTypes_.resize(count, ColumnType::Default);
    sortable_.resize(count, true);
    usualTexts_.resize(count);
    // This has to come before updateSortIndicator, which uses sortingColumn_ as an index into the
    // list just shortened.
    if (sortingColumn_ >= count)
        sortingColumn_ = -1;
    applyColumnWidths();
    updateSortIndicator();
}

void ListBox::SetColumnWidths(const QString& text)
{
    widthsText_ = text;
    applyColumnWidths();
}

int ListBox::ColumnWidth(int c) const
{
    checkColumn(c);
    return header()->isSectionHidden(c) ? 0 : header()->sectionSize(c);
}

QStringList ListBox::ColumnUsualTexts(int c) const
{
    checkColumn(c);
    return usualTexts_[c];
}

void ListBox::SetColumnUsualTexts(int c, const QStringList& texts)
{
    checkColumn(c);
    usualTexts_[c] = texts;
    applyColumnWidths();
}

// A column without usual texts gets 0, which sets no lower bound for its share or percentage.
QList<int> ListBox::smallestColumnWidths() const
{
    const QFontMetricsF metrics(font());
    QList<int> smallest(model_->Columns(), 0);
    for (int c = 0; c < smallest.size(); ++c) {
        for (const QString& text : usualTexts_[c])
            smallest[c] = std::max(smallest[c], ListBoxDelegate::TextCellWidth(metrics, text));
    }
    return smallest;
}

void ListBox::applyColumnWidths()
{
    const QList<int> widths =
        ColumnWidthsFor(widthsText_, model_->Columns(), viewport()->width(), smallestColumnWidths());
    // While the flag is set, onSectionResized ignores the header's reports. Without it, the sizes
    // set here would be written into the widths text as pixel entries and the shares would be
    // lost.
    applyingWidths_ = true;
    for (int c = 0; c < widths.size(); ++c) {
        // Width 0 is carried out by hiding the section. The same call shows it again as soon as a
        // later calculation gives it room.
        header()->setSectionHidden(c, widths[c] == 0);
        if (widths[c] > 0)
            header()->resizeSection(c, widths[c]);
    }
    applyingWidths_ = false;
}

// Dragging column 0 of "*,*" to 200 in a viewport 300 wide makes the text "200,*", and the
// recalculation gives column 1 the remaining 100, if no usual text needs more.
void ListBox::onSectionResized(int column, int, int newSize)
{
    if (applyingWidths_ || header()->isSectionHidden(column))
        return;
    // Only the user resizes sections outside applyColumnWidths: keep that width.
    widthsText_ = ColumnWidthsWithPixelEntry(widthsText_, model_->Columns(), column, newSize);
    applyColumnWidths();
}

QString ListBox::Heading(int c) const
{
    checkColumn(c);
    return model_->Heading(c);
}

void ListBox::SetHeading(int c, const QString& text)
{
    checkColumn(c);
    model_->SetHeading(c, text);
}

bool ListBox::HasHeading() const
{
    return !header()->isHidden();
}

void ListBox::SetHasHeading(bool shown)
{
    header()->setHidden(!shown);
}

Qt::Alignment ListBox::ColumnAlignment(int c) const
{
    checkColumn(c);
    return model_->Alignment(c);
}

void ListBox::SetColumnAlignment(int c, Qt::Alignment alignment)
{
    checkColumn(c);
    model_->SetAlignment(c, alignment);
}

ListBox::ColumnType ListBox::ColumnTypeAt(int c) const
{
    checkColumn(c);
    return columnTypes_[c];
}

void ListBox::SetColumnType(int c, ColumnType type)
{
    checkColumn(c);
    columnTypes_[c] = type;
}

bool ListBox::ColumnSortable(int c) const
{
    checkColumn(c);
    return sortable_[c];
}

void ListBox::SetColumnSortable(int c, bool sortable)
{
    checkColumn(c);
    sortable_[c] = sortable;
}

// Sorting.

void ListBox::SetSortingColumn(int c)
{
    if (c != -1)
        checkColumn(c);
    sortingColumn_ = c;
    updateSortIndicator();
}

int ListBox::ColumnSortDirectionAt(int c) const
{
    checkColumn(c);
    return sortDirections_[c];
}

void ListBox::SetColumnSortDirectionAt(int c, int direction)
{
    checkColumn(c);
    if (direction < -1 || direction > 1)
        throw OutOfBoundsException(QStringLiteral("sort direction %1").arg(direction));
    sortDirections_[c] = direction;
    updateSortIndicator();
}

// Unlike onHeaderClicked, this ignores ColumnSortable and reverses the direction even if another
// column was sorted before: a new column, which starts at 1, is first sorted descending. A
// direction of 0 stays 0 and sorts ascending every time.
void ListBox::SetHeadingIndex(int c)
{
    if (c == -1) {
        SetSortingColumn(-1);
        return;
    }
    checkColumn(c);
    sortDirections_[c] = -sortDirections_[c];
    sortingColumn_ = c;
    updateSortIndicator();
    Sort();
}

void ListBox::onHeaderClicked(int column)
{
    if (column < 0 || column >= model_->Columns() || !sortable_[column])
        return;
    // The sorted column's heading reverses it; another heading sorts by its own direction.
    int& direction = sortDirections_[column];
    // On the sorted column 1 becomes -1, while -1 and 0 both become 1. A column not yet sorted
    // keeps a preset -1 and so starts descending.
    if (column == sortingColumn_)
        direction = direction == 1 ? -1 : 1;
    else if (direction == 0)
        direction = 1;
    sortingColumn_ = column;
    updateSortIndicator();
    Sort();
}

void ListBox::updateSortIndicator()
{
    // A direction of 0 shows the ascending arrow, in line with how Sort treats it.
    const bool shown = sortingColumn_ >= 0;
    header()->setSortIndicatorShown(shown);
    if (shown)
        header()->setSortIndicator(sortingColumn_, sortDirections_[sortingColumn_] == -1 ? Qt::DescendingOrder
                                                                                          : Qt::AscendingOrder);
}

void ListBox::Sort()
{
    const int column = sortingColumn_;
    if (column < 0 || column >= model_->Columns() || model_->Count() < 2)
        return;
    const int sign = sortDirections_[column] == -1 ? -1 : 1;
    // Asked once here, so that an unbound event costs nothing at each comparison.
    const bool hooked = Events.RowComparison.IsBound();
    // The list's own order compares texts ignoring case: fold each text once, when
    // the first comparison needs it, rather than at every comparison. The folded
    // texts lie side by side in one block: a sort of many rows reads them in no
    // order, and spread over the rows they would miss the processor's caches.
    QString folded;
    std::vector<QStringView> keys;
    auto key = [&](int r) {
        if (keys.empty()) {
            std::vector<qsizetype> ends;
            ends.reserve(size_t(model_->Count()));
            for (int i = 0; i < model_->Count(); ++i) {
                folded += model_->Text(i, column).toCaseFolded();
                ends.push_back(folded.size());
            }
            // The views are cut only when folded has its full length, because appending can move
            // its buffer and leave earlier views dangling. Ends of 3 and 7 give the pieces 0 to 3
            // and 3 to 7.
            keys.reserve(ends.size());
            qsizetype at = 0;
            for (const qsizetype end : ends) {
                keys.push_back(QStringView(folded).sliced(at, end - at));
                at = end;
            }
        }
        return keys[size_t(r)];
    };
    // The keys are filled once and looked up by row number, so a and b must keep meaning the rows'
    // places from before the sort.
    model_->Sort([&](int a, int b) {
        int result = 0;
        // When the handler returns false, whatever it wrote to result is replaced by the text
        // comparison.
        if (!hooked || !Events.RowComparison(this, a, b, column, result))
            result = key(a).compare(key(b), Qt::CaseSensitive);
        // The sign is applied to the result, not to the outcome of the test: equal rows then give
        // false in both directions, as a strict ordering requires.
        return sign * result < 0;
    });
}

} // namespace tw
