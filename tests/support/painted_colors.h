#pragma once

#include "framework/gui/appearance.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace twtest {

// The palette Qt 6.4 takes from the desktop's dark GTK theme (Adwaita:dark
// through the gtk3 platform theme), as read on an X display.
inline QPalette DarkDesktopPalette()
{
    const QColor window(0x32, 0x32, 0x32);
    const QColor text(0xF0, 0xF0, 0xF0);
    QPalette p(text, window, window.lighter(150), window.darker(150), window.darker(120), text, Qt::white,
               QColor(0x24, 0x24, 0x24), window);
    p.setColor(QPalette::AlternateBase, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xF0, 0xF0, 0xF0, 0x80));
    const QColor disabledText(0x82, 0x82, 0x82);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// The application's palette for a scope: the light one the test starts
// with, or the dark desktop's; the one before is restored at the end.
class ScopedAppPalette {
public:
    explicit ScopedAppPalette(bool dark) : before_(QApplication::palette())
    {
        if (dark)
            set(DarkDesktopPalette());
    }
    ~ScopedAppPalette() { set(before_); }
    ScopedAppPalette(const ScopedAppPalette&) = delete;
    ScopedAppPalette& operator=(const ScopedAppPalette&) = delete;

private:
    // The widgets take the new palette from posted events.
    static void set(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QCoreApplication::sendPostedEvents();
    }

    QPalette before_;
};

// A picture of text on a plain background: the background is its commonest
// pixel, the text the pixel that contrasts most with it (a glyph's stem
// covers whole pixels in the text's own colour).
struct PaintedText {
    QColor text;
    QColor background;
    double contrast() const { return tw::ContrastRatio(text, background); }
};

inline QColor CommonestPixel(const QImage& picture)
{
    QHash<QRgb, int> counts;
    QRgb commonest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) | 0xFF000000u;
            if (++counts[p] > counts.value(commonest))
                commonest = p;
        }
    }
    return QColor::fromRgb(commonest);
}

inline PaintedText PaintedTextOf(const QImage& picture)
{
    PaintedText painted{QColor(), CommonestPixel(picture)};
    painted.text = painted.background;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor p = QColor::fromRgb(picture.pixel(x, y) | 0xFF000000u);
            if (tw::ContrastRatio(p, painted.background) > painted.contrast())
                painted.text = p;
        }
    }
    return painted;
}

// What the window shows in the rectangle of one of its controls.
inline QImage PictureOfArea(QWidget& window, const QWidget& control)
{
    const QRect area(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace twtest
