#pragma once

#include <QDateTime>
#include <QString>

// Sortable numbers of a date's own fields (no time-zone conversion); a null
// date throws tw::NilObjectException.
qint64 Dates_ToNumber(const QDateTime& date);          // yyyymmdd
quint64 Dates_ToDateTimeNumber(const QDateTime& date); // yyyymmddhhmm, seconds dropped
// The same for sorting: an unknown (invalid) date is 0, before every date.
quint64 Dates_ToSortingNumber(const QDateTime& date);

// The localized name of a day of the week, 1 Sunday to 7 Saturday; any other
// number gives the empty text.
QString Dates_DayName(int day);

// The system's short date, long date and short time texts, in the user's locale.
QString Dates_AbbreviatedDate(const QDateTime& date);
QString Dates_LongDate(const QDateTime& date);
QString Dates_ShortTime(const QDateTime& date);
