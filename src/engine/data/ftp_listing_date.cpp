#include "engine/data/ftp_listing_date.h"

#include <QTimeZone>

#include <limits>

namespace ftp_listing {

namespace {

// Beyond any real offset: the day's offset changes, or cannot be known here.
constexpr int kChanging = std::numeric_limits<int>::min();
constexpr int kNotLooked = std::numeric_limits<int>::max();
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

// The offset of a whole month, when no change of offset falls in it or
// within a margin of it.
int MonthOffset(qint64 year, qint64 month)
{
    const QTimeZone& zone = SystemZone();
    if (!zone.isValid())
        return kChanging;
    const QDate first(int(year), int(month), 1);
    const qint64 start = QDateTime(first, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - kMarginMs;
    const qint64 end = QDateTime(first.addMonths(1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() + kMarginMs;
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(start, Qt::UTC);
    const int before = zone.offsetFromUtc(from);
    if (before != zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(end, Qt::UTC)))
        return kChanging;
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData next = zone.nextTransition(from);
        if (next.atUtc.isValid() && next.atUtc.toMSecsSinceEpoch() <= end)
            return kChanging;
    }
    return before;
}

// The days from 1 January 1970 to a date of the Gregorian calendar, counted
// without QDate: the date parts of a line are all a listing needs.
constexpr qint64 DaysSinceEpoch(qint64 year, qint64 month, qint64 day)
{
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = y / 400; // years before 1 are never counted here
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
static_assert(DaysSinceEpoch(1970, 1, 1) == 0 && DaysSinceEpoch(2000, 3, 1) == 11017);

constexpr qint64 kJulianDayOfEpoch = 2440588;

constexpr qint64 DaysInMonth(qint64 year, qint64 month)
{
    if (month == 2)
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

} // namespace

int ListedDates::OffsetIn(qint64 year, qint64 month, qint64 julianDay)
{
    if (year < kFirstMonthYear || year > kLastMonthYear)
        return OffsetOn(julianDay);
    if (MonthOffsets.empty())
        MonthOffsets.assign((kLastMonthYear - kFirstMonthYear + 1) * 12, kNotLooked);
    int& offset = MonthOffsets[std::size_t((year - kFirstMonthYear) * 12 + month - 1)];
    if (offset == kNotLooked)
        offset = MonthOffset(year, month);
    return offset == kChanging ? OffsetOn(julianDay) : offset;
}

int ListedDates::OffsetOn(qint64 julianDay)
{
    auto offset = Offsets.constFind(julianDay);
    if (offset == Offsets.constEnd())
        offset = Offsets.insert(julianDay, DayOffset(QDate::fromJulianDay(julianDay)));
    return *offset;
}

QDateTime ListedDates::At(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute)
{
    // The years of real listings: the moment is reckoned from the parts.
    const bool plain = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
    if (plain) {
        const qint64 days = DaysSinceEpoch(year, month, day);
        const int offset = OffsetIn(year, month, days + kJulianDayOfEpoch);
        if (offset != kChanging) {
            const qint64 localMs = ((days * 24 + hour) * 60 + minute) * 60 * 1000;
            return QDateTime::fromMSecsSinceEpoch(localMs - qint64(offset) * 1000, Qt::OffsetFromUTC, offset);
        }
    }
    return Converted(year, month, day, hour, minute);
}

QDateTime ListedDates::Converted(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute)
{
    if (!FitsInt(year) || !FitsInt(month) || !FitsInt(day) || !FitsInt(hour) || !FitsInt(minute))
        return {};
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    const QTime time(static_cast<int>(hour), static_cast<int>(minute));
    if (!date.isValid() || !time.isValid())
        return {};
    const int offset = OffsetOn(date.toJulianDay());
    if (offset == kChanging)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

} // namespace ftp_listing
