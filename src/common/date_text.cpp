/*
 * Builds the date text of a file row by falling back in steps: a word for a recent day, then the
 * form of the language code, then the abbreviated date. An empty text from one step is the signal
 * to try the next, and the short time is appended whichever step supplied the day.
 */
#include "common/date_text.h"

#include "common/dates.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"

#include <QLocale>

#include <array>

namespace {

QString dateTextDayPart(const QDate& day, const QString& languageCode)
{
    // Month and day carry no leading zero: 5 March ends in "3月5日" for "JP", ".3.5" for "SCH" and
    // ". 3. 5" for "KR".
    const QString y = Number_Format(day.year(), u"####");
    const QString m = QString::number(day.month());
    const QString d = QString::number(day.day());
    if (languageCode == u"JP")
        return y + QChar(u'年') + m + QChar(u'月') + d + QChar(u'日');
    if (languageCode == u"SCH" || languageCode == u"TCH")
        return y + u'.' + m + u'.' + d;
    if (languageCode == u"KR")
        return y + QStringLiteral(". ") + m + QStringLiteral(". ") + d;
    if (languageCode == u"RU")
        return QLocale().toString(day, QLocale::ShortFormat);
    // Empty makes Dates_FileDateText use the abbreviated date.
    return {};
}

} // namespace

QString Dates_RecentDayWord(const QDate& day, const QDate& today)
{
    // The position in the array is the number of days back, so the order matters. It holds
    // functions, not texts, and the word is fetched at each call.
    static constexpr std::array dayWords{&Dates::kDate_Today, &Dates::kDate_Yesterday, &Dates::kDate_TwoDaysAgo,
                                         &Dates::kDate_ThreeDaysAgo};
    if (!day.isValid() || !today.isValid())
        return {};
    // Counts calendar days, not hours: 23:59 seen two minutes later is already 1, "Yesterday". A
    // day after today gives a negative number and gets no word.
    const qint64 back = day.daysTo(today);
    return back >= 0 && back < qint64(dayWords.size()) ? (*dayWords[size_t(back)])() : QString();
}

QString Dates_FileDateText(const QDateTime& modified, const QDateTime& now, const QString& languageCode)
{
    // Has to come first, because the date and time helpers below throw on a null date.
    if (!modified.isValid())
        return {};
    QString dayPart = Dates_RecentDayWord(modified.date(), now.date());
    if (dayPart.isEmpty()) {
        dayPart = dateTextDayPart(modified.date(), languageCode);
        if (dayPart.isEmpty())
            dayPart = Dates_AbbreviatedDate(modified);
    }
    return dayPart + QStringLiteral(", ") + Dates_ShortTime(modified);
}
