/*
 * Checks the version text, the conversion of dates to numbers, the names of weekdays and the
 * answers about the system. The version text and the weekday names depend on the current language,
 * which is shared state outside the test object. Tests that need another language install one
 * under the code "XX" and make it current, and cleanup() undoes both. The remaining functions are
 * compared with fixed values or, for the real system, just checked for an answer.
 */
#include "common/dates.h"
#include "common/system_info.h"
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "common/version_text.h"
#include "framework/core/exceptions.h"

#include <QTimeZone>
#include <QtTest>

#include "support/test_main.h"

class TestVersionDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt calls this after each test function and each data row, even a failed one, so no language
    // leaks into the next. It also runs where "XX" was never installed, so removing an unknown
    // language has to be harmless.
    void cleanup()
    {
        tw::Translations_Remove(QStringLiteral("XX"));
        tw::Translations_SetCurrentLanguage({});
    }

    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("bug");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("nonRelease");
        QTest::addColumn<bool>("emptyLanguage");
        QTest::addColumn<QString>("expected");
        // Traced: 1.5.3 from the three numbers, no letter for stage 3, then "-US" for the language
        // and the last number in brackets.
        QTest::newRow("this build") << 1 << 5 << 3 << 3 << 16 << false << "1.5.3-US (16)";
        QTest::newRow("no bug-fix") << 1 << 5 << 0 << 3 << 16 << false << "1.5-US (16)";
        // Stages 0, 1 and 2 add d, a and b. An empty language code drops its hyphen as well, and a
        // last number of 0 drops the brackets.
        QTest::newRow("development, no code") << 1 << 5 << 3 << 0 << 0 << true << "1.5.3d";
        QTest::newRow("alpha") << 1 << 5 << 3 << 1 << 0 << true << "1.5.3a";
        QTest::newRow("beta, no bug-fix") << 1 << 5 << 0 << 2 << 0 << true << "1.5b";
        // A stage outside the known ones adds no letter and is not an error.
        QTest::newRow("stage out of range") << 1 << 5 << 0 << 7 << 0 << true << "1.5";
        // A minor number of 0 is written out, while a bug-fix number of 0 is left away, as in
        // "1.5-US (16)".
        QTest::newRow("negative stage") << 2 << 0 << 1 << -1 << 0 << false << "2.0.1-US";
    }

    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, bug);
        QFETCH(int, stage);
        QFETCH(int, nonRelease);
        QFETCH(bool, emptyLanguage);
        QFETCH(QString, expected);
        // A language whose code is empty, as a build for no particular language has.
        const tw::TranslatedText noCode[] = {{&Version::kLanguageCode, u""}};
        // Installed for every row but made current just for those with emptyLanguage. The others
        // run with no language set, which gives the code "US".
        tw::Translations_Install(QStringLiteral("XX"), noCode);
        if (emptyLanguage)
            tw::Translations_SetCurrentLanguage(QStringLiteral("XX"));
        QCOMPARE(Version_GetAppVersionString({major, minor, bug, stage, nonRelease}), expected);
    }

    void dateNumbers_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<qint64>("day");
        QTest::addColumn<quint64>("minute");
        // The day is 2019 * 10000 + 3 * 100 + 7 = 20190307; two more digits each for hour and
        // minute give 201903071407, which no longer fits in 32 bits.
        QTest::newRow("7 March 2019 14:07") << QDateTime(QDate(2019, 3, 7), QTime(14, 7)) << qint64(20190307)
                                            << quint64(201903071407);
        QTest::newRow("1 January 2001") << QDateTime(QDate(2001, 1, 1), QTime(0, 0)) << qint64(20010101)
                                        << quint64(200101010000);
        QTest::newRow("seconds dropped") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << qint64(19991231)
                                         << quint64(199912312359);
        // The year is not padded to four digits, so the number has seven digits instead of eight.
        QTest::newRow("year below 1000") << QDateTime(QDate(999, 2, 3), QTime(4, 5)) << qint64(9990203)
                                         << quint64(99902030405);
        // The date carries an offset of five hours, but its own fields are used. Converted to UTC,
        // the time would read 18:30.
        QTest::newRow("fields as they stand")
            << QDateTime(QDate(2020, 2, 29), QTime(23, 30), QTimeZone(5 * 3600)) << qint64(20200229)
            << quint64(202002292330);
    }

    void dateNumbers()
    {
        QFETCH(QDateTime, date);
        QFETCH(qint64, day);
        QFETCH(quint64, minute);
        QCOMPARE(Dates_ToNumber(date), day);
        QCOMPARE(Dates_ToDateTimeNumber(date), minute);
    }

    void missingDateIsANilObject()
    {
        // A default QDateTime is null and stands for a missing date. It must throw rather than
        // give a number such as 0.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Dates_ToNumber(QDateTime()));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Dates_ToDateTimeNumber(QDateTime()));
    }

    void dayNames_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        // Days count from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek(), where 1 is
        // Monday. Numbers outside that range give an empty text.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Sunday";
        QTest::newRow("2") << 2 << "Monday";
        QTest::newRow("3") << 3 << "Tuesday";
        QTest::newRow("4") << 4 << "Wednesday";
        QTest::newRow("5") << 5 << "Thursday";
        QTest::newRow("6") << 6 << "Friday";
        QTest::newRow("7") << 7 << "Saturday";
        QTest::newRow("8") << 8 << "";
        QTest::newRow("-1") << -1 << "";
    }

    void dayNames()
    {
        QFETCH(int, day);
        QFETCH(QString, name);
        QCOMPARE(Dates_DayName(day), name);
    }

    void dayNamesFollowTheCurrentLanguage()
    {
        // Translates Sunday alone, so that Monday below shows the fallback: a text missing from
        // the current language appears in English.
        const tw::TranslatedText xx[] = {{&Dates::kDaySunday, u"Sonntag"}};
        tw::Translations_Install(QStringLiteral("XX"), xx);
        tw::Translations_SetCurrentLanguage(QStringLiteral("XX"));
        QCOMPARE(Dates_DayName(1), QStringLiteral("Sonntag"));
        QCOMPARE(Dates_DayName(2), QStringLiteral("Monday"));
    }

    void systemText()
    {
        // The first function tells whether the system answers, the second gives its name. With
        // false, the name "Debian" must be ignored and "Unknown" returned.
        const SystemInfo silent{[] { return false; }, [] { return QStringLiteral("Debian"); }};
        QCOMPARE(System_GetWindowsVersionName(silent), QStringLiteral("Unknown"));
        const SystemInfo answering{[] { return true; }, [] { return QStringLiteral("Debian GNU/Linux 12"); }};
        QCOMPARE(System_GetWindowsVersionName(answering), QStringLiteral("Debian GNU/Linux 12"));
        // Without an argument the real system is asked, whose name differs between machines, so
        // the test can just require some text.
        QVERIFY(!System_GetWindowsVersionName().isEmpty());
        QCOMPARE(System_GetHardwareModel(), QStringLiteral("-"));
        QCOMPARE(System_GetSystemVersion(), 0);
    }
};

TW_TEST_GUILESS_MAIN(TestVersionDates)
#include "tst_version_dates.moc"
