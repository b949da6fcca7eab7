#pragma once

#include "engine/data/ftp_listing_date.h"
#include "engine/ftp_directory_item.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

// Turns one line of a "LIST -al" reply (without its line end) into a directory
// entry. A line that starts with a digit is read in the DOS form
// ("01-15-21  10:30AM  <DIR>  name"), every other line in the Unix form
// ("drwxr-xr-x 2 owner group 4096 Mar  5 14:07 name").
//
// A line that yields no name is not an entry and gives a null item: the
// "total N" line of ls-based servers, lines of too few fields, DOS lines that
// end before their name. Work on such an item would send commands with an
// empty name. So is a line of a form not read here (VMS, MVS, NetWare, machine
// listings): a Unix line starts with its permissions and has a date, a DOS line
// a date, a time, a size or <DIR>, and a name. "." and ".." are entries like
// any other; the caller drops them.
//
// A date that is not a real one (31 April, 24:00, a year outside the listed
// years) leaves the entry's date unknown, as does a month named in a language
// other than English.
//
// Dates are local wall-clock values. A Unix line that shows a time instead of a
// year is dated in the year that puts it at or before today; "now" is the clock's
// unless a fixed moment is given. A line that shows a year instead of a time is
// dated at midnight of its day.
//
// One parser serves the lines of one listing: it keeps what it has worked out
// about the dates it has read.
class FTP_DirectoryItemParser {
public:
    FTP_DirectoryItemPtr Parse(const QString& line) const;
    FTP_DirectoryItemPtr Parse(const QString& line, const QDateTime& now) const;
    FTP_DirectoryItemPtr Parse(QStringView line, const QDateTime& now) const;

private:
    FTP_DirectoryItemPtr Parse_Unix(QStringView line, const QDateTime& now) const;
    FTP_DirectoryItemPtr Parse_MSDOS(QStringView line, const QDateTime& now) const;

    mutable ftp_listing::ListedDates Dates;
    mutable struct {
        QDateTime now;
        int year = 0, month = 0, day = 0;
    } Today;

public:
    // A few texts that lines repeat (permissions, owners, groups): the entries
    // share one copy of each instead of a copy each, however they alternate.
    class SharedTexts {
    public:
        const QString& Of(QStringView text);

    private:
        static constexpr int kKept = 4;
        QString texts_[kKept];
        int next_ = 0;
        int last_ = 0;
    };
    struct RepeatedTexts {
        SharedTexts Permissions;
        SharedTexts Owner;
        SharedTexts Group;
    };

private:
    mutable RepeatedTexts Repeated;
};
