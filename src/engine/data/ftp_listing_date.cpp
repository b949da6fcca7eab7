#include "engine/data/ftp_listing_date.h"

#include <limits>

namespace ftp_listing {

namespace {
bool FitsInt(qint64 v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}
} // namespace

QDateTime ListedDate(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute)
{
    if (!FitsInt(year) || !FitsInt(month) || !FitsInt(day) || !FitsInt(hour) || !FitsInt(minute))
        return {};
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    const QTime time(static_cast<int>(hour), static_cast<int>(minute));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace ftp_listing
