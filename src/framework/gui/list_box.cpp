/*
 * Presents a table of rows on a QTreeView, with the data held in a ListBoxModel. Row and cell
 * accessors check their numbers first and throw OutOfBoundsException before the model is touched.
 * Calls that need a model index or selected row numbers flush the model first, while counts and
 * cell texts are read without that. Signals of the header, selection, model and application are
 * routed to the list's handlers in the constructor and cut again in the destructor.
 */
#include "framework/gui/list_box.h"

#include "framework/gui/list_box_delegate.h"
#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <climits>

namespace tw {

ListBox::ListBox(QWidget* parent)
    : QTreeView(parent), model_(new ListBoxModel(this)), delegate_(new ListBoxDelegate(*this))
{
    // Setting the model also creates the view's selection model, so this must come before the
    // connection to selectionModel() below. Setting another model later would lose that
    // connection.
    setModel(model_);
    setItemDelegate(delegate_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Lets the view measure one row for all of them, which keeps layout quick in a long list; rows
    // of differing height would be drawn wrongly.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSortingEnabled(false);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Move events arrive with no button held, too.
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setContextMenuPolicy(Qt::PreventContextMenu);
    header()->setMinimumSectionSize(0);
    sortDirections_.append(1);
    columnTypes_.append(ColumnType::Default);
    sortable_.append(true);
    usualTexts_.append(QStringList());

    connect(header(), &QHeaderView::sectionResized, this, [this](int c, int oldSize, int newSize) {
        AtQtBoundary(this, [&] { onSectionResized(c, oldSize, newSize); });
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) { AtQtBoundary(this, [&] { onHeaderClicked(c); }); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { AtQtBoundary(this, [&] { Events.SelectionChanged(this); }); });
    // Sent while the rows still exist, so first and last are numbers from before the removal.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { forgetEditedRow(first, last); });
    // A reset names no rows, so the range covers every possible one.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { forgetEditedRow(0, INT_MAX); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { AtQtBoundary(this, [&] { onFocusChanged(old, now); }); });
}

ListBox::~ListBox()
{
    // The QWidget and QObject destructors still run after this one and may move the
    // focus or clear the selection: no handler may hear of that from a dead list.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(selectionModel(), nullptr, this, nullptr);
    disconnect(header(), nullptr, this, nullptr);
    disconnect(model_, nullptr, this, nullptr);
}

void ListBox::checkRow(int r) const
{
    // With three rows, 0 to 2 pass while -1 and 3 throw; an empty list refuses every number.
    if (r < 0 || r >= model_->Count())
        throw OutOfBoundsException(QStringLiteral("row %1 of %2").arg(r).arg(model_->Count()));
}

void ListBox::checkColumn(int c) const
{
    if (c < 0 || c >= model_->Columns())
        throw OutOfBoundsException(QStringLiteral("column %1 of %2").arg(c).arg(model_->Columns()));
}

void ListBox::checkCell(int r, int c) const
{
    checkRow(r);
    checkColumn(c);
}

QModelIndex ListBox::modelIndex(int r, int c) const
{
    // Flushed before the index is made, so callers should take indexes from here instead of asking
    // the model directly.
    model_->Flush();
    return model_->index(r, c);
}

// Rows.

void ListBox::AddRow(const QStringList& cells)
{
    ListRow row;
    for (const QString& text : cells)
        row.text.append(text);
    model_->Append(std::move(row));
    lastIndex_ = model_->Count() - 1;
}

void ListBox::AddExpandableRow(const QString& text)
{
    ListRow row;
    row.text.append(text);
    row.expandable = true;
    model_->Append(std::move(row));
    lastIndex_ = model_->Count() - 1;
}

void ListBox::AddRows(std::vector<ListRow> rows)
{
    // An empty batch leaves LastIndex as it was; otherwise it becomes the last row of the batch.
    if (rows.empty())
        return;
    model_->Append(std::move(rows));
    lastIndex_ = model_->Count() - 1;
}

void ListBox::InsertRow(int r, const QString& text)
{
    // A row number equal to the count is allowed and puts the row at the end: with three rows, 0
    // to 3 are valid.
    if (r < 0 || r > model_->Count())
        throw OutOfBoundsException(QStringLiteral("insert at row %1 of %2").arg(r).arg(model_->Count()));
    ListRow row;
    row.text.append(text);
    model_->Insert(r, std::move(row));
    lastIndex_ = r;
}

void ListBox::RemoveRow(int r)
{
    checkRow(r);
    model_->Remove(r);
}

void ListBox::DeleteAllRows()
{
    model_->Clear();
    lastIndex_ = -1;
}

int ListBox::RowCount() const
{
    return model_->Count();
}

int ListBox::LastIndex() const
{
    // The row number set by the latest add or insert, or -1 after DeleteAllRows. RemoveRow does
    // not change it.
    return lastIndex_;
}

bool ListBox::RowIsExpandable(int r) const
{
    checkRow(r);
    return model_->Row(r).expandable;
}

// Cells and tags.

QString ListBox::Cell(int r, int c) const
{
    checkCell(r, c);
    return model_->Text(r, c);
}

void ListBox::SetCell(int r, int c, const QString& text)
{
    checkCell(r, c);
    model_->SetText(r, c, text);
}

QVariant ListBox::CellTag(int r, int c) const
{
    return cellTagRef(r, c);
}

const QVariant& ListBox::cellTagRef(int r, int c) const
{
    // Returns a reference where CellTag returns a copy, so it should not be held while rows or
    // tags change.
    checkCell(r, c);
    return model_->CellTag(r, c);
}

void ListBox::SetCellTag(int r, int c, const QVariant& tag)
{
    checkCell(r, c);
    model_->SetCellTag(r, c, tag);
}

bool ListBox::CellBold(int r, int c) const
{
    checkCell(r, c);
    return model_->Bold(r, c);
}

void ListBox::SetCellBold(int r, int c, bool bold)
{
    checkCell(r, c);
    model_->SetBold(r, c, bold);
}

QVariant ListBox::RowTag(int r) const
{
    checkRow(r);
    return model_->Row(r).rowTag;
}

void ListBox::SetRowTag(int r, const QVariant& tag)
{
    checkRow(r);
    model_->SetRowTag(r, tag);
}

Picture ListBox::RowPicture(int r) const
{
    checkRow(r);
    return model_->Row(r).picture;
}

void ListBox::SetRowPicture(int r, const Picture& picture)
{
    checkRow(r);
    model_->SetPicture(r, picture);
}

void ListBox::InvalidateCell(int r, int c)
{
    // A row or column of -1 skips its check. Row -1 repaints the whole viewport whatever the
    // column; otherwise the column, -1 included, is passed on to the model.
    if (r != -1)
        checkRow(r);
    if (c != -1)
        checkColumn(c);
    model_->Flush();
    if (r == -1)
        viewport()->update();
    else
        model_->Changed(r, c);
}

// Selection.

ListBox::RowSelection ListBox::RowSelectionType() const
{
    return selectionMode() == QAbstractItemView::SingleSelection ? RowSelection::Single : RowSelection::Multiple;
}

void ListBox::SetRowSelectionType(RowSelection type)
{
    setSelectionMode(type == RowSelection::Single ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
}

int ListBox::ListIndex() const
{
    model_->Flush();
    const QItemSelection selection = selectionModel()->selection();
    int first = -1;
    for (const QItemSelectionRange& range : selection) {
        // Ranges come in no promised order, so the smallest top is sought: rows 7 to 9 and 2 to 3
        // give 2. An empty selection gives -1.
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

void ListBox::SetListIndex(int r)
{
    if (r == -1) {
        DeselectAllRows();
        return;
    }
    checkRow(r);
    const QModelIndex index = modelIndex(r, 0);
    // Moves the current row as well as the selection, so keyboard movement goes on from here.
    // SetSelected changes the selection alone.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBox::Selected(int r) const
{
    checkRow(r);
    model_->Flush();
    return selectionModel()->isRowSelected(r, {});
}

void ListBox::SetSelected(int r, bool selected)
{
    checkRow(r);
    const QModelIndex index = modelIndex(r, 0);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    // The selection model does not know the view's mode, so in single selection the former row
    // must be cleared here. Deselecting takes away just the given row in either mode.
    if (selected && RowSelectionType() == RowSelection::Single)
        flags |= QItemSelectionModel::ClearAndSelect;
    else
        flags |= selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    selectionModel()->select(index, flags);
}

int ListBox::SelCount() const
{
    model_->Flush();
    int count = 0;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        count += range.height();
    return count;
}

void ListBox::SelectAllRows()
{
    // An empty list has no corner cells to span a selection between.
    if (model_->Count() == 0)
        return;
    model_->Flush();
    const QItemSelection all(model_->index(0, 0), model_->index(model_->Count() - 1, model_->Columns() - 1));
    selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ListBox::DeselectAllRows()
{
    selectionModel()->clearSelection();
}

// Scrolling and geometry.

int ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::SetScrollPosition(int r)
{
    model_->Flush();
    // The scroll range follows the rows only once the view has laid them out.
    executeDelayedItemsLayout();
    // The view scrolls by item, so the value is a row number; the scroll bar limits one outside
    // its range to the nearest end.
    verticalScrollBar()->setValue(r);
}

void ListBox::SetDefaultRowHeight(int pixels)
{
    rowHeight_ = pixels;
    // The view keeps the one height it measured for all rows, so a fresh layout is needed to take
    // up the new one.
    doItemsLayout();
}

QPoint ListBox::toControl(QPointF viewportPos) const
{
    // The viewport lies inside the frame and below the header. If it starts 22 pixels down, y 5 in
    // it is y 27 in the control; RowFromXY maps the other way.
    return viewport()->mapTo(this, viewportPos.toPoint());
}

int ListBox::RowFromXY(int x, int y) const
{
    model_->Flush();
    const QPoint at = viewport()->mapFrom(this, QPoint(x, y));
    // A point over the header maps above the viewport, as y 10 becomes -12 with a viewport 22
    // pixels down, and gives no row.
    if (!viewport()->rect().contains(at))
        return -1;
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : -1;
}

int ListBox::ColumnFromXY(int x, int y) const
{
    Q_UNUSED(y);
    // Depends on x alone, so a column is found over the header and below the last row too; -1
    // means x lies past the columns.
    return header()->logicalIndexAt(viewport()->mapFrom(this, QPoint(x, 0)).x());
}

} // namespace tw
