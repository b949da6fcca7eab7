#include "framework/gui/appearance.h"

#include "framework/core/services.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

bool paletteIsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// Read at each call: windows that follow a palette change ask while the
// change is still being delivered.
class PaletteAppearance final : public Appearance {
public:
    bool IsDarkMode() const override { return qApp && paletteIsDark(QApplication::palette()); }
};

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// The luminance on which black and white text contrast alike.
constexpr double kMiddleLuminance = 0.1791;

// The colour's hue and chroma (as far as the new lightness allows) at another lightness.
QColor withLightness(const QColor& c, double lightness)
{
    float hue = 0, saturation = 0, old = 0;
    c.toHsl().getHslF(&hue, &saturation, &old);
    const double chroma = (1.0 - std::abs(2.0 * old - 1.0)) * saturation;
    const double room = 1.0 - std::abs(2.0 * lightness - 1.0);
    const double kept = room > 0 ? std::min(1.0, chroma / room) : 0.0;
    return QColor::fromHslF(hue < 0 ? 0 : hue, float(kept), float(std::clamp(lightness, 0.0, 1.0))).toRgb();
}

double lightnessOf(const QColor& c)
{
    return c.toHsl().lightnessF();
}

constexpr double kLightnessStep = 1.0 / 255.0;

// From the lightness start, step towards lighter (direction 1) or darker (-1)
// until the colour reads on other, or the end of the scale is reached.
QColor movedUntilReadable(const QColor& c, double start, int direction, const QColor& other)
{
    QColor moved = withLightness(c, start);
    for (double l = start; ContrastRatio(moved, other) < kReadableContrast;) {
        l += direction * kLightnessStep;
        if (l < 0 || l > 1)
            break;
        moved = withLightness(c, l);
    }
    return moved;
}

} // namespace

Appearance& Appearance::Production()
{
    static PaletteAppearance appearance;
    return appearance;
}

Appearance& SystemAppearance()
{
    return Services::Get<Appearance>();
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

QColor TextColorOn(const QColor& text, const QColor& background)
{
    if (!SystemAppearance().IsDarkMode() || ContrastRatio(text, background) >= kReadableContrast)
        return text;
    const bool lighter = luminance(background) < kMiddleLuminance;
    double start = lightnessOf(text);
    if (lighter == (start < 0.5))
        start = 1.0 - start;
    return movedUntilReadable(text, start, lighter ? 1 : -1, background);
}

QColor SurfaceColor(const QColor& color, const QColor& base)
{
    if (!SystemAppearance().IsDarkMode())
        return color;
    const double start = std::min(1.0, lightnessOf(base) + (1.0 - lightnessOf(color)));
    return movedUntilReadable(color, start, -1, Qt::white);
}

} // namespace tw
