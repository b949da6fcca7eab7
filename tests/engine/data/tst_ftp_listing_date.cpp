/*
 * Checks that dates put together from listed numbers equal those Qt makes from the same numbers.
 * One test walks each day of several spans through a single ListedDates object; the other gives a
 * new object one set of numbers, many of them impossible, and expects an invalid date just where
 * QDate or QTime refuses them. The expected values are worked out in the zone of the run, so no
 * row holds a fixed instant.
 */
#include "engine/data/ftp_listing_date.h"

#include <QtTest>

#include "support/test_main.h"

// The listed dates are the local wall-clock times the parts name, whichever
// way they are worked out: compared with QDate and QTime's own conversion for
// every day of the spans, at times around each day's edges and a change of
// offset. The suite also runs in a zone with summer time.
class TestFtpListingDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyDayAsTheFullConversion_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("around 1970") << QDate(1968, 12, 1) << QDate(1971, 2, 28);
        // 2000 is divisible by 400, so 29 February is among the days walked.
        QTest::newRow("around 2000, a leap century") << QDate(1999, 1, 1) << QDate(2001, 3, 31);
        QTest::newRow("around 2100, no leap day") << QDate(2099, 12, 1) << QDate(2100, 3, 31);
        QTest::newRow("this decade") << QDate(2024, 1, 1) << QDate(2027, 12, 31);
        QTest::newRow("the first year") << QDate(1, 1, 1) << QDate(1, 3, 31);
        QTest::newRow("the last year") << QDate(9999, 10, 1) << QDate(9999, 12, 31);
    }

    void everyDayAsTheFullConversion()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // One object serves the whole span, so anything it may keep from one day is put to the
        // test on the next.
        ftp_listing::ListedDates dates;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // In many zones 2:30 is skipped or comes twice on the day the clocks change; 1:59 and
            // 3:00 lie on either side of that hour.
            for (const QTime time : {QTime(0, 0), QTime(1, 59), QTime(2, 30), QTime(3, 0), QTime(12, 0), QTime(23, 59)}) {
                const QDateTime listed = dates.At(day.year(), day.month(), day.day(), time.hour(), time.minute());
                const QDateTime local(day, time);
                const QByteArray where = day.toString(Qt::ISODate).toLatin1() + ' ' + time.toString().toLatin1();
                QVERIFY2(listed == local, where.constData());
                // Equal QDateTime values name the same instant, so the wall-clock parts are
                // compared as well.
                QVERIFY2(listed.date() == local.date() && listed.time() == local.time(), where.constData());
            }
        }
    }

    // Parts that make no date or time give none; years beyond the common ones are still dates.
    void partsOutsideTheCalendar_data()
    {
        QTest::addColumn<qint64>("year");
        QTest::addColumn<qint64>("month");
        QTest::addColumn<qint64>("day");
        QTest::addColumn<qint64>("hour");
        QTest::addColumn<qint64>("minute");
        QTest::newRow("29 February of a common year") << 2023ll << 2ll << 29ll << 0ll << 0ll;
        // 1900 is divisible by 100 but not by 400, so it has no leap day.
        QTest::newRow("29 February 1900") << 1900ll << 2ll << 29ll << 0ll << 0ll;
        QTest::newRow("31 April") << 2024ll << 4ll << 31ll << 0ll << 0ll;
        QTest::newRow("month 0") << 2024ll << 0ll << 1ll << 0ll << 0ll;
        QTest::newRow("month 13") << 2024ll << 13ll << 1ll << 0ll << 0ll;
        QTest::newRow("day 0") << 2024ll << 1ll << 0ll << 0ll << 0ll;
        QTest::newRow("hour 24") << 2024ll << 1ll << 1ll << 24ll << 0ll;
        QTest::newRow("minute 60") << 2024ll << 1ll << 1ll << 0ll << 60ll;
        QTest::newRow("negative minute") << 2024ll << 1ll << 1ll << 0ll << -1ll;
        // QDate has no year 0, as year -1 comes right before year 1. The -44 of the next row is
        // therefore a valid year.
        QTest::newRow("year 0") << 0ll << 6ll << 1ll << 0ll << 0ll;
        QTest::newRow("year -44") << -44ll << 3ll << 15ll << 12ll << 0ll;
        QTest::newRow("year 10000") << 10000ll << 1ll << 1ll << 0ll << 0ll;
        QTest::newRow("year 275000") << 275000ll << 1ll << 1ll << 0ll << 0ll;
    }

    void partsOutsideTheCalendar()
    {
        QFETCH(qint64, year);
        QFETCH(qint64, month);
        QFETCH(qint64, day);
        QFETCH(qint64, hour);
        QFETCH(qint64, minute);
        // The numbers in the rows fit in int, so the narrowing loses nothing.
        const QDate date{int(year), int(month), int(day)};
        const QTime time{int(hour), int(minute)};
        // Both parts are checked first because Qt takes midnight for an invalid time beside a
        // valid date: hour 24 would otherwise be expected as 0:00 of that day.
        const QDateTime expected = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
        const QDateTime listed = ftp_listing::ListedDates().At(year, month, day, hour, minute);
        QCOMPARE(listed.isValid(), expected.isValid());
        QCOMPARE(listed, expected);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpListingDate)
#include "tst_ftp_listing_date.moc"
