/*
 * Feeds single lines of FTP directory listings to FTP_DirectoryItemParser::Parse and checks the
 * entry that comes back, or that a null pointer comes back. Qt Test runs a slot once for each row
 * of its _data partner, and the Unix and DOS tables take their columns and comparisons from
 * listed_entry. Many lines leave out the year, so the moment of reading is an input: the table
 * tests pass it to Parse, while the last test leaves it out and sets the clock through TestClock.
 * The parser is built anew for a line, so nothing carries over between rows.
 */
#include "engine/data/listed_entry_columns.h"
#include "support/test_clock.h"

#include <QtTest>

#include <limits>

#include "support/test_main.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every table is read on this day unless a row says otherwise.
QDateTime Now()
{
    // Lies late in the year, so a timed entry up to Dec 15 gets 2026 and one from Dec 16 on gets
    // 2025. The odd time of day lets a row list a later time on the same day.
    return QDateTime(QDate(2026, 12, 15), QTime(19, 30, 45));
}

QDateTime At(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

class TestFtpDirectoryItemParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unixLines_data()
    {
        // Must come before the first newRow, since Qt Test needs the columns to exist. The values
        // then follow in column order: line, name, link target, size, folder, link, permissions,
        // link count, owner, group, date. Their types must match the columns exactly, hence the
        // ull and ll suffixes.
        listed_entry::UnixColumns();

        // One blank ends the date and the rest is the name, so both inner blanks survive. The type
        // letter decides folder and is cut from the permissions, and the listed 4096 is dropped:
        // folders report size 0.
        QTest::newRow("vsftpd folder, two blanks inside the name")
            << u"drwxr-xr-x    2 1000     1000         4096 Mar 05 14:07 My  Folder"_s << u"My  Folder"_s
            << QString() << 0ull << true << false << u"rwxr-xr-x"_s << 2ll << u"1000"_s << u"1000"_s
            << At(2026, 3, 5, 14, 7);
        QTest::newRow("pyftpdlib file with a year, at midnight")
            << u"-rw-r--r--   1 user     staff        1234 Jan 15  2019 notes.txt"_s << u"notes.txt"_s
            << QString() << 1234ull << false << false << u"rw-r--r--"_s << 1ll << u"user"_s << u"staff"_s
            << At(2019, 1, 15, 0, 0);
        // The name ends at the arrow and the text behind it becomes the target. Links report size
        // 0, not the listed 11.
        QTest::newRow("symbolic link")
            << u"lrwxrwxrwx   1 user     staff          11 Jan 15 12:00 www -> public_html"_s << u"www"_s
            << u"public_html"_s << 0ull << false << true << u"rwxrwxrwx"_s << 1ll << u"user"_s << u"staff"_s
            << At(2026, 1, 15, 12, 0);
        // The first arrow ends the name and the second ends the target, so c appears in neither
        // field.
        QTest::newRow("link target ends at a further arrow")
            << u"lrwxrwxrwx 1 u g 3 Jan 1 2020 a -> b -> c"_s << u"a"_s << u"b"_s << 0ull << false << true
            << u"rwxrwxrwx"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
        QTest::newRow("link without an arrow")
            << u"lrwxrwxrwx 1 u g 3 Jan 1 2020 lonely"_s << u"lonely"_s << QString() << 0ull << false << true
            << u"rwxrwxrwx"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
        // The arrow is split off only behind the type letter l. Splitting it for a plain file
        // would cut the name to a.
        QTest::newRow("a file may hold an arrow in its name")
            << u"-rw-r--r-- 1 u g 5 Jan 1 2020 a -> b"_s << u"a -> b"_s << QString() << 5ull << false << false
            << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
        QTest::newRow("UTF-8 name with spaces")
            << u"-rw-r--r--    1 1000     1000            6 Dec 01 09:00 Grüße an 日本.txt"_s
            << u"Grüße an 日本.txt"_s << QString() << 6ull << false << false << u"rw-r--r--"_s << 1ll
            << u"1000"_s << u"1000"_s << At(2026, 12, 1, 9, 0);
        QTest::newRow("dot entry is an entry")
            << u"drwxr-xr-x    4 999      995          4096 Dec 15 18:10 ."_s << u"."_s << QString() << 0ull
            << true << false << u"rwxr-xr-x"_s << 4ll << u"999"_s << u"995"_s << At(2026, 12, 15, 18, 10);
        QTest::newRow("dot-dot entry is an entry")
            << u"drwxr-xr-x    3 0        0            4096 Nov 02  2024 .."_s << u".."_s << QString() << 0ull
            << true << false << u"rwxr-xr-x"_s << 3ll << u"0"_s << u"0"_s << At(2024, 11, 2, 0, 0);
        QTest::newRow("hidden file")
            << u"-rw-------    1 1000     1000           42 Dec 14 08:00 .env"_s << u".env"_s << QString()
            << 42ull << false << false << u"rw-------"_s << 1ll << u"1000"_s << u"1000"_s
            << At(2026, 12, 14, 8, 0);
        // Just one blank belongs to the date. Trimming more would turn the name into lead, which
        // is a different file.
        QTest::newRow("second blank before the name leads it")
            << u"-rw-r--r-- 1 u g 5 Jan 1 2020  lead"_s << u" lead"_s << QString() << 5ull << false << false
            << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
        QTest::newRow("blanks after the name stay")
            << u"-rw-r--r-- 1 u g 5 Jan 1 2020 trail  "_s << u"trail  "_s << QString() << 5ull << false << false
            << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
        QTest::newRow("type letters ignore case")
            << u"Drwxr-xr-x 2 u g 4096 Mar 5 2020 upper"_s << u"upper"_s << QString() << 0ull << true << false
            << u"rwxr-xr-x"_s << 2ll << u"u"_s << u"g"_s << At(2020, 3, 5, 0, 0);
        QTest::newRow("month names ignore case")
            << u"-rw-r--r-- 1 u g 1 MAR 5 2020 m"_s << u"m"_s << QString() << 1ull << false << false
            << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << At(2020, 3, 5, 0, 0);
        // A bad month costs only the date: the entry still comes back with its name and size, and
        // an invalid QDateTime marks the date as unknown.
        QTest::newRow("unknown month leaves the date unknown")
            << u"-rw-r--r-- 1 u g 1 Foo 5 2020 m"_s << u"m"_s << QString() << 1ull << false << false
            << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << QDateTime();
        // The 23 digits exceed the 64-bit limit of 18446744073709551615, and the size must stop
        // there, not wrap round to a small number.
        QTest::newRow("size beyond 64 bits is held at the largest")
            << u"-rw-r--r-- 1 u g 99999999999999999999999 Jan 1 2020 big"_s << u"big"_s << QString()
            << std::numeric_limits<qulonglong>::max() << false << false << u"rw-r--r--"_s << 1ll << u"u"_s
            << u"g"_s << At(2020, 1, 1, 0, 0);
        QTest::newRow("a tab is no separator")
            << u"-rw-r--r-- 1 u g 5 Jan 1 2020 tab\there"_s << u"tab\there"_s << QString() << 5ull << false
            << false << u"rw-r--r--"_s << 1ll << u"u"_s << u"g"_s << At(2020, 1, 1, 0, 0);
    }

    void unixLines()
    {
        QFETCH(QString, line);
        const FTP_DirectoryItemPtr e = FTP_DirectoryItemParser().Parse(line, Now());
        listed_entry::CompareUnix(e);
        // A failed check inside CompareUnix returns only from that helper. Without this test the
        // slot would go on and could dereference a null entry below.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(e->Location.isEmpty());
    }

    void dosLines_data()
    {
        listed_entry::DosColumns();

        // The date reads month-day-year, so 01-15-21 is 15 January 2021. The marker stands where a
        // file has its size, and the size becomes 0.
        QTest::newRow("folder marker") << u"01-15-21  10:30AM       <DIR>          Sub Folder"_s << u"Sub Folder"_s
                                       << 0ull << true << At(2021, 1, 15, 10, 30);
        // Hour 12 is the special case of the 12-hour clock: with AM it becomes 0, with PM it stays
        // 12, and other PM hours gain 12, so 01:05PM is 13:05.
        QTest::newRow("12 AM is midnight") << u"01-15-21  12:05AM            1,234,567 report.txt"_s
                                           << u"report.txt"_s << 1234567ull << false << At(2021, 1, 15, 0, 5);
        QTest::newRow("12 PM is noon") << u"01-15-21  12:05PM            1,234,567 report.txt"_s << u"report.txt"_s
                                       << 1234567ull << false << At(2021, 1, 15, 12, 5);
        QTest::newRow("1 PM") << u"01-15-21  01:05PM            1,234,567 report.txt"_s << u"report.txt"_s
                              << 1234567ull << false << At(2021, 1, 15, 13, 5);
        QTest::newRow("lower case, blank before PM") << u"01-15-21  10:30 pm   77 late.log"_s << u"late.log"_s
                                                     << 77ull << false << At(2021, 1, 15, 22, 30);
        QTest::newRow("dots as separators") << u"03-02-22  09:00AM  1.234.567 a.bin"_s << u"a.bin"_s
                                            << 1234567ull << false << At(2022, 3, 2, 9, 0);
        QTest::newRow("apostrophes as separators") << u"03-02-22  09:00AM  1'234'567 a.bin"_s << u"a.bin"_s
                                                   << 1234567ull << false << At(2022, 3, 2, 9, 0);
        // Two-digit years turn over between 49 and 50: 49 becomes 2000 + 49, while 50 becomes 1900
        // + 50.
        QTest::newRow("year 49 is 2049") << u"06-30-49  09:00AM  1 y"_s << u"y"_s << 1ull << false
                                         << At(2049, 6, 30, 9, 0);
        QTest::newRow("year 50 is 1950") << u"06-30-50  09:00AM  1 y"_s << u"y"_s << 1ull << false
                                         << At(1950, 6, 30, 9, 0);
        QTest::newRow("four-digit year stays") << u"06-30-2021  09:00AM  1 y"_s << u"y"_s << 1ull << false
                                               << At(2021, 6, 30, 9, 0);
        QTest::newRow("one-character name at the end") << u"01-15-21  10:30AM  5 x"_s << u"x"_s << 5ull << false
                                                        << At(2021, 1, 15, 10, 30);
        QTest::newRow("UTF-8 name, blanks kept") << u"01-15-21  10:30AM  5 Grüße 日本  "_s << u"Grüße 日本  "_s
                                                 << 5ull << false << At(2021, 1, 15, 10, 30);
        // 13 is no hour on a 12-hour clock, so the date is left invalid and not read as 13:05.
        // Name and size are still delivered.
        QTest::newRow("hour past the clock leaves the date unknown")
            << u"01-15-21  13:05PM  5 x"_s << u"x"_s << 5ull << false << QDateTime();
    }

    void dosLines()
    {
        QFETCH(QString, line);
        const FTP_DirectoryItemPtr e = FTP_DirectoryItemParser().Parse(line, Now());
        listed_entry::CompareDos(e);
        QVERIFY(!e->Linked);
        QVERIFY(e->Link.isEmpty());
        QVERIFY(e->Permissions.isEmpty());
        QCOMPARE(e->Links, 0);
        QVERIFY(e->Owner.isEmpty());
        QVERIFY(e->Group.isEmpty());
    }

    // None of these may become an entry: work on an item without a name would
    // send commands with an empty name.
    void notEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("total") << u"total 12"_s;
        QTest::newRow("total 0") << u"total 0"_s;
        QTest::newRow("empty line") << QString();
        QTest::newRow("blanks only") << u"   "_s;
        QTest::newRow("Unix line without a name") << u"-rw-r--r-- 1 u g 5 Jan 1 2020"_s;
        QTest::newRow("Unix line ending in its blank") << u"-rw-r--r-- 1 u g 5 Jan 1 2020 "_s;
        // The first blank ends the date and the second belongs to the arrow, which leaves an empty
        // name.
        QTest::newRow("link with nothing before the arrow") << u"lrwxrwxrwx 1 u g 3 Jan 1 2020  -> target"_s;
        QTest::newRow("a word") << u"garbage"_s;
        QTest::newRow("DOS date only") << u"01-15-21"_s;
        QTest::newRow("DOS ends after the size") << u"01-15-21  10:30AM  1234"_s;
        QTest::newRow("DOS ends after the marker") << u"01-15-21  10:30AM  <DIR>"_s;
        QTest::newRow("DOS blanks after the marker") << u"01-15-21  10:30AM  <DIR>    "_s;
        QTest::newRow("DOS ends after AM") << u"01-15-21  10:30AM"_s;
        QTest::newRow("DOS with slashes") << u"01/15/21  10:30AM  1234 file"_s;
        // A leading digit looks like the start of a DOS date, so these short lines check that the
        // parser returns null when the rest of the date is absent.
        QTest::newRow("one digit") << u"7"_s;
        QTest::newRow("digits only") << u"2023"_s;
        QTest::newRow("digit then a word") << u"2023 report"_s;
    }

    void notEntries()
    {
        QFETCH(QString, line);
        QVERIFY(!FTP_DirectoryItemParser().Parse(line, Now()));
    }

    // The year of an entry listed with a time is the one that puts it at or
    // before today; the time of day plays no part.
    void yearOfTimedEntries_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("today, later than now") << Now() << u"Dec 15 23:59"_s << At(2026, 12, 15, 23, 59);
        // Dec 16 comes after Dec 15, so 2026 would lie in the future and the year drops to 2025.
        QTest::newRow("tomorrow is last year") << Now() << u"Dec 16 00:01"_s << At(2025, 12, 16, 0, 1);
        QTest::newRow("earlier this year") << Now() << u"Jan 01 00:00"_s << At(2026, 1, 1, 0, 0);
        QTest::newRow("new year's day, last evening") << At(2027, 1, 1, 0, 0) << u"Dec 31 23:59"_s
                                                      << At(2026, 12, 31, 23, 59);
        QTest::newRow("new year's day itself") << At(2027, 1, 1, 0, 0) << u"Jan 1 00:00"_s << At(2027, 1, 1, 0, 0);
        QTest::newRow("leap day in a leap year") << At(2024, 3, 1, 8, 0) << u"Feb 29 10:00"_s
                                                 << At(2024, 2, 29, 10, 0);
        // Feb 29 lies before Mar 1, which picks 2025, a year without that day. The parser does not
        // search back to 2024.
        QTest::newRow("leap day in a common year is unknown") << At(2025, 3, 1, 8, 0) << u"Feb 29 10:00"_s
                                                              << QDateTime();
        // The same line gives the same date whenever it is listed.
        QTest::newRow("a year instead of a time") << Now() << u"Dec 16  2019"_s << At(2019, 12, 16, 0, 0);
        QTest::newRow("a year, listed at another moment") << At(2026, 12, 15, 8, 5) << u"Dec 16  2019"_s
                                                          << At(2019, 12, 16, 0, 0);
    }

    void yearOfTimedEntries()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, date);
        const FTP_DirectoryItemPtr e =
            FTP_DirectoryItemParser().Parse(u"-rw-r--r--    1 1000     1000   1 "_s + date + u" f"_s, now);
        QVERIFY(e);
        QTEST(e->ModificationDate, "expected");
    }

    void withoutAMomentTheClockDecides()
    {
        // Parse gets no moment here, so it has to ask the clock, which now reads 1 February 2030.
        // Mar 01 lies after that day, so the timed entry falls in 2029, while the entry listed
        // with 2001 keeps its year.
        const twtest::TestClock clock([] { return At(2030, 2, 1, 6, 45); });
        const FTP_DirectoryItemPtr timed = FTP_DirectoryItemParser().Parse(u"-rw-r--r-- 1 u g 1 Mar 01 10:00 f"_s);
        QVERIFY(timed);
        QCOMPARE(timed->ModificationDate, At(2029, 3, 1, 10, 0));
        const FTP_DirectoryItemPtr dated = FTP_DirectoryItemParser().Parse(u"-rw-r--r-- 1 u g 1 Mar 01 2001 f"_s);
        QVERIFY(dated);
        QCOMPARE(dated->ModificationDate, At(2001, 3, 1, 0, 0));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDirectoryItemParser)
#include "tst_ftp_directory_item_parser.moc"
