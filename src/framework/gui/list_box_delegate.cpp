/*
 * Draws the list's cells, sets their height and passes the cell editor's keys to the list. Qt
 * calls paint, which runs paintCell inside AtQtBoundary. There the background comes first, then
 * the text's position is worked out and offered to the PaintCellText handler, and only if that
 * declines are the picture and text drawn here.
 */
#include "framework/gui/list_box_delegate.h"

#include "framework/gui/graphics.h"
#include "framework/gui/list_box.h"
#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace tw {

namespace {
constexpr int kPictureGap = 4;
// TextCellWidth adds this margin twice and paintCell takes it off twice, so both must use the same
// value. A text 50.3 wide asks for 2 + 51 + 2 = 55 pixels, which leaves it 51.
constexpr int kTextInset = 2;
} // namespace

ListBoxDelegate::ListBoxDelegate(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}

// Only the width is Qt's; the height is the list's row height, whatever the cell's font or picture
// would need.
QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_.DefaultRowHeight()};
}

int ListBoxDelegate::TextCellWidth(const QFontMetricsF& metrics, const QString& text)
{
    // Whole pixels up: a text cut by a fraction would be elided.
    return kTextInset + int(std::ceil(metrics.horizontalAdvance(text))) + kTextInset;
}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    AtQtBoundary(&list_, [&] { paintCell(*painter, option, index.row(), index.column()); });
}

void ListBoxDelegate::paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    Graphics g(painter, option.rect, option.font);
    // The palette's own colours are the appearance's already; the fixed
    // colours of a handler are mapped to them.
    const QColor plain = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    g.FollowAppearance(palette.color(QPalette::Base), plain);

    if (!list_.Events.PaintCellBackground(&list_, g, row, column))
        painter.fillRect(QRect(0, 0, g.Width(), g.Height()), plain);  // g's own coordinates
    g.MarkOverBackground();

    const ListRow& cells = list_.model_->Row(row);
    const Picture picture = column == 0 ? cells.picture : Picture();
    // A picture 16 wide moves the text to 2 + 16 + 4 = 22; without one it starts at 2.
    const int textX = kTextInset + (picture ? picture.Width() + kPictureGap : 0);
    QFont font = option.font;
    // The weight is set before the metrics are taken, so that baseline, eliding and alignment are
    // measured in the font that is drawn.
    font.setBold(list_.model_->Bold(row, column));
    g.SetFont(font);
    const QFontMetrics metrics(font);
    // With height 20, ascent 11 and descent 3 the baseline is 14: the text spans 3 to 17, centred
    // in the cell.
    const int baseline = (g.Height() + metrics.ascent() - metrics.descent()) / 2;

    g.SetForeColor(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    // A handler that returns true takes over the row picture as well, since the picture is drawn
    // only after this return. The x it gets already leaves room for it.
    if (list_.Events.PaintCellText(&list_, g, row, column, textX, baseline))
        return;

    if (picture)
        g.DrawPicture(picture, kTextInset, (g.Height() - picture.Height()) / 2);
    const QString text = list_.model_->Text(row, column);
    const int room = g.Width() - textX - kTextInset;
    if (text.isEmpty() || room <= 0)
        return;
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    int x = textX;
    const Qt::Alignment alignment = list_.model_->Alignment(column);
    if (alignment.testFlag(Qt::AlignRight))
        x = textX + room - metrics.horizontalAdvance(shown);
    else if (alignment.testFlag(Qt::AlignHCenter))
        x = textX + (room - metrics.horizontalAdvance(shown)) / 2;
    g.DrawString(shown, x, baseline);
}

bool ListBoxDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // A key the list consumes stops here: neither the base class, with its handling of keys such
    // as Tab and Escape, nor the editor gets it.
    if (event->type() == QEvent::KeyPress
        && AtQtBoundary(&list_, [&] { return list_.editorKey(static_cast<QKeyEvent*>(event)); }))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace tw
