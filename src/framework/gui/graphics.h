#pragma once

#include "framework/gui/picture.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

namespace tw {

// The framework's drawing context for one area (a list cell, a window background):
// coordinates are local to the area, whose top-left corner is (0, 0), and drawing
// is clipped to it. It draws with one colour, ForeColor, like the framework's.
class Graphics {
public:
    Graphics(QPainter& painter, const QRect& area, const QFont& font);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // A list cell, whose fixed colours take colours of their role in a dark
    // appearance: first its fills are the row's background (tw::SurfaceColor
    // on the list's base), then, after MarkOverBackground, fills and text are
    // drawn over it (tw::TextColorOn the background). painted is what the
    // cell shows before any fill of its own.
    void FollowAppearance(const QColor& base, const QColor& painted);
    void MarkOverBackground();

    int Width() const { return area_.width(); }
    int Height() const { return area_.height(); }

    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    // 24-bit RGB (red in bits 16-23); always opaque.
    void SetForeColor(quint32 rgb) { foreColor_ = QColor::fromRgb(rgb | 0xff000000u); }

    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    int FontSize() const;                 // logical pixels
    void SetFontSize(int pixels);
    bool Bold() const { return font_.bold(); }
    void SetBold(bool bold);

    void DrawLine(int x1, int y1, int x2, int y2);
    void FillRect(int x, int y, int width, int height);
    void DrawRect(int x, int y, int width, int height);
    void DrawPicture(const Picture& picture, int x, int y);
    // The picture whole, at its own size, with its top-left corner at a real-valued point.
    void DrawPicture(const Picture& picture, QPointF at);
    // The picture whole, stretched into the rectangle without keeping its
    // proportions, from the representation for the device's pixel ratio.
    void DrawPicture(const Picture& picture, int x, int y, int width, int height);
    // Draws text with its baseline at y. With maxWidth > 0 the text is cut to that
    // width, and with condense the cut ends in an ellipsis.
    void DrawString(const QString& text, int x, int y, int maxWidth = 0, bool condense = false);
    // One line with its left end and baseline at a real-valued point, never wrapped or shortened.
    void DrawString(const QString& text, QPointF baseline);
    int TextWidth(const QString& text) const;
    int TextAscent() const;
    int TextHeight() const;

private:
    QPainter& painter_;
    QRect area_;
    QFont font_;
    QColor foreColor_ = Qt::black;
    enum class Follow { No, Background, Marks };
    Follow follow_ = Follow::No;
    QColor base_;
    QColor painted_;

    QColor fillColor();
    QColor markColor() const;
};

} // namespace tw
