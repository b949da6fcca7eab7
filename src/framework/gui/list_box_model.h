#pragma once

#include "framework/gui/list_row.h"

#include <QAbstractTableModel>
#include <QVariant>

#include <functional>
#include <vector>

namespace tw {

// The row store behind a list box. Rows appended are readable at once; the view
// hears of them in one insert notification per batch, posted to the event loop,
// so filling 100,000 rows costs one layout. Every structural change and every
// index handed to the view flushes that notification first.
class ListBoxModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListBoxModel(QObject* parent = nullptr);

    // QAbstractItemModel: sees only rows the view has been told of.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The store, by framework row index; callers check the bounds.
    int Count() const { return int(rows_.size()); }
    const ListRow& Row(int r) const { return rows_[size_t(r)]; }
    // References into the store: valid until the next change of the rows.
    const QString& Text(int r, int c) const;
    void SetText(int r, int c, const QString& text);
    const QVariant& CellTag(int r, int c) const;
    void SetCellTag(int r, int c, const QVariant& tag);
    void SetRowTag(int r, const QVariant& tag) { rows_[size_t(r)].rowTag = tag; }
    bool Bold(int r, int c) const;
    void SetBold(int r, int c, bool bold);
    void SetPicture(int r, const Picture& picture);

    void Append(ListRow row);
    void Append(std::vector<ListRow> rows);
    void Insert(int r, ListRow row);
    void Remove(int r);
    void Clear();
    // Tells the view of rows appended since the last notification.
    void Flush();

    int Columns() const { return columns_; }
    void SetColumns(int count);
    QString Heading(int c) const { return c < headings_.size() ? headings_[c] : QString(); }
    void SetHeading(int c, const QString& text);
    Qt::Alignment Alignment(int c) const;
    void SetAlignment(int c, Qt::Alignment alignment);

    // Orders the rows stably by less (given two row indexes as they are before the
    // sort). The rows move only once the order is complete, so a comparison that
    // throws leaves them as they were. Selection and current row follow their rows.
    void Sort(const std::function<bool(int, int)>& less);

    // Repaints one cell, or a whole row with column -1.
    void Changed(int r, int c);

private:
    void postFlush();
    std::vector<ListRow> rows_;
    int notified_ = 0;
    bool flushPosted_ = false;
    int columns_ = 1;
    QStringList headings_;
    QList<Qt::Alignment> alignments_;
};

} // namespace tw
