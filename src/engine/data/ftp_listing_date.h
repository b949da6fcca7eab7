#pragma once

#include <QDateTime>

namespace ftp_listing {

// The local date and time a listing line names, to the minute. Components that
// make no real date or time (month 0, 31 February, hour 25 from a misread line)
// give an invalid date: the entry's date is then unknown, never a guess.
QDateTime ListedDate(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute);

} // namespace ftp_listing
