#include "mainwindow/servers/server_day_text.h"

#include "common/dates.h"
#include "common/texts/localized_texts.h"

#include <array>

QString Server_LastConnectionText(const QDateTime& lastConnection, const QDate& today)
{
    static constexpr std::array dayWords{&Dates::kDate_Today, &Dates::kDate_Yesterday, &Dates::kDate_TwoDaysAgo,
                                         &Dates::kDate_ThreeDaysAgo};
    const qint64 day = Dates_ToNumber(lastConnection);
    QString text = Dates_AbbreviatedDate(lastConnection);
    for (size_t back = 0; back < dayWords.size(); ++back) {
        if (day == Dates_ToNumber(QDateTime(today.addDays(-qint64(back)), QTime(0, 0)))) {
            text = (*dayWords[back])();
            break;
        }
    }
    return text + QStringLiteral(", ") + Dates_ShortTime(lastConnection);
}
