/*
 * Feeds single listing lines to FTP_DirectoryItemParser and compares the entry it returns with the
 * columns of the test row. Three tables cover Unix-like lines with odd or absent columns, DOS
 * lines with 24-hour or year-first dates, and lines that must give no entry. The first two show a
 * rule to keep: a date that cannot be understood leaves the entry in place with an invalid date,
 * while a line whose fields cannot be told apart is refused. Each test hands the parser the same
 * fixed Now, which settles the year of dates listed without one.
 */
#include "engine/data/listed_entry_columns.h"

#include <QtTest>

#include "support/test_main.h"

using namespace Qt::Literals::StringLiterals;

// Listing lines of the layouts real servers send beside the usual one: the
// reader finds each field by what it is, wherever it stands.
namespace listing_shapes {

// A fixed moment keeps the expected years right whenever the suite runs. A date without a year is
// taken in 2026 unless that would put it on a later day than this one; then it falls in 2025.
QDateTime Now()
{
    return QDateTime(QDate(2026, 12, 15), QTime(19, 30, 45));
}

// Seconds stay zero, as the expected dates are given to the minute.
QDateTime At(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Adds one row in the order of the columns set by UnixColumns, which differs from the order of the
// parameters: the link comes right after the name and the date goes last. The linked flag is
// worked out from the link text, so a link without a target cannot be written with this helper.
void Row(const char* shape, const QString& line, const QString& name, quint64 size, const QDateTime& date, bool folder,
         const QString& permissions, qint64 links, const QString& owner, const QString& group,
         const QString& link = QString())
{
    QTest::newRow(shape) << line << name << link << qulonglong(size) << folder << !link.isEmpty() << permissions
                         << qlonglong(links) << owner << group << date;
}

// Each data method names its columns before adding rows, and the test of the same name runs once
// for each row.
class TestFtpListingShapes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unixLines_data()
    {
        listed_entry::UnixColumns();

        // Owners and groups with blanks: the owner is the first word, the group the rest.
        Row("group of two words", u"drwx------ 4 anna Domain Users 512 Nov 3 09:41 .settings"_s,
            u".settings"_s, 0, At(2026, 11, 3, 9, 41), true, u"rwx------"_s, 4, u"anna"_s, u"Domain Users"_s);
        // Nothing in the line tells where an owner with blanks would end, so "jones" goes to the
        // group.
        Row("owner and group of three words", u"-rw-r--r-- 1 mary jones staff 4096 Jun 8 17:20 notes.txt"_s,
            u"notes.txt"_s, 4096, At(2026, 6, 8, 17, 20), false, u"rw-r--r--"_s, 1, u"mary"_s, u"jones staff"_s);
        Row("group of five words",
            u"-rw-r--r--   1 admin    Domain Users Of The North    777 Jan  2  2020 report.doc"_s,
            u"report.doc"_s, 777, At(2020, 1, 2, 0, 0), false, u"rw-r--r--"_s, 1, u"admin"_s,
             u"Domain Users Of The North"_s);
        // One blank after the year is the separator and the second begins the name. The arrow
        // stays in the name because the line is that of a plain file.
        Row("blanks in the group, blanks in the name",
            u"-rw-r--r-- 1 bob Power Users 12 Feb 2 2022  my  file -> x "_s,
            u" my  file -> x "_s, 12, At(2022, 2, 2, 0, 0), false, u"rw-r--r--"_s, 1, u"bob"_s, u"Power Users"_s);

        // Columns left out.
        Row("no group", u"drwxr-xr-x 1 owner 512 Feb 11 21:15 tools"_s,
            u"tools"_s, 0, At(2026, 2, 11, 21, 15), true, u"rwxr-xr-x"_s, 1, u"owner"_s, QString());
        // The number next to the date is the size, so the 7 before it is the owner even though it
        // is a number too.
        Row("numeric owner, no group", u"-rw-r--r-- 1 7 2048 Jun 4 08:30 data.bin"_s,
            u"data.bin"_s, 2048, At(2026, 6, 4, 8, 30), false, u"rw-r--r--"_s, 1, u"7"_s, QString());
        // After the link count just one number is left before the date. It is read as the size,
        // and both owner and group stay empty.
        Row("no owner and no group", u"-rw-r--r-- 1 2048 Jun 4 08:30 bare data.bin"_s,
            u"bare data.bin"_s, 2048, At(2026, 6, 4, 8, 30), false, u"rw-r--r--"_s, 1, QString(), QString());
        // The plus still belongs to the permissions; the digits after it are the link count, 1210.
        Row("link count run into the permissions after a plus",
            u"drwxr-x---+1210 user group 4096 Mar 12 16:02 logs"_s,
            u"logs"_s, 0, At(2026, 3, 12, 16, 2), true, u"rwxr-x---+"_s, 1210, u"user"_s, u"group"_s);
        // The type letter and nine permission letters take ten characters, and the digits that
        // follow at once are the link count, 12.
        Row("link count run into the permissions", u"drwxr-xr-x12 user Domain Users 4096 Mar 12 2016 old logs"_s,
            u"old logs"_s, 0, At(2016, 3, 12, 0, 0), true, u"rwxr-xr-x"_s, 12, u"user"_s, u"Domain Users"_s);

        // Numeric dates.
        Row("ISO date and time", u"-rw-r--r-- 1 user group 2345 2011-07-19 06:45 iso.txt"_s,
            u"iso.txt"_s, 2345, At(2011, 7, 19, 6, 45), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);
        // The word after the date is no time, so it begins the name and the time is midnight.
        Row("ISO date alone", u"-rw-r--r-- 1 user group 2345 2011-07-19 iso date.txt"_s,
            u"iso date.txt"_s, 2345, At(2011, 7, 19, 0, 0), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);
        // The arrow is split for a link, and the listed size of 11 is given as 0.
        Row("ISO date of a link", u"lrwxrwxrwx 1 user group 11 2011-07-19 06:45 www -> public_html"_s,
            u"www"_s, 0, At(2011, 7, 19, 6, 45), false, u"rwxrwxrwx"_s, 1, u"user"_s, u"group"_s, u"public_html"_s);
        // The group of two words ends before the size, here 0, which stands in front of the date.
        // 2020 is a leap year, so 29 February is valid.
        Row("ISO date, blanks in the group", u"drwxr-xr-x 3 anna Domain Users 0 2020-02-29 23:59 Leap"_s,
            u"Leap"_s, 0, At(2020, 2, 29, 23, 59), true, u"rwxr-xr-x"_s, 3, u"anna"_s, u"Domain Users"_s);

        // East-Asian dates.
        Row("month in 月 with a time", u"-rw-r--r-- 1 user group 4567 5月 17 11:04 日本.txt"_s,
            u"日本.txt"_s, 4567, At(2026, 5, 17, 11, 4), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);
        // Four digits in the place of the time are the year, and the time is then midnight.
        Row("month in 月 with a year", u"-rw-r--r-- 1 user group 4567 10月  3  2011 old.txt"_s,
            u"old.txt"_s, 4567, At(2011, 10, 3, 0, 0), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);
        // 24 December would be nine days after Now, so the year is 2025 and not 2026.
        Row("day in 日", u"-rw-r--r-- 1 user group 4567 12月 24日 11:04 jp.txt"_s,
            u"jp.txt"_s, 4567, At(2025, 12, 24, 11, 4), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);
        // The marks on day and year are passed over when the numbers are read; without them this
        // is 10, 3 and 2011.
        Row("day in 日, year in 年", u"drwxr-xr-x 2 user group 4096 10月 3日 2011年 フォルダ"_s,
            u"フォルダ"_s, 0, At(2011, 10, 3, 0, 0), true, u"rwxr-xr-x"_s, 2, u"user"_s, u"group"_s);
        // Month and day carry the Korean marks 월 and 일, and the blank inside the name is kept.
        Row("Korean month and day", u"-rw-r--r-- 1 user group 4567 5월 17일 11:04 한국 파일.txt"_s,
            u"한국 파일.txt"_s, 4567, At(2026, 5, 17, 11, 4), false, u"rw-r--r--"_s, 1, u"user"_s, u"group"_s);

        // Month names of other languages: the date is not known, the rest is.
        Row("German month, blanks in the group", u"-rw-r--r-- 1 hans Domain Users 321 Mär 17 11:04 german.txt"_s,
            u"german.txt"_s, 321, QDateTime(), false, u"rw-r--r--"_s, 1, u"hans"_s, u"Domain Users"_s);
        // Day and year are plain numbers, but without a known month there is no date. They must
        // still be passed over as date parts, or 2011 would end up in the size or the name.
        Row("German month, no group", u"-rw-r--r-- 1 hans 321 Okt 3 2011 oktober.txt"_s,
            u"oktober.txt"_s, 321, QDateTime(), false, u"rw-r--r--"_s, 1, u"hans"_s, QString());
        // The size is found before the day although the unknown month stands after it: 321 is the
        // size and 17 the day.
        Row("day before the month", u"-rw-r--r-- 1 jean staff 321 17 févr. 11:04 french.txt"_s,
            u"french.txt"_s, 321, QDateTime(), false, u"rw-r--r--"_s, 1, u"jean"_s, u"staff"_s);
        // The dot after the day does not stop it from being passed over as part of the date.
        Row("day with a dot before the month", u"drwxr-xr-x 2 anna staff 4096 3. Dez 2019 Ordner"_s,
            u"Ordner"_s, 0, QDateTime(), true, u"rwxr-xr-x"_s, 2, u"anna"_s, u"staff"_s);
        // Day first is no obstacle when the month is an English one, so this date is known.
        Row("English month after the day", u"-rw-r--r-- 1 jean staff 321 17 Mar 2011 day first.txt"_s,
            u"day first.txt"_s, 321, At(2011, 3, 17, 0, 0), false, u"rw-r--r--"_s, 1, u"jean"_s, u"staff"_s);

        // Device files.
        Row("device numbers apart", u"crw-rw---- 1 root tty 4, 64 Apr 9 07:12 ttyS0"_s,
            u"ttyS0"_s, 0, At(2026, 4, 9, 7, 12), false, u"rw-rw----"_s, 1, u"root"_s, u"tty"_s);
        // The pair of device numbers stands where the size would be, with or without a blank after
        // the comma, and the size is 0.
        Row("device numbers together", u"brw-rw---- 1 root disk 8,1 Apr 9 2020 sda1"_s,
            u"sda1"_s, 0, At(2020, 4, 9, 0, 0), false, u"rw-rw----"_s, 1, u"root"_s, u"disk"_s);

        // Dates that are none.
        Row("24:00", u"-rw-r--r-- 1 u g 5 Jan 1 24:00 late"_s,
            u"late"_s, 5, QDateTime(), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // The 7 takes the place of the year and is left out of the name, but it gives no date.
        Row("a one-digit year", u"-rw-r--r-- 1 u g 5 Jan 5 7 seven"_s,
            u"seven"_s, 5, QDateTime(), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // Four digits are not enough to make a year: 0999 gives an invalid date, and the name
        // after it is still found.
        Row("a year before any file", u"-rw-r--r-- 1 u g 5 Jan 5  0999 old"_s,
            u"old"_s, 5, QDateTime(), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // The form of the date marks where the name begins, even though month 13 makes the date
        // itself invalid.
        Row("ISO date with month 13", u"-rw-r--r-- 1 u g 5 2011-13-01 10:00 bad month"_s,
            u"bad month"_s, 5, QDateTime(), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // The month is out of range here too, with the same result: no date, but size and name as
        // listed.
        Row("month 13 in 月", u"-rw-r--r-- 1 u g 5 13月 1 10:00 bad"_s,
            u"bad"_s, 5, QDateTime(), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);

        // Names as the server gives them.
        Row("blanks around an ISO-dated name", u"-rw-r--r-- 1 u g 5 2011-07-19 06:45  lead and trail  "_s,
            u" lead and trail  "_s, 5, At(2011, 7, 19, 6, 45), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // Of the three blanks after the time one is the separator, so two stay in front of the
        // name.
        Row("blanks around an East-Asian-dated name", u"-rw-r--r-- 1 u g 5 5月 17 11:04   three  "_s,
            u"  three  "_s, 5, At(2026, 5, 17, 11, 4), false, u"rw-r--r--"_s, 1, u"u"_s, u"g"_s);
        // With the group left out the arrow still means nothing for a plain file.
        Row("a file with an arrow, no group", u"-rw-r--r-- 1 u 5 Jan 1 2020 a -> b"_s,
            u"a -> b"_s, 5, At(2020, 1, 1, 0, 0), false, u"rw-r--r--"_s, 1, u"u"_s, QString());
        // Name and target may both hold blanks; the split is at the arrow alone.
        Row("a link, no group", u"lrwxrwxrwx 1 u 5 Jan 1 2020 a b -> c d"_s,
            u"a b"_s, 0, At(2020, 1, 1, 0, 0), false, u"rwxrwxrwx"_s, 1, u"u"_s, QString(), u"c d"_s);
        // The blank in front is passed over, and the type letter and permissions are read after
        // it.
        Row("a blank before the permissions", u" drwxr-xr-x 2 u g 4096 Mar 5 14:07 name"_s,
            u"name"_s, 0, At(2026, 3, 5, 14, 7), true, u"rwxr-xr-x"_s, 2, u"u"_s, u"g"_s);
    }

    void unixLines()
    {
        QFETCH(QString, line);
        // A new parser for each row keeps the rows independent of one another.
        const FTP_DirectoryItemPtr e = FTP_DirectoryItemParser().Parse(line, Now());
        listed_entry::CompareUnix(e);
    }

    void dosLines_data()
    {
        // These rows have fewer columns than the Unix ones: line, name, size, folder flag and
        // date, in that order.
        listed_entry::DosColumns();

        // The date is month, day and two-digit year, so 11-03-01 is 3 November 2001.
        QTest::newRow("24-hour folder") << u"11-03-01  14:22       <DIR>          Shared Docs"_s << u"Shared Docs"_s
                                        << 0ull << true << At(2001, 11, 3, 14, 22);
        QTest::newRow("24-hour file") << u"11-03-01  16:47                 5120 a b.txt"_s << u"a b.txt"_s << 5120ull
                                      << false << At(2001, 11, 3, 16, 47);
        // The p and a of the name must not be taken for a mark of the half day: the hour stays 8
        // and does not become 20.
        QTest::newRow("24-hour, a name of letters a and p") << u"11-03-01  08:05  12 papa"_s << u"papa"_s << 12ull
                                                           << false << At(2001, 11, 3, 8, 5);
        // Four digits in front make the order year, month, day.
        QTest::newRow("year first, folder") << u"2003-05-14  09:05       <DIR>          Reports"_s << u"Reports"_s
                                            << 0ull << true << At(2003, 5, 14, 9, 5);
        // The comma only groups digits, so 1,024 is read as 1024.
        QTest::newRow("year first, file, separators") << u"2003-05-14  21:05  1,024  late.txt"_s << u"late.txt"_s
                                                      << 1024ull << false << At(2003, 5, 14, 21, 5);
        // The half-day mark works with this order too: 9:05 PM is 21:05.
        QTest::newRow("year first with PM") << u"2003-05-14  09:05PM  7 evening"_s << u"evening"_s << 7ull << false
                                            << At(2003, 5, 14, 21, 5);
        // A single letter is enough as the mark, in lower case too: 10:30p is 22:30.
        QTest::newRow("lower-case p") << u"01-15-21  10:30p  77 p.log"_s << u"p.log"_s << 77ull << false
                                      << At(2021, 1, 15, 22, 30);
        // 24:00 is not turned into midnight of the next day; the entry stays, without a date.
        QTest::newRow("24:00") << u"01-15-21  24:00  5 x"_s << u"x"_s << 5ull << false << QDateTime();
        // The year is written in full but gives no date, as 0999 does in the Unix rows.
        QTest::newRow("a year before any file") << u"01-15-1066  10:00  5 hastings"_s << u"hastings"_s << 5ull
                                                << false << QDateTime();
    }

    void dosLines()
    {
        QFETCH(QString, line);
        const FTP_DirectoryItemPtr e = FTP_DirectoryItemParser().Parse(line, Now());
        // The entry alone is passed on, so the row's expected columns are not handled here.
        listed_entry::CompareDos(e);
    }

    // Lines of forms not read here are not entries (they are told as unread).
    void notEntries_data()
    {
        // One column is enough, as the one expectation is that no entry comes back.
        QTest::addColumn<QString>("line");
        QTest::newRow("VMS file") << u"USERS.DIR;1  1/3  14-MAR-2011 10:12:00  [GROUP,ANNA]  (RWED,RWED,RWED,RE)"_s;
        QTest::newRow("VMS path") << u"DISK$USER:[ANNA]NOTES.TXT;2  5/8  14-MAR-2011 10:12:00  [ANNA]  (RWED,RWED,,)"_s;
        QTest::newRow("MVS data set")
            << u"WYOSPT 3420   2003/03/11  1   15  FB      80  3120  PS  ANNA.DATA.SET"_s;
        // A heading stands among the lines of such a listing, so it too must not turn into an
        // entry.
        QTest::newRow("MVS heading") << u"Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname"_s;
        // A type letter followed by a blank and rights in brackets is not the run of permission
        // letters of a Unix line, although size, date and name look alike.
        QTest::newRow("NetWare folder") << u"d [RWCEAFMS] anna                512 Mar 16 12:56 docs"_s;
        QTest::newRow("NetWare file") << u"- [RWCEAFMS] anna               2048 Mar 16  2011 file.txt"_s;
        QTest::newRow("machine listing") << u"type=file;size=123;modify=20110719064500; notes.txt"_s;
        // The facts may come in another order, so the line must be refused without relying on
        // "type=" in front.
        QTest::newRow("machine listing, type last") << u"modify=20110719064500;perm=adfr;size=9;type=file; a b"_s;
        // Link count, size and date are all in place; the first word alone rules the line out.
        QTest::newRow("nine columns, no permissions") << u"garbage 1 u g 5 Jan 1 2020 f"_s;
        // There is a day and a time but no month, so nothing marks where the size ends and the
        // name begins.
        QTest::newRow("no date") << u"-rw-r--r-- 1 o g 99 512 7 10:00 f"_s;
        // The date is complete but no name follows it, and an entry needs one.
        QTest::newRow("Unix line, nothing after the date") << u"-rw-r--r-- 1 u Domain Users 5 2011-07-19 06:45"_s;
        // After a 24-hour time there must be a size or <DIR>; the words of the name are neither.
        QTest::newRow("DOS, 24 hours, no size") << u"11-03-01  14:22  Shared Docs"_s;
        // The lone "a" is neither a size nor <DIR>, so it does not help the line to become an
        // entry.
        QTest::newRow("DOS, a letter for a size") << u"11-03-01  14:22  a b"_s;
        // Date, size and name are all there, but a word in the place of the time rules the line
        // out.
        QTest::newRow("DOS, time is a word") << u"11-03-01  later  5 x"_s;
    }

    void notEntries()
    {
        QFETCH(QString, line);
        // A refused line comes back as a null pointer, which is what the negation tests.
        QVERIFY(!FTP_DirectoryItemParser().Parse(line, Now()));
    }
};

} // namespace listing_shapes

using listing_shapes::TestFtpListingShapes;
TW_TEST_GUILESS_MAIN(TestFtpListingShapes)
#include "tst_ftp_listing_shapes.moc"
