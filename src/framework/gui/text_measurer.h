#pragma once

#include <QFont>
#include <QString>

namespace tw {

// Measures texts as they would be drawn, in logical pixels.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double Width(const QString& text, const QFont& font) const = 0;
    // The height of the text wrapped at wrapWidth (one line for a short text).
    virtual double Height(const QString& text, const QFont& font, int wrapWidth) const = 0;

    static TextMeasurer& Production();
};

TextMeasurer& Measure();

} // namespace tw
