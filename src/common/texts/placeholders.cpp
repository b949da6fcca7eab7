#include "common/texts/placeholders.h"

namespace tw {

namespace {

constexpr QLatin1StringView kFirst("%1");
constexpr QLatin1StringView kSecond("%2");

} // namespace

QString Fill(const QString& text, const QString& value1)
{
    const qsizetype at = text.indexOf(kFirst);
    if (at < 0)
        return text;
    QString filled = text;
    return filled.replace(at, kFirst.size(), value1);
}

QString Fill(const QString& text, const QString& value1, const QString& value2)
{
    // Both places are found in the text as looked up, so a "%2" inside value1
    // stays as it is; the later place is replaced first to keep the earlier valid.
    const qsizetype first = text.indexOf(kFirst);
    const qsizetype second = text.indexOf(kSecond);
    QString filled = text;
    const auto put = [&](qsizetype at, QLatin1StringView placeholder, const QString& value) {
        if (at >= 0)
            filled.replace(at, placeholder.size(), value);
    };
    if (second > first) {
        put(second, kSecond, value2);
        put(first, kFirst, value1);
    } else {
        put(first, kFirst, value1);
        put(second, kSecond, value2);
    }
    return filled;
}

QString FillEvery(const QString& text, const QString& value1)
{
    QString filled = text;
    return filled.replace(kFirst, value1);
}

} // namespace tw
