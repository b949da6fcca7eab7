/*
 * Reads the UTC clock and converts whenever the second differs, so a clock set back is followed
 * too.
 */
#include "mainwindow/servers/log/connection_log_clock.h"

#include "framework/core/clock.h"

QDateTime ConnectionLogClock::Now()
{
    const qint64 second = tw::Clock_NowUtc().toSecsSinceEpoch();
    if (second != second_) {
        second_ = second;
        local_ = QDateTime::fromSecsSinceEpoch(second, Qt::LocalTime);
    }
    return local_;
}
