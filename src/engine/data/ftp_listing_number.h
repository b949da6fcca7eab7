#pragma once

#include <QStringView>

// Numbers in listing lines are read the lenient way servers' fields need: the
// decimal number at the start of the text (an optional sign, then digits), the
// rest ignored, 0 when the text does not begin with one. "12:00" reads as 12,
// "Jan" as 0, "12.9" as 12. Values beyond the type's range are held at its limit.
namespace ftp_listing {

qint64 ReadNumber(QStringView text);
// A size: a negative number reads as 0.
quint64 ReadSize(QStringView text);

inline bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// Digits and nothing else, one to eighteen of them (no value can overflow):
// their value, read in place.
inline bool ReadDigits(QStringView text, qint64& value)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 n = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    value = n;
    return true;
}
// Digits and nothing else, at least one.
inline bool AllDigits(QStringView text)
{
    for (const QChar c : text) {
        if (!IsDigit(c))
            return false;
    }
    return !text.isEmpty();
}

} // namespace ftp_listing
