/*
 * Measures text with Qt's font metrics; Measure() returns the measurer that Services gives,
 * Production() the Qt one.
 */
#include "framework/gui/text_measurer.h"

#include "framework/core/services.h"

#include <QFontMetricsF>

namespace tw {

namespace {

class FontMetricsMeasurer final : public TextMeasurer {
public:
    double Width(const QString& text, const QFont& font) const override
    {
        return QFontMetricsF(font).horizontalAdvance(text);
    }
    double Height(const QString& text, const QFont& font, int wrapWidth) const override
    {
        // The box is far taller than ordinary text needs, so the width decides the wrapping and
        // the height follows from the lines.
        const QRectF box(0, 0, wrapWidth, 1e6);
        return QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap, text).height();
    }
};

} // namespace

TextMeasurer& TextMeasurer::Production()
{
    static FontMetricsMeasurer measurer;
    return measurer;
}

TextMeasurer& Measure()
{
    return Services::Get<TextMeasurer>();
}

} // namespace tw
