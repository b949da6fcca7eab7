/*
 * Paints dragged rows into a bitmap and works out how tall that bitmap should be. The same drawing
 * code runs once at scale 1 and once at scale 2, with its sizes and offsets multiplied by the
 * scale, and both results go into one tw::Picture. Widths and heights are passed in unscaled
 * pixels.
 */
#include "mainwindow/local/drag_picture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QRgb kDragPictureText = 0x3E3E3E;

QPixmap dragPictureBitmap(const QList<DragPictureRow>& rows, int width, int height, int scale)
{
    QImage bitmap(width * scale, (height + 2) * scale, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    QFont font = QApplication::font();
    font.setPixelSize(12 * scale);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kDragPictureText));
    const QFontMetrics metrics(font);
    const int iconSize = 16 * scale;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const DragPictureRow& row = rows[k];
        // Row tops are 3, 23, 43 at scale 1 and 6, 46, 86 at scale 2: the icon plus a gap of 4
        // scaled pixels.
        const int top = int(3 * scale + k * (iconSize + 4 * scale));
        // Rows only move down, so once one starts below the bitmap the rest would too.
        if (top >= bitmap.height())
            break;
        const tw::Ref<tw::Picture> icon = scale == 1 ? row.icon16 : row.icon32;
        if (icon) {
            QPixmap pixmap = icon->Best(1);
            pixmap.setDevicePixelRatio(1);
            painter.drawPixmap(QRect(5 * scale, top, iconSize, iconSize), pixmap);
        }
        const int baseline = top + 12 * scale;
        painter.drawText(24 * scale, baseline, row.name);
        painter.drawText(bitmap.width() - metrics.horizontalAdvance(row.size) - 10 * scale, baseline, row.size);
    }
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(bitmap);
    // Set after painting, so the drawing above works in real pixels; the double bitmap then has
    // the same logical size as the standard one.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

int Drag_PictureHeight(qsizetype rows, int rowHeight, int listHeight)
{
    qint64 height = 0;
    for (qsizetype i = 0; i < rows; ++i) {
        height += rowHeight;
        // Three rows of 20 in a list 50 high add up to 20, 40, then 60, which returns 50. Stopping
        // here also keeps a huge row count from being summed to the end.
        if (height >= listHeight)
            return listHeight;
    }
    return int(height);
}

tw::Picture Drag_RowsPicture(const QList<DragPictureRow>& rows, int width, int height)
{
    return tw::Picture(QList<QPixmap>{dragPictureBitmap(rows, width, height, 1), dragPictureBitmap(rows, width, height, 2)});
}
