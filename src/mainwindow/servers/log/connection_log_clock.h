#pragma once

#include <QDateTime>

#include <limits>

// The local date and time of the log's entries, to the second as the entries
// show it. The clock is read for every entry, but its reading is turned into
// local time only when its second changes: each turning asks the system for
// its time zone, which costs more than the rest of an entry.
class ConnectionLogClock {
public:
    QDateTime Now();
    // The second of the latest Now(), counted from the epoch.
    qint64 Second() const { return second_; }

private:
    qint64 second_ = std::numeric_limits<qint64>::min();
    QDateTime local_;
};
