#include "common/date_text.h"

#include "common/dates.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"

#include <QLocale>

#include <array>

namespace {

QString dateTextDayPart(const QDate& day, const QString& languageCode)
{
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
    return {};
}

} // namespace

QString Dates_FileDateText(const QDateTime& modified, const QDateTime& now, const QString& languageCode)
{
    // Checked from the oldest day on, as the words are listed.
    static constexpr std::array dayWords{&Dates::kDate_ThreeDaysAgo, &Dates::kDate_TwoDaysAgo,
                                         &Dates::kDate_Yesterday, &Dates::kDate_Today};
    const qint64 day = Dates_ToNumber(modified);
    // Calendar arithmetic on the day alone: no time-zone look-up per file.
    const QDate today = now.date();
    QString dayPart;
    for (size_t i = 0; i < dayWords.size(); ++i) {
        const qint64 back = qint64(dayWords.size() - 1 - i);
        const QDate then = today.addDays(-back);
        if (day == qint64(then.year()) * 10000 + then.month() * 100 + then.day()) {
            dayPart = (*dayWords[i])();
            break;
        }
    }
    if (dayPart.isEmpty()) {
        dayPart = dateTextDayPart(modified.date(), languageCode);
        if (dayPart.isEmpty())
            dayPart = Dates_AbbreviatedDate(modified);
    }
    return dayPart + QStringLiteral(", ") + Dates_ShortTime(modified);
}
