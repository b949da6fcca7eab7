/*
 * Joins the day's word, or the abbreviated date when the day has none, with the time; the caller
 * supplies today.
 */
#include "mainwindow/servers/server_day_text.h"

#include "common/date_text.h"
#include "common/dates.h"

QString Server_LastConnectionText(const QDateTime& lastConnection, const QDate& today)
{
    QString text = Dates_RecentDayWord(lastConnection.date(), today);
    if (text.isEmpty())
        text = Dates_AbbreviatedDate(lastConnection);
    return text + QStringLiteral(", ") + Dates_ShortTime(lastConnection);
}
