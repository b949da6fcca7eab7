/*
 * Turns an item's date, size and name into display texts, and folds the values of several items
 * into one. The functions keep no state and do not call each other, so they may be used in any
 * order. What depends on the surroundings comes in as an argument: the language code for dates,
 * and a measuring function for names.
 */
#include "dialogs/info/info_item_texts.h"

#include "common/dates.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"

#include <algorithm>

namespace {

constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;
const QString kYearMark = QStringLiteral("年");
const QString kMonthMark = QStringLiteral("月");
const QString kDayMark = QStringLiteral("日");
const QString kEllipsis = QStringLiteral("...");
// The design's text of a date not known.
const QString kUnknownDate = QStringLiteral("--");

// 1 for Sunday to 7 for Saturday, as Dates_DayName counts.
int textsDayNumber(const QDate& day)
{
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 + 1 = 7.
    return day.dayOfWeek() % 7 + 1;
}

// Where a start of the text may end: not between the two halves of a pair.
qsizetype textsWholeCharacters(const QString& text, qsizetype count)
{
    // The bounds come first, so both at() calls stay inside the text. For one letter followed by a
    // pair, a count of 2 becomes 1.
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate() && text.at(count).isLowSurrogate())
        return count - 1;
    return count;
}

} // namespace

InfoDateTexts Info_DateTexts(const QDateTime& date, const QString& languageCode)
{
    const QString label = GenericStrings::kFileModifiedLabel();
    if (!date.isValid())
        return {label + u' ' + kUnknownDate, kUnknownDate};
    const QDateTime moment = date.addMSecs(-date.time().msec());
    const QDate day = moment.date();
    const QString year = Number_Format(day.year(), u"####");
    const QString month = QString::number(day.month());
    const QString dayNumber = QString::number(day.day());
    const QString time = Dates_ShortTime(moment);
    const QString eastAsianDate = year + kYearMark + month + kMonthMark + dayNumber + kDayMark;
    if (languageCode.compare(u"JP", Qt::CaseInsensitive) == 0) {
        return {label + u' ' + eastAsianDate + u' ' + time,
                eastAsianDate + u'(' + Dates_DayName(textsDayNumber(day)).left(1) + u')' + u' ' + time};
    }
    if (languageCode.compare(u"CN", Qt::CaseInsensitive) == 0)
        return {label + u' ' + year + u'.' + month + u'.' + dayNumber + u' ' + time, eastAsianDate + u' ' + time};
    return {label + u' ' + Dates_AbbreviatedDate(moment) + u' ' + time,
            Dates_LongDate(moment) + u'\n' + time};
}

QString Info_SizeText(qint64 bytes)
{
    const double x = double(bytes);
    const QString exact =
        QStringLiteral(" (") + Number_Format(x, u"###,###,###,###,###") + u' ' + GenericStrings::kBytes() + u')';
    // Strictly greater: exactly 1,073,741,824 bytes still reads as 1,024.0 in the megabyte form.
    if (x / kGiga > 1)
        return Number_Format(x / kGiga, u"###,###.0") + u' ' + GenericStrings::kGBytes() + exact;
    // Exactly 1,024 bytes fails the second test and falls through to bytes alone, while exactly
    // 1,048,576 passes on to the last line as 1.0.
    if (x / kMega < 1 && x / kKilo > 1)
        return Number_Format(x / kKilo, u"###,###.0") + u' ' + GenericStrings::kKBytes() + exact;
    if (x / kMega < 1)
        return Number_Format(x, u"###,###") + u' ' + GenericStrings::kBytes();
    return Number_Format(x / kMega, u"###,###.0") + u' ' + GenericStrings::kMBytes() + exact;
}

QString Info_ShortenedName(const QString& name, const std::function<bool(const QString&)>& fits)
{
    // Goes from the full length downwards, so the first start that fits is the longest.
    for (qsizetype n = name.size(); n >= 0; --n) {
        if (textsWholeCharacters(name, n) != n)
            continue;
        if (!fits(name.left(n)))
            continue;
        if (n == name.size())
            return name;
        // The start was measured without the dots, so three characters make room for them: if 10
        // of 20 fit, 7 remain plus "...". The cut is checked again, as it may now fall inside a
        // pair; below three characters only the dots are left.
        const qsizetype kept = textsWholeCharacters(name, std::max<qsizetype>(0, n - kEllipsis.size()));
        return name.left(kept) + kEllipsis;
    }
    return {};
}

QString Info_MergedValue(const QString& merged, const QString& value)
{
    // Empty also stands for "nothing merged yet", so leading empty values leave no trace: "", then
    // "root" gives "root", but "root", then "" gives "--".
    if (merged.isEmpty())
        return value;
    if (merged == kInfoDifferent || value.compare(merged, Qt::CaseInsensitive) != 0)
        return kInfoDifferent;
    // The first spelling wins: "Root" merged with "root" stays "Root".
    return merged;
}
