#pragma once

class QColor;

namespace tw {

// Whether the system draws its dark appearance. Qt 6.4 has no colour-scheme
// query, and the desktop may say dark while Qt draws light: what a picture
// must contrast with is the application's palette, so dark is a Window colour
// darker than its WindowText.
class Appearance {
public:
    virtual ~Appearance() = default;
    virtual bool IsDarkMode() const = 0;

    static Appearance& Production();
};

Appearance& SystemAppearance();

// The contrast two colours have as text and background: the ratio of their
// relative luminances, each plus 0.05, the lighter over the darker (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// What text needs to be readable on its background (WCAG AA).
inline constexpr double kReadableContrast = 4.5;

// The fixed colours the windows are designed with are those of the light
// appearance, and there they are painted as given. In a dark appearance each
// keeps its hue and role and changes only its lightness:

// A text colour over the background painted under it: as given when it reads
// there; else mirrored to the background's other side (dark grey to light
// grey) and moved further away until it reads.
QColor TextColorOn(const QColor& text, const QColor& background);

// A background colour of a surface whose own colour in the appearance is
// base (a list's rows): as far from base as the design's colour is from
// white, so white rows take base and grey rows a step lighter, and dark
// enough that white text reads on it.
QColor SurfaceColor(const QColor& color, const QColor& base);

} // namespace tw
