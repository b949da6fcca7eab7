#include "common/number_format.h"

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

QString numberFormat_Group(const QString& digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

QString Number_Format(double value, QStringView mask)
{
    const NumberFormatMask read = numberFormat_ReadMask(mask);
    if (!std::isfinite(value))
        return QString::number(value);
    const double scale = std::pow(10.0, static_cast<double>(read.decimals));
    // Rounded in whole units of the last decimal, so that 0.05 with one
    // decimal gives 0.1 and not the nearest binary fraction's 0.0.
    const double scaled = std::round(std::abs(value) * scale);
    const QString all = QString::number(scaled, 'f', 0);
    QString whole = read.decimals > 0 && all.size() <= read.decimals ? QString() : all.left(all.size() - read.decimals);
    QString fraction = all.right(std::min<qsizetype>(all.size(), read.decimals));
    fraction = fraction.rightJustified(read.decimals, u'0');
    if (whole.size() < read.minimumDigits)
        whole = whole.rightJustified(read.minimumDigits, u'0');
    QString text = read.grouped ? numberFormat_Group(whole) : whole;
    if (read.decimals > 0)
        text += u'.' + fraction;
    if (value < 0 && scaled != 0)
        text.prepend(u'-');
    return text;
}
