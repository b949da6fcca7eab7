#pragma once

#include <QDateTime>
#include <QHash>

#include <vector>

namespace ftp_listing {

// The years a listing's date may name: a year outside them is a misread line
// or a server's placeholder ("7", "0999"), and the date is then not known.
constexpr bool IsListedYear(qint64 year)
{
    return year >= 1900 && year <= 2199;
}

// The local date and time a listing line names, to the minute. Components that
// make no real date or time (month 0, 31 February, hour 25 from a misread line)
// give an invalid date: the entry's date is then unknown, never a guess.
//
// The conversion of a local time is what reading a line costs most, so the
// system's offset from UTC is looked up once for each day a listing names;
// a date and time of a day without a change of offset is the local wall-clock
// time at that offset. A day on which the offset changes is converted in full.
// A month without a change of offset is looked up once as a whole.
class ListedDates {
public:
    QDateTime At(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute);

private:
    // Through QDate and QTime, for every line the plain reckoning does not take.
    QDateTime Converted(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute);
    int OffsetOn(qint64 julianDay);
    // Through the month's offset when the whole month has one.
    int OffsetIn(qint64 year, qint64 month, qint64 julianDay);

    QHash<qint64, int> Offsets; // by Julian day: seconds east of UTC, or kChanging
    // The months of the listed years, from their first on: a whole month's
    // offset, kChanging, or not looked up yet.
    static constexpr qint64 kFirstMonthYear = 1900;
    static constexpr qint64 kLastMonthYear = 2199;
    std::vector<int> MonthOffsets;
};

} // namespace ftp_listing
