/*
 * Packs dates into numbers whose order is the order in time, and turns dates, times and weekdays
 * into texts for the user. The helpers that need a date go through requireDate, directly or by way
 * of Dates_ToNumber; Dates_ToSortingNumber tests validity first and so does not throw.
 */
#include "common/dates.h"

#include "common/texts/localized_texts.h"
#include "framework/core/exceptions.h"

#include <QLocale>

#include <array>

namespace {

void requireDate(const QDateTime& date)
{
    if (date.isNull())
        throw tw::NilObjectException(QStringLiteral("no date"));
}

} // namespace

qint64 Dates_ToNumber(const QDateTime& date)
{
    requireDate(date);
    const QDate day = date.date();
    // 7 March 2024 becomes 20240000 + 300 + 7 = 20240307.
    return qint64(day.year()) * 10000 + day.month() * 100 + day.day();
}

quint64 Dates_ToDateTimeNumber(const QDateTime& date)
{
    const QTime time = date.time();
    // Four more digits make room for the time: 14:05 on 7 March 2024 becomes 202403070000 + 1405 =
    // 202403071405, too large for 32 bits.
    return quint64(Dates_ToNumber(date)) * 10000 + quint64(time.hour() * 100 + time.minute());
}

quint64 Dates_ToSortingNumber(const QDateTime& date)
{
    return date.isValid() ? Dates_ToDateTimeNumber(date) : 0;
}

QString Dates_DayName(int day)
{
    static constexpr std::array names{&Dates::kDaySunday,   &Dates::kDayMonday, &Dates::kDayTuesday,
                                      &Dates::kDayWednesday, &Dates::kDayThursday, &Dates::kDayFriday,
                                      &Dates::kDaySaturday};
    // Keeps the index below within the array: 1 reads element 0, Sunday. QDate::dayOfWeek counts
    // from Monday as 1, so its result has to be converted before it is passed here.
    if (day < 1 || day > int(names.size()))
        return {};
    return (*names[size_t(day - 1)])();
}

QString Dates_AbbreviatedDate(const QDateTime& date)
{
    requireDate(date);
    return QLocale().toString(date.date(), QLocale::ShortFormat);
}

QString Dates_LongDate(const QDateTime& date)
{
    requireDate(date);
    return QLocale().toString(date.date(), QLocale::LongFormat);
}

QString Dates_ShortTime(const QDateTime& date)
{
    requireDate(date);
    return QLocale().toString(date.time(), QLocale::ShortFormat);
}
