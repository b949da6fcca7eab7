/*
 * Keeps two row counts: Count() is what the store holds, notified_ what the view has been told.
 * Rows between the two can be read and written but raise no dataChanged. Append grows the store
 * and posts Flush, which brings notified_ up; Insert, Remove, SetColumns and Sort flush first, so
 * the positions they announce agree with the view's. Texts, tags and bold marks are stored only as
 * far right as a row needs, and reads beyond that give an empty default.
 */
#include "framework/gui/list_box_model.h"

#include <QMetaObject>

#include <algorithm>
#include <numeric>

namespace tw {

ListBoxModel::ListBoxModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent answers 0.
    return parent.isValid() ? 0 : notified_;
}

int ListBoxModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= notified_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(index.column()));
    default:
        return {};
    }
}

bool ListBoxModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= Count())
        return false;
    // SetText raises dataChanged itself through Changed.
    SetText(index.row(), index.column(), value.toString());
    return true;
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    if (role == Qt::DisplayRole)
        return Heading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Alignment(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Editable everywhere: the view opens editors only when asked (EditCellAt).
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemNeverHasChildren;
}

namespace {
// Text and CellTag return references, so the defaults for cells not stored have to outlive the
// call.
const QString kNoText;
const QVariant kNoTag;
} // namespace

const QString& ListBoxModel::Text(int r, int c) const
{
    const ListRow& row = rows_[size_t(r)];
    return c < row.text.size() ? row.text[c] : kNoText;
}

void ListBoxModel::SetText(int r, int c, const QString& text)
{
    ListRow& row = rows_[size_t(r)];
    // An empty text past the stored cells needs no storage. Any other grows the row just far
    // enough: with two texts stored, setting column 4 makes five, and columns 2 and 3 read as
    // empty.
    if (c >= row.text.size()) {
        if (text.isEmpty())
            return;
        row.text.resize(c + 1);
    }
    row.text[c] = text;
    Changed(r, c);
}

const QVariant& ListBoxModel::CellTag(int r, int c) const
{
    const ListRow& row = rows_[size_t(r)];
    return c < row.cellTag.size() ? row.cellTag[c] : kNoTag;
}

void ListBoxModel::SetCellTag(int r, int c, const QVariant& tag)
{
    ListRow& row = rows_[size_t(r)];
    if (c >= row.cellTag.size()) {
        if (!tag.isValid())
            return;
        row.cellTag.resize(c + 1);
    }
    // Raises no signal: data() doesn't serve tags.
    row.cellTag[c] = tag;
}

bool ListBoxModel::Bold(int r, int c) const
{
    const ListRow& row = rows_[size_t(r)];
    return c < row.bold.size() && row.bold[c];
}

void ListBoxModel::SetBold(int r, int c, bool bold)
{
    ListRow& row = rows_[size_t(r)];
    if (c >= row.bold.size()) {
        if (!bold)
            return;
        row.bold.resize(c + 1);
    }
    row.bold[c] = bold;
    Changed(r, c);
}

void ListBoxModel::SetPicture(int r, const Picture& picture)
{
    rows_[size_t(r)].picture = picture;
    Changed(r, 0);
}

// One insert notification per batch of appended rows, at the next turn of the
// event loop.
void ListBoxModel::postFlush()
{
    // One posted flush takes in all rows appended before it runs: three Appends in one turn give
    // one notification.
    if (flushPosted_)
        return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(this, &ListBoxModel::Flush, Qt::QueuedConnection);
}

void ListBoxModel::Append(ListRow row)
{
    rows_.push_back(std::move(row));
    postFlush();
}

void ListBoxModel::Append(std::vector<ListRow> rows)
{
    if (rows.empty())
        return;
    if (rows_.empty())
        rows_ = std::move(rows);
    else
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    postFlush();
}

void ListBoxModel::Flush()
{
    // Cleared before the early return too. A direct call may already have told of the rows; the
    // posted one then finds equal counts and leaves.
    flushPosted_ = false;
    if (notified_ == Count())
        return;
    // With 10 rows told and 13 stored, rows 10 to 12 are announced. notified_ moves between begin
    // and end because rowCount() answers from it.
    beginInsertRows({}, notified_, Count() - 1);
    notified_ = Count();
    endInsertRows();
}

void ListBoxModel::Insert(int r, ListRow row)
{
    // Without this, notified_ = Count() below would take in pending rows that were never
    // announced.
    Flush();
    beginInsertRows({}, r, r);
    rows_.insert(rows_.begin() + r, std::move(row));
    notified_ = Count();
    endInsertRows();
}

void ListBoxModel::Remove(int r)
{
    Flush();
    beginRemoveRows({}, r, r);
    rows_.erase(rows_.begin() + r);
    notified_ = Count();
    endRemoveRows();
}

void ListBoxModel::Clear()
{
    // A reset makes the view drop all its rows, so pending ones need no Flush. A flush still
    // posted tells only of rows appended after this.
    beginResetModel();
    rows_.clear();
    notified_ = 0;
    endResetModel();
}

void ListBoxModel::SetColumns(int count)
{
    if (count == columns_)
        return;
    Flush();
    if (count > columns_) {
        beginInsertColumns({}, columns_, count - 1);
        columns_ = count;
        endInsertColumns();
    } else {
        // Only the count shrinks: texts and headings of the removed columns stay stored and show
        // again if the columns come back.
        beginRemoveColumns({}, count, columns_ - 1);
        columns_ = count;
        endRemoveColumns();
    }
}

void ListBoxModel::SetHeading(int c, const QString& text)
{
    while (headings_.size() <= c)
        headings_.append(QString());
    headings_[c] = text;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

Qt::Alignment ListBoxModel::Alignment(int c) const
{
    return c < alignments_.size() ? alignments_[c] : Qt::Alignment(Qt::AlignLeft);
}

void ListBoxModel::SetAlignment(int c, Qt::Alignment alignment)
{
    while (alignments_.size() <= c)
        alignments_.append(Qt::AlignLeft);
    alignments_[c] = alignment;
    emit headerDataChanged(Qt::Horizontal, c, c);
    // Without told rows there is no valid index to report.
    if (notified_ > 0)
        emit dataChanged(index(0, c), index(notified_ - 1, c), {Qt::TextAlignmentRole});
}

void ListBoxModel::Sort(const std::function<bool(int, int)>& less)
{
    Flush();
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Servers often list in the order asked for: rows already in it cost one pass.
    if (std::is_sorted(order.begin(), order.end(), less))
        return;
    // Works on row numbers, not rows, since less reads the rows at their old positions.
    std::stable_sort(order.begin(), order.end(), less);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<ListRow> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newPosition(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(rows_[size_t(order[i])]));
        // The inverse of order: with order {2, 0, 1} old row 2 comes first, and newPosition is {1,
        // 2, 0}.
        newPosition[size_t(order[i])] = int(i);
    }
    rows_ = std::move(sorted);
    // Qt leaves persistent indexes at their old rows until told otherwise, and the view's
    // selection and current row depend on them.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newPosition[size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListBoxModel::Changed(int r, int c)
{
    // The view doesn't know this row yet; the coming insert shows it with its latest contents.
    if (r >= notified_)
        return;
    if (c < 0)
        emit dataChanged(index(r, 0), index(r, columns_ - 1));
    else if (c < columns_)
        emit dataChanged(index(r, c), index(r, c));
}

} // namespace tw
