/*
 * Checks the rules of the remote file browser without a window: size and date texts, path levels,
 * web addresses, copy names and the navigation history. Most checks are pairs of slots: the one
 * ending in _data fills a table, and Qt Test runs its partner once per row, which passes the row's
 * inputs to the function and compares the result with the expected columns. Each run builds its
 * own history or counter, so rows do not depend on each other. The default locale, set once at the
 * start, is what they share.
 */
#include "common/copy_name.h"
#include "common/date_text.h"
#include "common/dates.h"
#include "common/size_text.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "mainwindow/remote/remote_path_levels.h"
#include "mainwindow/remote/remote_web_url.h"

#include <QLocale>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Replays the places in order through AddPlace, so the pointer ends where the last call left it.
// Naming a place again stands for going back: "/", "/a", "/a/b", "/a" gives three entries with the
// pointer at 1.
cNavigationHistory remoteRulesHistoryOf(const QStringList& places)
{
    cNavigationHistory history;
    for (const QString& place : places)
        history.AddPlace(place);
    return history;
}

// Turns the levels into one line such as "/ > / | home > /home", so a single comparison covers
// their number, order, labels and paths.
QString remoteRulesLevelsText(const QList<RemotePathLevel>& levels)
{
    QStringList parts;
    for (const RemotePathLevel& level : levels)
        parts.append(level.label + QStringLiteral(" > ") + level.path);
    return parts.join(u" | ");
}

} // namespace

