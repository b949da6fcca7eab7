#pragma once

#include <QDateTime>
#include <QHash>

namespace ftp_listing {

// The local date and time a listing line names, to the minute. Components that
// make no real date or time (month 0, 31 February, hour 25 from a misread line)
// give an invalid date: the entry's date is then unknown, never a guess.
//
// The conversion of a local time is what reading a line costs most, so the
// system's offset from UTC is looked up once for each day a listing names;
// a date and time of a day without a change of offset is the local wall-clock
// time at that offset. A day on which the offset changes is converted in full.
class ListedDates {
public:
    QDateTime At(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute);

private:
    // Through QDate and QTime, for every line the plain reckoning does not take.
    QDateTime Converted(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute);
    int OffsetOn(qint64 julianDay);

    QHash<qint64, int> Offsets; // by Julian day: seconds east of UTC, or kChanging
};

} // namespace ftp_listing
