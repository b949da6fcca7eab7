#include "common/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

struct NumberFormatMask {
    qsizetype minimumDigits = 1;
    qsizetype decimals = 0;
    bool grouped = false;
};

NumberFormatMask numberFormat_ReadMask(QStringView mask)
{
    NumberFormatMask read;
    const qsizetype point = mask.indexOf(u'.');
    const QStringView whole = point < 0 ? mask : mask.left(point);
    read.grouped = whole.contains(u',');
    qsizetype positions = 0;
    qsizetype firstZero = -1;
    for (const QChar c : whole) {
        if (c == u'0' && firstZero < 0)
            firstZero = positions;
        if (c == u'#' || c == u'0')
            ++positions;
    }
    if (firstZero >= 0)
        read.minimumDigits = std::max<qsizetype>(1, positions - firstZero);
    if (point >= 0) {
        for (const QChar c : mask.mid(point + 1)) {
            if (c == u'#' || c == u'0')
                ++read.decimals;
        }
    }
    return read;
}

} // namespace

// Made in one string: every size in a listing's rows is told through here.
QString Number_Format(double value, QStringView mask)
{
    const NumberFormatMask read = numberFormat_ReadMask(mask);
    if (!std::isfinite(value))
        return QString::number(value);
    const double scale = std::pow(10.0, static_cast<double>(read.decimals));
    // Rounded in whole units of the last decimal, so that 0.05 with one
    // decimal gives 0.1 and not the nearest binary fraction's 0.0.
    const double scaled = std::round(std::abs(value) * scale);
    // Every digit of the rounded value, as the double holds it: at most 309.
    std::array<char, 320> digits{};
    const std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + digits.size(), scaled, std::chars_format::fixed, 0);
    const qsizetype count = written.ptr - digits.data();
    const qsizetype wholeDigits = std::max<qsizetype>(count - read.decimals, 0);
    const qsizetype shownWhole = std::max(wholeDigits, read.minimumDigits);
    // The digit at a place counted from the first shown one; zeros pad the front.
    const auto digitAt = [&](qsizetype place) { return place < 0 ? u'0' : char16_t(digits[size_t(place)]); };
    QString text;
    text.reserve(1 + shownWhole + shownWhole / 3 + 1 + read.decimals);
    if (value < 0 && scaled != 0)
        text += u'-';
    for (qsizetype i = 0; i < shownWhole; ++i) {
        if (read.grouped && i > 0 && (shownWhole - i) % 3 == 0)
            text += u',';
        text += QChar(digitAt(i - (shownWhole - wholeDigits)));
    }
    if (read.decimals > 0) {
        text += u'.';
        for (qsizetype i = 0; i < read.decimals; ++i)
            text += QChar(digitAt(count - read.decimals + i));
    }
    return text;
}
