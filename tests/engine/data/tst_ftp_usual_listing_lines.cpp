/*
 * Pins down the entry read from each of a long list of Unix and DOS lines. One table holds both
 * kinds: the data method fills it through Row, and the test parses each line with a fixed Now and
 * has the result compared with the row's columns. The rows cover the choice of a year for dates
 * without one, sizes up to and past 64 bits, the exact blanks of names, the splitting of links and
 * the 12-hour clock. A change in an expected value here is a change in how existing listings are
 * read.
 */
#include "engine/data/listed_entry_columns.h"

#include <QtTest>

#include "support/test_main.h"

using namespace Qt::Literals::StringLiterals;

// Lines of the usual Unix layout (nine columns) and DOS lines with AM or PM,
// each with what the reader has always made of it: a new reading of other
// layouts must leave every one of them as it is.
namespace usual_lines {

// The year given to dates without one depends on this moment, so it is fixed. Several rows are
// chosen to lie just before or after it, and moving it would change their expected years.
QDateTime Now()
{
    return QDateTime(QDate(2026, 12, 15), QTime(19, 30, 45));
}

// Gives whole minutes; a listed time with seconds is expected without them.
QDateTime At(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// The parameters stand in the order of the columns. Here linked is a parameter of its own, apart
// from link, because a link line may lack a target and still be a link.
void Row(const QString& line, const QString& name, const QString& link, qulonglong size, bool folder, bool linked,
         const QString& permissions, qlonglong links, const QString& owner, const QString& group, const QDateTime& date)
{
    // The listing line is also the name of the row, so a failure shows the text that was misread.
    // The temporary UTF-8 bytes live until the end of the whole statement.
    QTest::newRow(line.toUtf8().constData())
        << line << name << link << size << folder << linked << permissions << links << owner << group << date;
}


// Data method and test share a name, which is how Qt Test pairs them.
class TestFtpUsualListingLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readAsAlways_data()
    {
        // The columns must exist before the first row is added. DOS lines use them as well, with
        // the Unix-only ones left empty or 0.
        listed_entry::UnixColumns();

        // The time stands in place of a year, and 5 March is before Now, so the year is 2026. The
        // two blanks inside the name are kept, and the listed 4096 becomes 0 as this is a folder.
        Row(u"drwxr-xr-x    2 1000     1000         4096 Mar 05 14:07 My  Folder"_s, u"My  Folder"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 2ll, u"1000"_s, u"1000"_s, At(2026, 3, 5, 14, 7));
        // A year stands in place of the time, so the time of day is midnight.
        Row(u"-rw-r--r--   1 user     staff        1234 Jan 15  2019 notes.txt"_s, u"notes.txt"_s, QString(), 1234ull, false, false, u"rw-r--r--"_s, 1ll, u"user"_s, u"staff"_s, At(2019, 1, 15, 0, 0));
        Row(u"lrwxrwxrwx   1 user     staff          11 Jan 15 12:00 www -> public_html"_s, u"www"_s, u"public_html"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"user"_s, u"staff"_s, At(2026, 1, 15, 12, 0));
        // A second arrow ends the target: the name is "a", the target is "b", and "c" is in
        // neither.
        Row(u"lrwxrwxrwx 1 u g 3 Jan 1 2020 a -> b -> c"_s, u"a"_s, u"b"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        // The leading l makes it a link even without an arrow; the target is then empty.
        Row(u"lrwxrwxrwx 1 u g 3 Jan 1 2020 lonely"_s, u"lonely"_s, QString(), 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        // The same arrow in a plain file is part of its name.
        Row(u"-rw-r--r-- 1 u g 5 Jan 1 2020 a -> b"_s, u"a -> b"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        Row(u"-rw-r--r--    1 1000     1000            6 Dec 01 09:00 Grüße an 日本.txt"_s, u"Grüße an 日本.txt"_s, QString(), 6ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 12, 1, 9, 0));
        // The entry for the folder itself is returned like the others; the parser does not drop
        // it.
        Row(u"drwxr-xr-x    4 999      995          4096 Dec 15 18:10 ."_s, u"."_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 4ll, u"999"_s, u"995"_s, At(2026, 12, 15, 18, 10));
        // The parent folder's entry comes back too, so a caller that does not want it has to leave
        // it out.
        Row(u"drwxr-xr-x    3 0        0            4096 Nov 02  2024 .."_s, u".."_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 3ll, u"0"_s, u"0"_s, At(2024, 11, 2, 0, 0));
        Row(u"-rw-------    1 1000     1000           42 Dec 14 08:00 .env"_s, u".env"_s, QString(), 42ull, false, false, u"rw-------"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 12, 14, 8, 0));
        // One blank ends the date, and the second is the first character of the name.
        Row(u"-rw-r--r-- 1 u g 5 Jan 1 2020  lead"_s, u" lead"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        // Blanks at the end of the line belong to the name and must not be trimmed.
        Row(u"-rw-r--r-- 1 u g 5 Jan 1 2020 trail  "_s, u"trail  "_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        // A capital D also marks a folder. The permissions are given without the type letter.
        Row(u"Drwxr-xr-x 2 u g 4096 Mar 5 2020 upper"_s, u"upper"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 2ll, u"u"_s, u"g"_s, At(2020, 3, 5, 0, 0));
        // Month names are matched without regard to case.
        Row(u"-rw-r--r-- 1 u g 1 MAR 5 2020 m"_s, u"m"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 3, 5, 0, 0));
        // The number does not fit in 64 bits and is held at the largest unsigned value, where a
        // wrap-around would give some small wrong size.
        Row(u"-rw-r--r-- 1 u g 99999999999999999999999 Jan 1 2020 big"_s, u"big"_s, QString(), 18446744073709551615ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        Row(u"-rw-r--r-- 1 u g 5 Jan 1 2020 tab\there"_s, u"tab\there"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"u"_s, u"g"_s, At(2020, 1, 1, 0, 0));
        // This is hours after Now but on the same day, so it still counts as 2026. A server's
        // clock or zone may well be ahead.
        Row(u"-rw-r--r--    1 1000     1000   1 Dec 15 23:59 f"_s, u"f"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 12, 15, 23, 59));
        // Two minutes later than the row above it is the next day, and the year drops to 2025.
        Row(u"-rw-r--r--    1 1000     1000   1 Dec 16 00:01 f"_s, u"f"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2025, 12, 16, 0, 1));
        Row(u"-rw-r--r--    1 1000     1000   1 Jan 01 00:00 f"_s, u"f"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 1, 1, 0, 0));
        // 2026 has no 29 February, so the date is invalid; no earlier leap year is looked for.
        Row(u"-rw-r--r--    1 1000     1000   1 Feb 29 10:00 f"_s, u"f"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, QDateTime());
        // A year that is listed is taken as it stands, so 16 December needs no comparison with
        // Now.
        Row(u"-rw-r--r--    1 1000     1000   1 Dec 16  2019 f"_s, u"f"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2019, 12, 16, 0, 0));
        Row(u"-rw-r--r--    1 0        0               0 Jan 31 23:59 empty"_s, u"empty"_s, QString(), 0ull, false, false, u"rw-r--r--"_s, 1ll, u"0"_s, u"0"_s, At(2026, 1, 31, 23, 59));
        // The largest value that fits in 64 bits is read exactly, the same number that a larger
        // one is held at.
        Row(u"-rw-r--r--    1 0        0        18446744073709551615 Feb 28  2023 largest"_s, u"largest"_s, QString(), 18446744073709551615ull, false, false, u"rw-r--r--"_s, 1ll, u"0"_s, u"0"_s, At(2023, 2, 28, 0, 0));
        // This is one more than a signed 64-bit number can hold, so the size must stay unsigned on
        // its whole way.
        Row(u"-rw-r--r--    1 root     root     9223372036854775808 Apr 30 00:00 over signed"_s, u"over signed"_s, QString(), 9223372036854775808ull, false, false, u"rw-r--r--"_s, 1ll, u"root"_s, u"root"_s, At(2026, 4, 30, 0, 0));
        // The t in the last place is kept as listed and does not disturb the reading of the link
        // count.
        Row(u"drwxrwxrwt   12 root     root         4096 May  9 01:02 tmp"_s, u"tmp"_s, QString(), 0ull, true, false, u"rwxrwxrwt"_s, 12ll, u"root"_s, u"root"_s, At(2026, 5, 9, 1, 2));
        Row(u"drwxr-sr-x    3 www-data www-data     4096 Jun 10  2015 shared group"_s, u"shared group"_s, QString(), 0ull, true, false, u"rwxr-sr-x"_s, 3ll, u"www-data"_s, u"www-data"_s, At(2015, 6, 10, 0, 0));
        Row(u"-rwsr-xr-x    1 root     root        54256 Jul 11 03:04 passwd"_s, u"passwd"_s, QString(), 54256ull, false, false, u"rwsr-xr-x"_s, 1ll, u"root"_s, u"root"_s, At(2026, 7, 11, 3, 4));
        // Capital S and T are permission letters too, and they keep their case.
        Row(u"-rwSr-Sr-T    1 root     root            7 Aug 12  1999 odd bits"_s, u"odd bits"_s, QString(), 7ull, false, false, u"rwSr-Sr-T"_s, 1ll, u"root"_s, u"root"_s, At(1999, 8, 12, 0, 0));
        // The plus is a tenth character after the nine letters and stays in the permissions.
        Row(u"-rw-r--r--+   1 anna     staff         100 Sep 13 04:05 with acl"_s, u"with acl"_s, QString(), 100ull, false, false, u"rw-r--r--+"_s, 1ll, u"anna"_s, u"staff"_s, At(2026, 9, 13, 4, 5));
        // An @ in that place is kept in the same way.
        Row(u"-rw-r--r--@   1 anna     staff         200 Oct 14 05:06 with xattr"_s, u"with xattr"_s, QString(), 200ull, false, false, u"rw-r--r--@"_s, 1ll, u"anna"_s, u"staff"_s, At(2026, 10, 14, 5, 6));
        // So is a dot, which must not be taken for part of another column.
        Row(u"-rw-r--r--.   1 anna     staff         300 Nov 15 06:07 selinux"_s, u"selinux"_s, QString(), 300ull, false, false, u"rw-r--r--."_s, 1ll, u"anna"_s, u"staff"_s, At(2026, 11, 15, 6, 7));
        // The first dash is the type and the other nine are the permissions, so ten dashes give
        // nine.
        Row(u"----------    1 1000     1000            8 Dec  1 07:08 no rights"_s, u"no rights"_s, QString(), 8ull, false, false, u"---------"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 12, 1, 7, 8));
        // The type p is neither folder nor link, and both flags stay false.
        Row(u"prw-r--r--    1 1000     1000            0 Jan  2 08:09 fifo"_s, u"fifo"_s, QString(), 0ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 1, 2, 8, 9));
        Row(u"srwxrwxrwx    1 1000     1000            0 Feb  3 09:10 socket"_s, u"socket"_s, QString(), 0ull, false, false, u"rwxrwxrwx"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 2, 3, 9, 10));
        // A dot or an underscore in owner and group does not end the column.
        Row(u"-rw-r--r--    1 user.name ftp_users   1024 mar  4 10:11 lower month"_s, u"lower month"_s, QString(), 1024ull, false, false, u"rw-r--r--"_s, 1ll, u"user.name"_s, u"ftp_users"_s, At(2026, 3, 4, 10, 11));
        Row(u"-rw-r--r--    1 ütf      grüppe      2048 aPr  5 11:12 mixed case month"_s, u"mixed case month"_s, QString(), 2048ull, false, false, u"rw-r--r--"_s, 1ll, u"ütf"_s, u"grüppe"_s, At(2026, 4, 5, 11, 12));
        // The first year ends the date; the second number already belongs to the name.
        Row(u"-rw-r--r--    1 1000     1000         4096 May  6  2001 2020 report.pdf"_s, u"2020 report.pdf"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2001, 5, 6, 0, 0));
        // The name looks like a date itself. The reader must stop at the first complete date and
        // not go on to the last.
        Row(u"-rw-r--r--    1 1000     1000         4096 Jun  7 12:13 Jan 1 2020 looks like a date"_s, u"Jan 1 2020 looks like a date"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 6, 7, 12, 13));
        // Permission letters count at the start of the line; here they are part of the name.
        Row(u"-rw-r--r--    1 1000     1000         4096 Jul  8 13:14 -rw-r--r-- dashes"_s, u"-rw-r--r-- dashes"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 7, 8, 13, 14));
        // The name is nothing but an arrow, which a plain file may have.
        Row(u"-rw-r--r--    1 1000     1000         4096 Aug  9 14:15 ->"_s, u"->"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 8, 9, 14, 15));
        Row(u"-rw-r--r--    1 1000     1000         4096 Sep 10 15:16 a->b"_s, u"a->b"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 9, 10, 15, 16));
        // A single dash is a name like others, not a sign of an absent one.
        Row(u"-rw-r--r--    1 1000     1000         4096 Oct 11 16:17 -"_s, u"-"_s, QString(), 4096ull, false, false, u"rw-r--r--"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 10, 11, 16, 17));
        Row(u"lrwxrwxrwx    1 0        0               7 Nov 12 17:18 bin -> usr/bin"_s, u"bin"_s, u"usr/bin"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"0"_s, u"0"_s, At(2026, 11, 12, 17, 18));
        // Both sides of the arrow keep their blanks: the name is "lib link" and the target ends in
        // "x86 64".
        Row(u"lrwxrwxrwx    1 0        0              33 Dec 13 18:19 lib link -> /usr/lib/x86 64"_s, u"lib link"_s, u"/usr/lib/x86 64"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"0"_s, u"0"_s, At(2026, 12, 13, 18, 19));
        // The split is at an arrow with one blank on each side. The further blank before it stays
        // at the end of the name, and the one after it at the start of the target.
        Row(u"lrwxrwxrwx    1 0        0              33 Jan 14  2018 spaced  ->  target"_s, u"spaced "_s, u" target"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"0"_s, u"0"_s, At(2018, 1, 14, 0, 0));
        // Without blanks around it the arrow does not split, so the whole text is the name and the
        // target is empty.
        Row(u"lrwxrwxrwx    1 0        0              33 Jan 14  2018 arrowless-link->x"_s, u"arrowless-link->x"_s, QString(), 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"0"_s, u"0"_s, At(2018, 1, 14, 0, 0));
        // A tab at the end is kept just as blanks are.
        Row(u"-rw-r--r--    1 ftp      ftp            12 Feb 15 19:20 trailing tab\t"_s, u"trailing tab\t"_s, QString(), 12ull, false, false, u"rw-r--r--"_s, 1ll, u"ftp"_s, u"ftp"_s, At(2026, 2, 15, 19, 20));
        Row(u"-rw-r--r--    1 ftp      ftp            12 Mar 16 20:21 日本語のファイル.txt"_s, u"日本語のファイル.txt"_s, QString(), 12ull, false, false, u"rw-r--r--"_s, 1ll, u"ftp"_s, u"ftp"_s, At(2026, 3, 16, 20, 21));
        Row(u"-rw-r--r--    1 ftp      ftp            12 Apr 17 21:22 Ελληνικά"_s, u"Ελληνικά"_s, QString(), 12ull, false, false, u"rw-r--r--"_s, 1ll, u"ftp"_s, u"ftp"_s, At(2026, 4, 17, 21, 22));
        // The emoji takes two UTF-16 units in a QString, and both must come through.
        Row(u"-rw-r--r--    1 ftp      ftp            12 May 18 22:23 emoji 😀 name"_s, u"emoji 😀 name"_s, QString(), 12ull, false, false, u"rw-r--r--"_s, 1ll, u"ftp"_s, u"ftp"_s, At(2026, 5, 18, 22, 23));
        Row(u"drwxr-xr-x    2 ftp      ftp          4096 Jun 19 23:24 folder.with.dots"_s, u"folder.with.dots"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 2ll, u"ftp"_s, u"ftp"_s, At(2026, 6, 19, 23, 24));
        Row(u"drwxr-xr-x  123 ftp      ftp          4096 Jul 20 00:25 many links"_s, u"many links"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 123ll, u"ftp"_s, u"ftp"_s, At(2026, 7, 20, 0, 25));
        // The link count fills its column so that a single blank is left before it.
        Row(u"drwxr-xr-x 4567 ftp      ftp          4096 Aug 21 01:26 more links"_s, u"more links"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 4567ll, u"ftp"_s, u"ftp"_s, At(2026, 8, 21, 1, 26));
        Row(u"-rw-r--r-- 1 owner group 123456789 Sep 22 2010 single blanks"_s, u"single blanks"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2010, 9, 22, 0, 0));
        // Two blanks before the year are padding inside the date, unlike blanks after it, which go
        // to the name.
        Row(u"-rw-r--r--   1 owner    group    123456789 Oct 23  2011 two blanks before year"_s, u"two blanks before year"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2011, 10, 23, 0, 0));
        // Four blanks follow the time: one separates, and three are left in front of the name.
        Row(u"-rw-r--r--   1 owner    group    123456789 Nov 24 02:27    three leading blanks"_s, u"   three leading blanks"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 11, 24, 2, 27));
        // 25 December is ten days after Now, so it is that of 2025.
        Row(u"-rw-r--r--   1 owner    group    123456789 Dec 25 03:28 #hash"_s, u"#hash"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2025, 12, 25, 3, 28));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jan 26 04:29 name with  two  gaps"_s, u"name with  two  gaps"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 1, 26, 4, 29));
        Row(u"-rw-r--r--   1 owner    group    123456789 Feb 27 05:30 [brackets] (parens) {braces}"_s, u"[brackets] (parens) {braces}"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 2, 27, 5, 30));
        Row(u"-rw-r--r--   1 owner    group    123456789 Mar 28 06:31 quote's \"double\""_s, u"quote's \"double\""_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 3, 28, 6, 31));
        Row(u"-rw-r--r--   1 owner    group    123456789 Apr 29 07:32 back\\slash"_s, u"back\\slash"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 4, 29, 7, 32));
        Row(u"-rw-r--r--   1 owner    group    123456789 May 30 08:33 semi;colon:colon"_s, u"semi;colon:colon"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 5, 30, 8, 33));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 30 09:34 %percent&amp"_s, u"%percent&amp"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 30, 9, 34));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jul 31 10:35 end."_s, u"end."_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 7, 31, 10, 35));
        // A date in the year of the Unix epoch is a date like others, not a sign of an unknown
        // one.
        Row(u"-rw-r--r--   1 owner    group    123456789 Aug 31  1970 epoch year"_s, u"epoch year"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(1970, 8, 31, 0, 0));
        // A listed year may lie after Now; it is not moved back as a date without a year would be.
        Row(u"-rw-r--r--   1 owner    group    123456789 Sep 30  2037 far year"_s, u"far year"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2037, 9, 30, 0, 0));
        Row(u"-rw-r--r--   1 owner    group    123456789 Oct  1  1995 nineties"_s, u"nineties"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(1995, 10, 1, 0, 0));
        Row(u"-rw-r--r--   1 owner    group    123456789 Nov 30 00:00 midnight"_s, u"midnight"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 11, 30, 0, 0));
        // The last minute of the year is later than Now as well, so it belongs to 2025.
        Row(u"-rw-r--r--   1 owner    group    123456789 Dec 31 23:59 last minute"_s, u"last minute"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2025, 12, 31, 23, 59));
        // 2024 is a leap year and the day exists, in contrast to the next row.
        Row(u"-rw-r--r--   1 owner    group    123456789 Feb 29  2024 leap day"_s, u"leap day"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2024, 2, 29, 0, 0));
        // An impossible day gives an invalid date and is not moved to 1 March; name, size and the
        // rest are still read.
        Row(u"-rw-r--r--   1 owner    group    123456789 Feb 29  2023 no leap day"_s, u"no leap day"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, QDateTime());
        Row(u"-rw-r--r--   1 owner    group    123456789 Apr 31  2023 no such day"_s, u"no such day"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, QDateTime());
        // The hour may have one digit: 7:05 is the same as 07:05.
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 7:05 one-digit hour"_s, u"one-digit hour"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 7, 5));
        // The seconds are read past and dropped, so the result is 07:05:00 and the name does not
        // begin with ":09".
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 07:05:09 seconds"_s, u"seconds"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 7, 5));
        // Now is 19:30:45, so 19:31 lies 15 seconds ahead and still falls in 2026.
        Row(u"-rw-r--r-- 1 1001 1001 5 Dec 15 19:31 a minute ahead of now"_s, u"a minute ahead of now"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"1001"_s, u"1001"_s, At(2026, 12, 15, 19, 31));
        Row(u"-rw-r--r-- 1 1001 1001 5 Dec 14 23:59 yesterday"_s, u"yesterday"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"1001"_s, u"1001"_s, At(2026, 12, 14, 23, 59));
        Row(u"-rw-r--r-- 1 1001 1001 5 Jan  1  2000 y2k"_s, u"y2k"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"1001"_s, u"1001"_s, At(2000, 1, 1, 0, 0));
        // The first minute of Now's year is the earliest that is taken as 2026 without a listed
        // year.
        Row(u"-rw-r--r-- 1 1001 1001 5 Jan  1 00:00 new year"_s, u"new year"_s, QString(), 5ull, false, false, u"rw-r--r--"_s, 1ll, u"1001"_s, u"1001"_s, At(2026, 1, 1, 0, 0));
        // In this row and the next two the columns grow by a character or so, which shows that
        // they are told apart by blanks and not by position.
        Row(u"-rw-r--r-- 1 a b 0 Jan 1 2020 x"_s, u"x"_s, QString(), 0ull, false, false, u"rw-r--r--"_s, 1ll, u"a"_s, u"b"_s, At(2020, 1, 1, 0, 0));
        Row(u"-rw-r--r-- 10 a b 10 Feb 2 2021 xy"_s, u"xy"_s, QString(), 10ull, false, false, u"rw-r--r--"_s, 10ll, u"a"_s, u"b"_s, At(2021, 2, 2, 0, 0));
        Row(u"-rw-r--r-- 100 aa bb 100 Mar 3 2022 xyz"_s, u"xyz"_s, QString(), 100ull, false, false, u"rw-r--r--"_s, 100ll, u"aa"_s, u"bb"_s, At(2022, 3, 3, 0, 0));
        Row(u"-rw-r--r-- 1 verylongownername verylonggroupname 1 Apr 4 2004 long names"_s, u"long names"_s, QString(), 1ull, false, false, u"rw-r--r--"_s, 1ll, u"verylongownername"_s, u"verylonggroupname"_s, At(2004, 4, 4, 0, 0));
        Row(u"dr-x------ 2 1000 1000 4096 May 5 05:05 read only folder"_s, u"read only folder"_s, QString(), 0ull, true, false, u"r-x------"_s, 2ll, u"1000"_s, u"1000"_s, At(2026, 5, 5, 5, 5));
        Row(u"dr-xr-xr-x 2 1000 1000 0 Jun 6 06:06 zero size folder"_s, u"zero size folder"_s, QString(), 0ull, true, false, u"r-xr-xr-x"_s, 2ll, u"1000"_s, u"1000"_s, At(2026, 6, 6, 6, 6));
        // The listed 999 is dropped for a folder, whatever the server meant by it.
        Row(u"drwxr-xr-x 2 1000 1000 999 Jul 7 07:07 folder size zeroed"_s, u"folder size zeroed"_s, QString(), 0ull, true, false, u"rwxr-xr-x"_s, 2ll, u"1000"_s, u"1000"_s, At(2026, 7, 7, 7, 7));
        // The size of a link is set to 0 in the same way.
        Row(u"lrwxrwxrwx 1 1000 1000 999 Aug 8 08:08 link size zeroed -> x"_s, u"link size zeroed"_s, u"x"_s, 0ull, false, true, u"rwxrwxrwx"_s, 1ll, u"1000"_s, u"1000"_s, At(2026, 8, 8, 8, 8));
        // A single number before the date is read as a size even for a device file; a pair of
        // device numbers would give 0.
        Row(u"crw-rw---- 1 root tty 5 Sep 9 09:09 device with one number"_s, u"device with one number"_s, QString(), 5ull, false, false, u"rw-rw----"_s, 1ll, u"root"_s, u"tty"_s, At(2026, 9, 9, 9, 9));
        Row(u"brw-rw---- 1 root disk 0 Oct 10 10:10 block device"_s, u"block device"_s, QString(), 0ull, false, false, u"rw-rw----"_s, 1ll, u"root"_s, u"disk"_s, At(2026, 10, 10, 10, 10));
        // In this row and the next three the name repeats parts of the date before it, and must be
        // left alone.
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 12:34 Jun"_s, u"Jun"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 12, 34));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 12:34 12:34"_s, u"12:34"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 12, 34));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 12:34 2020"_s, u"2020"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 12, 34));
        Row(u"-rw-r--r--   1 owner    group    123456789 Jun 15 12:34 Jun 15 12:34"_s, u"Jun 15 12:34"_s, QString(), 123456789ull, false, false, u"rw-r--r--"_s, 1ll, u"owner"_s, u"group"_s, At(2026, 6, 15, 12, 34));
        // DOS lines have no permissions, links, owner or group, so those columns are empty or 0.
        // The date is month, day, year.
        Row(u"01-15-21  10:30AM       <DIR>          Sub Folder"_s, u"Sub Folder"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 10, 30));
        // 12 AM is hour 0, so 12:05AM is 0:05. The commas in the size are passed over.
        Row(u"01-15-21  12:05AM            1,234,567 report.txt"_s, u"report.txt"_s, QString(), 1234567ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 0, 5));
        // 12 PM stays hour 12; adding 12 to it would give 24.
        Row(u"01-15-21  12:05PM            1,234,567 report.txt"_s, u"report.txt"_s, QString(), 1234567ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 12, 5));
        // From 1 PM on 12 is added: 1:05 becomes 13:05.
        Row(u"01-15-21  01:05PM            1,234,567 report.txt"_s, u"report.txt"_s, QString(), 1234567ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 13, 5));
        // The mark may stand after a blank and in lower case.
        Row(u"01-15-21  10:30 pm   77 late.log"_s, u"late.log"_s, QString(), 77ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 22, 30));
        // Dots group the digits of a size as commas do, so this is not a fraction.
        Row(u"03-02-22  09:00AM  1.234.567 a.bin"_s, u"a.bin"_s, QString(), 1234567ull, false, false, QString(), 0ll, QString(), QString(), At(2022, 3, 2, 9, 0));
        // Apostrophes are accepted as separators too.
        Row(u"03-02-22  09:00AM  1'234'567 a.bin"_s, u"a.bin"_s, QString(), 1234567ull, false, false, QString(), 0ll, QString(), QString(), At(2022, 3, 2, 9, 0));
        // Two-digit years up to 49 belong to the 2000s.
        Row(u"06-30-49  09:00AM  1 y"_s, u"y"_s, QString(), 1ull, false, false, QString(), 0ll, QString(), QString(), At(2049, 6, 30, 9, 0));
        // From 50 on they belong to the 1900s, so one step further in the year gives 1950.
        Row(u"06-30-50  09:00AM  1 y"_s, u"y"_s, QString(), 1ull, false, false, QString(), 0ll, QString(), QString(), At(1950, 6, 30, 9, 0));
        Row(u"06-30-2021  09:00AM  1 y"_s, u"y"_s, QString(), 1ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 6, 30, 9, 0));
        Row(u"01-15-21  10:30AM  5 x"_s, u"x"_s, QString(), 5ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 10, 30));
        Row(u"01-15-21  10:30AM  5 Grüße 日本  "_s, u"Grüße 日本  "_s, QString(), 5ull, false, false, QString(), 0ll, QString(), QString(), At(2021, 1, 15, 10, 30));
        // Hour 13 does not go with PM. The date is invalid, but size and name are still read.
        Row(u"01-15-21  13:05PM  5 x"_s, u"x"_s, QString(), 5ull, false, false, QString(), 0ll, QString(), QString(), QDateTime());
        // 99 becomes 1999; the next row is one minute later, with 00 as 2000 and 12:00AM as hour
        // 0.
        Row(u"12-31-99  11:59PM       <DIR>          last of the century"_s, u"last of the century"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(1999, 12, 31, 23, 59));
        Row(u"01-01-00  12:00AM       <DIR>          first of the next"_s, u"first of the next"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(2000, 1, 1, 0, 0));
        Row(u"02-29-24  06:07AM                    0 leap.txt"_s, u"leap.txt"_s, QString(), 0ull, false, false, QString(), 0ll, QString(), QString(), At(2024, 2, 29, 6, 7));
        // 2023 has no such day, so the entry is kept without a date, as with the Unix lines.
        Row(u"02-29-23  06:07AM                    0 not leap.txt"_s, u"not leap.txt"_s, QString(), 0ull, false, false, QString(), 0ll, QString(), QString(), QDateTime());
        Row(u"10-10-10  10:10AM                 1010 ten ten"_s, u"ten ten"_s, QString(), 1010ull, false, false, QString(), 0ll, QString(), QString(), At(2010, 10, 10, 10, 10));
        Row(u"07-04-76  04:04PM       <DIR>          Bicentennial Folder"_s, u"Bicentennial Folder"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(1976, 7, 4, 16, 4));
        Row(u"05-05-05  05:05PM                   55 name with  double  blanks"_s, u"name with  double  blanks"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 17, 5));
        // The capital A belongs to the name: the mark has been read with the time, ahead of the
        // size.
        Row(u"05-05-05  05:05AM                   55 Apple and Pear.txt"_s, u"Apple and Pear.txt"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 5, 5));
        Row(u"05-05-05  05:05PM                   55 pm.txt"_s, u"pm.txt"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 17, 5));
        Row(u"05-05-05  05:05AM                   55 am"_s, u"am"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 5, 5));
        Row(u"05-05-05  05:05PM                   55 Ünïcödé ñame.txt"_s, u"Ünïcödé ñame.txt"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 17, 5));
        Row(u"05-05-05  05:05PM                   55 -> arrow.txt"_s, u"-> arrow.txt"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 17, 5));
        // A second date and time after the size are part of the name.
        Row(u"05-05-05  05:05PM                   55 01-01-01 12:00AM name"_s, u"01-01-01 12:00AM name"_s, QString(), 55ull, false, false, QString(), 0ll, QString(), QString(), At(2005, 5, 5, 17, 5));
        Row(u"11-11-2011  11:11AM      <DIR>         four digit folder"_s, u"four digit folder"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(2011, 11, 11, 11, 11));
        // The size is beyond 32 bits, and each of its separators has to be left out.
        Row(u"11-11-2011  11:11PM      999,999,999,999 big one"_s, u"big one"_s, QString(), 999999999999ull, false, false, QString(), 0ll, QString(), QString(), At(2011, 11, 11, 23, 11));
        // DOS sizes reach the same largest unsigned 64-bit value as Unix ones.
        Row(u"11-11-2011  11:11PM      18446744073709551615 largest"_s, u"largest"_s, QString(), 18446744073709551615ull, false, false, QString(), 0ll, QString(), QString(), At(2011, 11, 11, 23, 11));
        Row(u"08-15-19  08:15am       <DIR>          lower am"_s, u"lower am"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 8, 15));
        Row(u"08-15-19  08:15pm                  815 lower pm"_s, u"lower pm"_s, QString(), 815ull, false, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 20, 15));
        Row(u"08-15-19  08:15 AM                 815 blank before AM"_s, u"blank before AM"_s, QString(), 815ull, false, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 8, 15));
        // A alone means AM, and P in the next row means PM.
        Row(u"08-15-19  08:15A                   815 just A"_s, u"just A"_s, QString(), 815ull, false, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 8, 15));
        Row(u"08-15-19  08:15P                   815 just P"_s, u"just P"_s, QString(), 815ull, false, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 20, 15));
        // Hour 0 is accepted with AM although a 12-hour clock would write 12:15AM; both give 0:15.
        Row(u"08-15-19  00:15AM                  815 zero hour"_s, u"zero hour"_s, QString(), 815ull, false, false, QString(), 0ll, QString(), QString(), At(2019, 8, 15, 0, 15));
        Row(u"09-09-09  09:09AM  <DIR>  tight"_s, u"tight"_s, QString(), 0ull, true, false, QString(), 0ll, QString(), QString(), At(2009, 9, 9, 9, 9));
        Row(u"09-09-09  09:09AM  12 tight file"_s, u"tight file"_s, QString(), 12ull, false, false, QString(), 0ll, QString(), QString(), At(2009, 9, 9, 9, 9));
        // Blanks at the end stay in DOS names too.
        Row(u"09-09-09  09:09AM  12 trailing  "_s, u"trailing  "_s, QString(), 12ull, false, false, QString(), 0ll, QString(), QString(), At(2009, 9, 9, 9, 9));
        Row(u"09-09-09  09:09AM  12 tab\tname"_s, u"tab\tname"_s, QString(), 12ull, false, false, QString(), 0ll, QString(), QString(), At(2009, 9, 9, 9, 9));
    }

    // Runs once for each row, with a new parser each time, so no row depends on those before it.
    void readAsAlways()
    {
        QFETCH(QString, line);
        const FTP_DirectoryItemPtr e = FTP_DirectoryItemParser().Parse(line, Now());
        // The Unix comparison serves the DOS rows too, so it also checks that their permissions,
        // owner and group stay empty.
        listed_entry::CompareUnix(e);
    }
};

} // namespace usual_lines

using usual_lines::TestFtpUsualListingLines;
TW_TEST_GUILESS_MAIN(TestFtpUsualListingLines)
#include "tst_ftp_usual_listing_lines.moc"
