#pragma once

#include <QStyledItemDelegate>

class QFontMetricsF;

namespace tw {

class ListBox;

// Paints every cell through the list's PaintCellBackground and PaintCellText
// events and hands the cell editor's keys to CellKeyDown before its own handling.
class ListBoxDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListBoxDelegate(ListBox& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The width of a cell without a picture that shows the text whole.
    static int TextCellWidth(const QFontMetricsF& metrics, const QString& text);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column) const;
    ListBox& list_;
};

} // namespace tw
