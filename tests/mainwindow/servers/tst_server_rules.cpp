/*
 * Checks the rules behind three server texts without opening a window: the name of a duplicate,
 * the words for the last connection and the address of the web hosting offer. Each table function
 * ending in _data feeds its rows one at a time to the function of the same name, which fetches the
 * columns by name and compares. The expected texts are English with US times, so the default
 * locale is set before the first row runs.
 */
#include "mainwindow/servers/server_copy_name.h"
#include "mainwindow/servers/server_day_text.h"
#include "mainwindow/servers/web_hosting_offer.h"

#include "common/dates.h"
#include "framework/core/exceptions.h"

#include <QtTest>

#include "support/test_main.h"

class TestServerRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void duplicateNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("copy");
        const QString en = u" Copy"_qs;
        QTest::newRow("first copy") << u"Web"_qs << QStringList{u"Web"_qs} << en << u"Web Copy"_qs;
        // The first copy carries no number, so the second one gets 1, not 2.
        QTest::newRow("second copy") << u"Web"_qs << QStringList{u"Web"_qs, u"Web Copy"_qs} << en << u"Web Copy 1"_qs;
        // "web copy 1" counts as taken although its case differs; with 1 and 2 gone in whatever
        // order, 3 is next.
        QTest::newRow("case ignored, any order")
            << u"Web"_qs << QStringList{u"Web Copy 2"_qs, u"web copy 1"_qs, u"Web"_qs, u"Web Copy"_qs} << en
            << u"Web Copy 3"_qs;
        // A source that already ends in the suffix goes on counting instead of becoming "Web Copy
        // Copy".
        QTest::newRow("copy of a copy") << u"Web Copy"_qs << QStringList{u"Web Copy"_qs, u"Web Copy 1"_qs} << en
                                        << u"Web Copy 2"_qs;
        // Suffix and number both come off before the search, so the free base name wins over 4.
        QTest::newRow("numbered copy, base free") << u"Web Copy 3"_qs << QStringList{u"Web Copy 3"_qs} << en
                                                  << u"Web Copy"_qs;
        // With the base taken, counting goes on from the source's own number: 3 gives 4, although
        // 1 and 2 are free.
        QTest::newRow("numbered copy, base taken")
            << u"Web Copy 3"_qs << QStringList{u"Web Copy 3"_qs, u"Web Copy"_qs} << en << u"Web Copy 4"_qs;
        // Blanks at the end are dropped before the suffix is added.
        QTest::newRow("trailing blanks") << u"Web   "_qs << QStringList{u"Web   "_qs} << en << u"Web Copy"_qs;
        // "2b" is not a number, so the whole name is the base and gets a suffix, even with no
        // names taken.
        QTest::newRow("number not plain") << u"Web Copy 2b"_qs << QStringList() << en << u"Web Copy 2b Copy"_qs;
        QTest::newRow("Russian form") << u"Web"_qs << QStringList{u"Web"_qs} << u" - Copy"_qs << u"Web - Copy"_qs;
    }
    void duplicateNames()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        QFETCH(QString, suffix);
        QFETCH(QString, copy);
        QCOMPARE(Server_CopyName(source, names, suffix), copy);
    }

    void dayWords_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QString>("word"); // empty: the system's short date
        const QDate today(2026, 12, 16);
        const QTime at(9, 5);
        QTest::newRow("today") << today << QDateTime(today, at) << u"Today"_qs;
        // 2026 is no leap year, so February 28 is the day before March 1.
        QTest::newRow("yesterday across a month end")
            << QDate(2026, 3, 1) << QDateTime(QDate(2026, 2, 28), at) << u"Yesterday"_qs;
        QTest::newRow("yesterday across a year end")
            << QDate(2027, 1, 1) << QDateTime(QDate(2026, 12, 31), at) << u"Yesterday"_qs;
        QTest::newRow("two days") << today << QDateTime(today.addDays(-2), at) << u"Two Days ago"_qs;
        QTest::newRow("three days") << today << QDateTime(today.addDays(-3), at) << u"Three Days ago"_qs;
        // Words stop at three days; an empty word makes the test expect the date.
        QTest::newRow("four days") << today << QDateTime(today.addDays(-4), at) << QString();
        // A day ahead must not be mistaken for yesterday because the distance is also one.
        QTest::newRow("future") << today << QDateTime(today.addDays(1), at) << QString();
    }
    void dayWords()
    {
        QFETCH(QDate, today);
        QFETCH(QDateTime, last);
        QFETCH(QString, word);
        const QString day = word.isEmpty() ? Dates_AbbreviatedDate(last) : word;
        QCOMPARE(Server_LastConnectionText(last, today), day + u", "_qs + Dates_ShortTime(last));
        QVERIFY(Dates_ShortTime(last).contains(u"9:05"_qs));
        // The expected text above was itself built with Dates_AbbreviatedDate, so the day number
        // is checked separately: 12 for the row of four days, 17 for the future one.
        if (word.isEmpty())
            QVERIFY2(Dates_AbbreviatedDate(last).contains(QString::number(last.date().day())),
                     qPrintable(Dates_AbbreviatedDate(last)));
    }

    void noDateIsNoText()
    {
        // An invalid date is an error for the caller to avoid, not an empty text.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Server_LastConnectionText(QDateTime(), QDate(2026, 1, 1)));
    }

    void hostingOffer_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("url");
        const QString page = u"https://shop.test/billing/index.php?"_qs;
        QTest::newRow("US") << u"US"_qs << page + u"rp=%2Fstore%2Fshared-hosting&language=english&currency=1"_qs;
        QTest::newRow("DE") << u"DE"_qs << page + u"rp=%2Fstore%2Fshared-hosting&language=german&currency=2"_qs;
        QTest::newRow("BR") << u"BR"_qs << page + u"rp=%2Fstore%2Fshared-hosting&language=portuguese-pt&currency=2"_qs;
        QTest::newRow("TCH") << u"TCH"_qs << page + u"rp=%2Fstore%2Fshared-hosting&language=chinese&currency=1"_qs;
        // This code gets neither a language nor a currency, and its slashes are not escaped.
        QTest::newRow("HE") << u"HE"_qs << page + u"rp=/store/shared-hosting"_qs;
    }
    void hostingOffer()
    {
        QFETCH(QString, code);
        QFETCH(QString, url);
        const QUrl offer = Server_WebHostingOfferUrl(u"https://shop.test"_qs, code);
        // The fully encoded form keeps escapes visible, so %2F and a plain slash count as
        // different texts.
        QCOMPARE(offer.toString(QUrl::FullyEncoded), url);
        QCOMPARE(offer.scheme(), u"https"_qs);
    }

    // The table passes its own base address, so the real one needs this check.
    void theShopIsReachedOverHttps() { QVERIFY(Server_WebHostingBase().startsWith(u"https://"_qs)); }
};

TW_TEST_GUILESS_MAIN(TestServerRules)
#include "tst_server_rules.moc"
