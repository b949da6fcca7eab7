#include "engine/data/ftp_listing_date.h"

#include <QTimeZone>

#include <limits>

namespace ftp_listing {

namespace {

// Beyond any real offset: the day's offset changes, or cannot be known here.
constexpr int kChanging = std::numeric_limits<int>::min();
// Further than any offset from UTC, so the instants checked cover the whole local day.
constexpr qint64 kMarginMs = 15 * 3600 * 1000;

bool FitsInt(qint64 v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The system's time zone, read once; invalid when it does not give the offset
// the clock's local time has now, and then every date is converted in full.
const QTimeZone& SystemZone()
{
    static const QTimeZone zone = [] {
        QTimeZone system = QTimeZone::systemTimeZone();
        const QDateTime now = QDateTime::currentDateTime();
        return system.isValid() && system.offsetFromUtc(now) == now.offsetFromUtc() ? system : QTimeZone();
    }();
    return zone;
}

// The offset of the whole local day, when it is the same from before its
// start to after its end.
int DayOffset(const QDate& date)
{
    const QTimeZone& zone = SystemZone();
    if (!zone.isValid())
        return kChanging;
    const qint64 midnight = QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const int before = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(midnight - kMarginMs, Qt::UTC));
    const int after = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(midnight + 24 * 3600 * 1000 + kMarginMs, Qt::UTC));
    return before == after ? before : kChanging;
}

} // namespace

QDateTime ListedDates::At(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute)
{
    if (!FitsInt(year) || !FitsInt(month) || !FitsInt(day) || !FitsInt(hour) || !FitsInt(minute))
        return {};
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    const QTime time(static_cast<int>(hour), static_cast<int>(minute));
    if (!date.isValid() || !time.isValid())
        return {};
    auto offset = Offsets.constFind(date.toJulianDay());
    if (offset == Offsets.constEnd())
        offset = Offsets.insert(date.toJulianDay(), DayOffset(date));
    if (*offset == kChanging)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
}

} // namespace ftp_listing