class TestRemoteBrowserRules : public QObject {
    Q_OBJECT

private slots:
    // The expected texts use US forms such as "1,024.00 MB" and "2/26/23", so the locale of the
    // machine must not decide. This runs before the first row.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void sizeTextFollowsTheThresholds_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"0 Bytes"_qs;
        // The limits do not all fall the same way: exactly 1024 is still shown in bytes and
        // exactly 1073741824 still in MB, while exactly 1048576 is already MB.
        QTest::newRow("1 KiB still bytes") << qint64(1024) << u"1,024 Bytes"_qs;
        QTest::newRow("just over 1 KiB") << qint64(1025) << u"1 KB"_qs;
        // 1048575 / 1024 is 1023.999, which rounds to 1,024 because KB values have no decimals.
        QTest::newRow("just under 1 MiB") << qint64(1048575) << u"1,024 KB"_qs;
        QTest::newRow("1 MiB") << qint64(1048576) << u"1.00 MB"_qs;
        QTest::newRow("1 GiB still MB") << qint64(1073741824) << u"1,024.00 MB"_qs;
        QTest::newRow("just over 1 GiB") << qint64(1073741825) << u"1.00 GB"_qs;
        // GB is the largest unit here: 5 TiB is 5 * 1024 = 5,120 GB.
        QTest::newRow("5 TiB") << qint64(5) * 1099511627776 << u"5,120.00 GB"_qs;
    }
    void sizeTextFollowsTheThresholds()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(Interface_SizeText(bytes), text);
    }

    void dateTextNamesTheLastDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dayPart");
        // Five minutes past midnight, so that calendar days and elapsed hours give different
        // answers. 23:59 on the same day lies ahead of now and is still "Today", and midnight on
        // 27 February is more than 72 hours back and still "Three Days ago".
        const QDateTime march2(QDate(2023, 3, 2), QTime(0, 5));
        QTest::newRow("today") << march2 << QDateTime(QDate(2023, 3, 2), QTime(23, 59)) << u"US"_qs << u"Today"_qs;
        QTest::newRow("yesterday over the month") << march2 << QDateTime(QDate(2023, 3, 1), QTime(0, 0)) << u"US"_qs
                                                  << u"Yesterday"_qs;
        // 2023 is not a leap year, so 28 February is two days before 2 March.
        QTest::newRow("two days over the month")
            << march2 << QDateTime(QDate(2023, 2, 28), QTime(12, 0)) << u"US"_qs << u"Two Days ago"_qs;
        QTest::newRow("three days, any hour")
            << march2 << QDateTime(QDate(2023, 2, 27), QTime(0, 0)) << u"US"_qs << u"Three Days ago"_qs;
        QTest::newRow("four days") << march2 << QDateTime(QDate(2023, 2, 26), QTime(9, 0)) << u"US"_qs
                                   << u"2/26/23"_qs;
        // A day in the future gets the plain date; the day words only look back.
        QTest::newRow("tomorrow") << march2 << QDateTime(QDate(2023, 3, 3), QTime(9, 0)) << u"US"_qs << u"3/3/23"_qs;
        QTest::newRow("new year") << QDateTime(QDate(2024, 1, 1), QTime(8, 0))
                                  << QDateTime(QDate(2023, 12, 31), QTime(8, 0)) << u"US"_qs << u"Yesterday"_qs;
        const QDateTime march5(QDate(2023, 3, 5), QTime(14, 30));
        // Now is 2 March 2024 here, 363 days after the file's date, so no day word applies and the
        // date format of the language shows.
        QTest::newRow("JP") << march2.addYears(1) << march5 << u"JP"_qs << u"2023年3月5日"_qs;
        QTest::newRow("KR") << march2.addYears(1) << march5 << u"KR"_qs << u"2023. 3. 5"_qs;
        QTest::newRow("SCH") << march2.addYears(1) << march5 << u"SCH"_qs << u"2023.3.5"_qs;
        QTest::newRow("TCH") << march2.addYears(1) << march5 << u"TCH"_qs << u"2023.3.5"_qs;
        // With both times on the same day the day word wins over the language's date format, and
        // it is the English word for JP too.
        QTest::newRow("JP, a day word first") << march5 << march5 << u"JP"_qs << u"Today"_qs;
    }
    void dateTextNamesTheLastDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, modified);
        QFETCH(QString, language);
        QFETCH(QString, dayPart);
        // Only the day part is spelled out in the table. The time comes from Dates_ShortTime on
        // both sides of the comma rule, so its own format is not checked here.
        QCOMPARE(Dates_FileDateText(modified, now, language), dayPart + QStringLiteral(", ") + Dates_ShortTime(modified));
    }

    void pathLevels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("levels");
        QTest::newRow("root") << u"/"_qs << u"/ > /"_qs;
        QTest::newRow("absolute") << u"/home/user"_qs << u"/ > / | home > /home | user > /home/user"_qs;
        // A relative path gets no root level, and its paths stay without a leading slash.
        QTest::newRow("relative") << u"home/user"_qs << u"home > home | user > home/user"_qs;
        // The trailing slash yields a fourth level, labelled "/" with the path "/home/user//"; it
        // is not merged into the level for user.
        QTest::newRow("trailing slash") << u"/home/user/"_qs
                                        << u"/ > / | home > /home | user > /home/user | / > /home/user//"_qs;
        // An empty path gives the same single level as the root.
        QTest::newRow("empty") << QString() << u"/ > /"_qs;
    }
    void pathLevels()
    {
        QFETCH(QString, path);
        QFETCH(QString, levels);
        QCOMPARE(remoteRulesLevelsText(Remote_PathLevels(path)), levels);
    }

    void webUrls_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // The base has no slash at its end; rows that need one add it. Both forms must give the
        // same address, with one slash at the joint.
        const QString w = u"http://www.example.test/site"_qs;
        const QString home = u"/home/user/www"_qs;
        // The home folder is cut from the location: "/home/user/www/img" leaves "/img", and base,
        // rest and name make ".../site/img/logo.png".
        QTest::newRow("W/ below home") << w + u'/' << home << QString() << home + u"/img"_qs << u"logo.png"_qs
                                       << w + u"/img/logo.png"_qs;
        QTest::newRow("W below home") << w << home << QString() << home + u"/img"_qs << u"logo.png"_qs
                                      << w + u"/img/logo.png"_qs;
        QTest::newRow("in home") << w + u'/' << home << QString() << home << u"notes.txt"_qs << w + u"/notes.txt"_qs;
        // The location does not start with the home folder, so nothing is cut and the full
        // "/var/log" follows the base.
        QTest::newRow("outside home") << w + u'/' << home << QString() << u"/var/log"_qs << u"a.log"_qs
                                      << w + u"/var/log/a.log"_qs;
        QTest::newRow("W outside home") << w << home << QString() << u"/var/log"_qs << u"a.log"_qs
                                        << w + u"/var/log/a.log"_qs;
        QTest::newRow("empty home") << w + u'/' << QString() << QString() << u"/img"_qs << u"logo.png"_qs
                                    << w + u"/img/logo.png"_qs;
        // Without a base only the path is left. The "no base" row of onlyWebAddressesOpen_data
        // expects such a result to be refused.
        QTest::newRow("empty base") << QString() << home << QString() << home + u"/img"_qs << u"logo.png"_qs
                                    << u"/img/logo.png"_qs;
        // The removed part is cut from the front of the location: "/sub/img" becomes "/img".
        QTest::newRow("removed part") << w + u'/' << QString() << u"sub"_qs << u"/sub/img"_qs << u"logo.png"_qs
                                      << w + u"/img/logo.png"_qs;
        // The home folder is matched without regard to letter case, so "/HOME/User/WWW" is cut
        // just as "/home/user/www" would be.
        QTest::newRow("letter case") << w + u'/' << home << QString() << u"/HOME/User/WWW/img"_qs
                                     << u"logo.png"_qs << w + u"/img/logo.png"_qs;
        // A blank becomes %20 and a hash %23. Left as it is, the hash would start the fragment and
        // cut the file name short.
        QTest::newRow("blank and hash") << w + u'/' << home << QString() << home + u"/my docs"_qs << u"a #1.txt"_qs
                                        << w + u"/my%20docs/a%20%231.txt"_qs;
        // Neither the base nor the folder brings a slash, so one has to be put between them.
        QTest::newRow("relative folder after W") << w << QString() << QString() << u"docs"_qs << u"a.txt"_qs
                                                 << w + u"/docs/a.txt"_qs;
    }
    void webUrls()
    {
        QFETCH(QString, base);
        QFETCH(QString, home);
        QFETCH(QString, removed);
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, url);
        // The braces fill the fields by position. All five are QStrings, so a changed order would
        // still compile.
        QCOMPARE(Remote_WebUrl({base, home, removed, location, name}), url);
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << u"http://a.test/x"_qs << true;
        // The scheme is compared without regard to letter case.
        QTest::newRow("https upper") << u"HTTPS://a.test/x"_qs << true;
        QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("no base") << u"/img/logo.png"_qs << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_qs << false;
    }
    void onlyWebAddressesOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, web);
        QCOMPARE(Remote_IsWebUrl(url), web);
    }

    void copyNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("first copy") << QStringList{u"a.txt"_qs} << QStringList{u"a.txt"_qs} << u"US"_qs
                                    << QStringList{u"a Copy.txt"_qs};
        // "A copy.TXT" blocks "a Copy.txt" because case is ignored, and number 1 is taken, so the
        // result is 2.
        QTest::newRow("numbered, case ignored")
            << QStringList{u"a.txt"_qs} << QStringList{u"a.txt"_qs, u"A copy.TXT"_qs, u"a Copy 1.txt"_qs} << u"US"_qs
            << QStringList{u"a Copy 2.txt"_qs};
        // Only the part after the last dot counts as the extension, so the marker goes between
        // "archive.tar" and ".gz".
        QTest::newRow("double extension") << QStringList{u"archive.tar.gz"_qs} << QStringList() << u"US"_qs
                                          << QStringList{u"archive.tar Copy.gz"_qs};
        // The only dot comes first, so the stem is empty and the whole name counts as extension.
        // The copy therefore begins with a blank.
        QTest::newRow("dot file") << QStringList{u".profile"_qs} << QStringList() << u"US"_qs
                                  << QStringList{u" Copy.profile"_qs};
        QTest::newRow("no extension, trailing blanks") << QStringList{u"notes  "_qs} << QStringList() << u"US"_qs
                                                       << QStringList{u"notes Copy"_qs};
        // The name already carries the marker and is not listed, so it comes back unchanged.
        QTest::newRow("already a copy") << QStringList{u"report Copy.txt"_qs} << QStringList() << u"US"_qs
                                        << QStringList{u"report Copy.txt"_qs};
        // Counting goes on from the number in the name: "report Copy.txt" is taken, so 3 leads to
        // 4 and not to 1.
        QTest::newRow("old number taken over")
            << QStringList{u"report Copy 3.txt"_qs} << QStringList{u"report Copy.txt"_qs} << u"US"_qs
            << QStringList{u"report Copy 4.txt"_qs};
        // The first name ends with the counter at 2. "b Copy.txt" is taken as well, so the second
        // name goes on to 3, although "b Copy 1.txt" is not listed.
        QTest::newRow("counter carries over")
            << QStringList{u"a.txt"_qs, u"b.txt"_qs}
            << QStringList{u"a Copy.txt"_qs, u"a Copy 1.txt"_qs, u"b Copy.txt"_qs} << u"US"_qs
            << QStringList{u"a Copy 2.txt"_qs, u"b Copy 3.txt"_qs};
        // With RU the marker is " - Copy", so " Copy 3" is an ordinary part of the name and stays.
        QTest::newRow("Russian marker") << QStringList{u"a Copy 3.txt"_qs} << QStringList() << u"RU"_qs
                                        << QStringList{u"a Copy 3 - Copy.txt"_qs};
        // "x Copy 1" stands before "x Copy" in the list. A single pass would go by it before
        // number 1 is tried and then hand out a taken name.
        QTest::newRow("a later row frees nothing")
            << QStringList{u"x"_qs} << QStringList{u"x Copy 1"_qs, u"x Copy"_qs} << u"US"_qs
            << QStringList{u"x Copy 2"_qs};
    }
    void copyNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, listed);
        QFETCH(QString, language);
        QFETCH(QStringList, copies);
        // One counter serves all names of a row, which the "counter carries over" row relies on,
        // so it must stay outside the loop.
        qint64 counter = 0;
        QStringList made;
        for (const QString& name : names)
            made.append(Files_CopyName(name, language, listed, counter));
        QCOMPARE(made, copies);
    }

    void newHistoryIsEmpty()
    {
        const cNavigationHistory history;
        QCOMPARE(history.Count(), 0);
        // The pointer is an index from 0, so -1 stands for no current place.
        QCOMPARE(history.GetPointer(), -1);
        QVERIFY(history.GetCurrent().isEmpty());
        QVERIFY(history.GetPrevious().isEmpty());
        QVERIFY(history.GetNext().isEmpty());
        QVERIFY(history.GetList().isEmpty());
    }

    void historyAddPlace_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("place");
        QTest::addColumn<qint64>("pointer");
        QTest::addColumn<QString>("list");
        QTest::newRow("first") << QStringList() << u"/a"_qs << qint64(0) << u"/a"_qs;
        // A known place only moves the pointer, here from 2 to 1; "/a/b" stays in the list as the
        // next place.
        QTest::newRow("back to a known place") << QStringList{u"/"_qs, u"/a"_qs, u"/a/b"_qs} << u"/a"_qs << qint64(1)
                                               << u"/\t/a\t/a/b"_qs;
        // The pointer is back at "/a" when "/c" is added. "/c" does not lie below "/a", so "/a"
        // and "/a/b" are dropped and "/" stays.
        QTest::newRow("another branch") << QStringList{u"/"_qs, u"/a"_qs, u"/a/b"_qs, u"/a"_qs} << u"/c"_qs
                                        << qint64(1) << u"/\t/c"_qs;
        // "/ab" is kept before "/a" although neither folder lies in the other; "/a" is merely the
        // beginning of its text.
        QTest::newRow("text prefix kept") << QStringList{u"/ab"_qs} << u"/a"_qs << qint64(1) << u"/ab\t/a"_qs;
        // "/web" counts as the known "/Web", and the spelling stored first stays.
        QTest::newRow("letter case") << QStringList{u"/Web"_qs} << u"/web"_qs << qint64(0) << u"/Web"_qs;
        QTest::newRow("down, back, aside") << QStringList{u"/a"_qs, u"/a/b/c"_qs, u"/a"_qs} << u"/a/x"_qs
                                           << qint64(1) << u"/a\t/a/x"_qs;
        // The empty place takes index 0, so "/a" gets index 1, yet the list text shows no tab for
        // it.
        QTest::newRow("empty first place") << QStringList{QString()} << u"/a"_qs << qint64(1) << u"/a"_qs;
    }
    void historyAddPlace()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, place);
        QFETCH(qint64, pointer);
        QFETCH(QString, list);
        cNavigationHistory history = remoteRulesHistoryOf(before);
        QCOMPARE(history.AddPlace(place), pointer);
        QCOMPARE(history.GetPointer(), pointer);
        QCOMPARE(history.GetList(), list);
        // Compared with GetPlace and not with the place added, since in the "letter case" row the
        // stored spelling differs from it.
        QCOMPARE(history.GetCurrent(), history.GetPlace(pointer));
    }

    void historyNeighboursAndBounds()
    {
        // The fourth place goes back to "/a", so the pointer stands at 1 of three entries and has
        // a neighbour on both sides.
        cNavigationHistory history = remoteRulesHistoryOf({u"/"_qs, u"/a"_qs, u"/a/b"_qs, u"/a"_qs});
        QCOMPARE(history.GetPrevious(), u"/"_qs);
        QCOMPARE(history.GetNext(), u"/a/b"_qs);
        QCOMPARE(history.GetPointer(), 1);
        // One step outside either end gives an empty place.
        QVERIFY(history.GetPlace(-1).isEmpty());
        QVERIFY(history.GetPlace(history.Count()).isEmpty());
        history.Reset();
        QCOMPARE(history.Count(), 0);
        QVERIFY(history.GetCurrent().isEmpty());
        // Reset must put the pointer back as well, or the first place added afterwards would not
        // get index 0.
        QCOMPARE(history.AddPlace(u"/x"_qs), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it,
// where the full class is known.
TW_TEST_GUILESS_MAIN(TestRemoteBrowserRules)
#include "tst_remote_browser_rules.moc"
