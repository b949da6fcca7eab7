/*
 * Draws through a borrowed QPainter whose state is saved on construction and restored on
 * destruction, so the painter must outlive the object and nested ones must end in reverse order.
 * Fills and text take their colour from fillColor and markColor, which pass ForeColor on or adapt
 * it to the appearance. Lines and outlines use ForeColor as it is.
 */
#include "framework/gui/graphics.h"

#include "framework/gui/appearance.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace tw {

Graphics::Graphics(QPainter& painter, const QRect& area, const QFont& font)
    : painter_(painter), area_(area), font_(font)
{
    painter_.save();
    painter_.translate(area.topLeft());
    // Set after the translation, because the rectangle is in local coordinates. Intersecting keeps
    // a narrower clip the painter already had.
    painter_.setClipRect(QRect(QPoint(0, 0), area.size()), Qt::IntersectClip);
    painter_.setFont(font_);
}

Graphics::~Graphics()
{
    painter_.restore();
}

void Graphics::FollowAppearance(const QColor& base, const QColor& painted)
{
    follow_ = Follow::Background;
    base_ = base;
    painted_ = painted;
}

void Graphics::MarkOverBackground()
{
    // Does nothing unless FollowAppearance came first, so plain drawing keeps its fixed colours.
    if (follow_ == Follow::Background)
        follow_ = Follow::Marks;
}

QColor Graphics::fillColor()
{
    // Remembers the colour really filled, so that text drawn next is matched to it. Once marks
    // have begun, fills leave painted_ alone.
    if (follow_ == Follow::Background) {
        painted_ = SurfaceColor(foreColor_, base_);
        return painted_;
    }
    return markColor();
}

QColor Graphics::markColor() const
{
    return follow_ == Follow::No ? foreColor_ : TextColorOn(foreColor_, painted_);
}

void Graphics::SetFont(const QFont& font)
{
    font_ = font;
    painter_.setFont(font_);
}

int Graphics::FontSize() const
{
    // A font sized in points has a pixel size of -1; its line height stands in then.
    return font_.pixelSize() > 0 ? font_.pixelSize() : QFontMetrics(font_).height();
}

void Graphics::SetFontSize(int pixels)
{
    if (pixels <= 0)
        return;
    font_.setPixelSize(pixels);
    painter_.setFont(font_);
}

void Graphics::SetBold(bool bold)
{
    font_.setBold(bold);
    painter_.setFont(font_);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    painter_.setPen(QPen(foreColor_, 1));
    painter_.drawLine(x1, y1, x2, y2);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    painter_.fillRect(QRect(x, y, width, height), fillColor());
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    painter_.setPen(QPen(foreColor_, 1));
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than its rectangle: a width of 10 is passed as 9
    // and paints 10.
    painter_.drawRect(QRect(x, y, width - 1, height - 1));
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    picture.Draw(painter_, QPointF(x, y));
}

void Graphics::DrawPicture(const Picture& picture, QPointF at)
{
    picture.Draw(painter_, at);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height)
{
    const qreal ratio = painter_.device() ? painter_.device()->devicePixelRatioF() : 1.0;
    const QPixmap best = picture.Best(ratio);
    if (best.isNull())
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is counted in the pixmap's own pixels, so a 64 by 64 pixmap of ratio 2 is still
    // drawn whole.
    painter_.drawPixmap(QRectF(x, y, width, height), best, QRectF(best.rect()));
    painter_.restore();
}

void Graphics::DrawString(const QString& text, QPointF baseline)
{
    painter_.setPen(markColor());
    painter_.drawText(baseline, text);
}

void Graphics::DrawString(const QString& text, int x, int y, int maxWidth, bool condense)
{
    QString shown = text;
    if (maxWidth > 0) {
        const QFontMetrics metrics(font_);
        if (condense) {
            shown = metrics.elidedText(text, Qt::ElideRight, maxWidth);
        } else {
            painter_.save();
            // The clip starts at the area's top, not at y, because y is the baseline and the
            // letters stand above it.
            painter_.setClipRect(QRect(x, 0, maxWidth, Height()), Qt::IntersectClip);
        }
    }
    painter_.setPen(markColor());
    painter_.drawText(QPoint(x, y), shown);
    // Must repeat the condition under which the clip branch saved the painter, or saves and
    // restores no longer pair.
    if (maxWidth > 0 && !condense)
        painter_.restore();
}

int Graphics::TextWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

int Graphics::TextAscent() const
{
    return QFontMetrics(font_).ascent();
}

int Graphics::TextHeight() const
{
    return QFontMetrics(font_).height();
}

} // namespace tw
