#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <algorithm>
#include <limits>

namespace {

using ftp_listing::IsDigit;

// Only A, P and M and their lower-case letters fold to a, p and m this way.
char16_t FoldedLetter(QChar c)
{
    return char16_t(c.unicode() | 0x20);
}

// Walks the line's fields, separated by runs of blanks.
class DosFields {
public:
    explicit DosFields(QStringView line) : line_(line) {}

    // The next field, empty at the end of the line.
    QStringView Next()
    {
        while (pos_ < line_.size() && line_[pos_] == u' ')
            ++pos_;
        const qsizetype start = pos_;
        while (pos_ < line_.size() && line_[pos_] != u' ')
            ++pos_;
        return line_.sliced(start, pos_ - start);
    }
    // The rest of the line from its next field on.
    QStringView Rest()
    {
        while (pos_ < line_.size() && line_[pos_] == u' ')
            ++pos_;
        return line_.sliced(pos_);
    }

private:
    QStringView line_;
    qsizetype pos_ = 0;
};

qint64 FullYear(qint64 year)
{
    if (year < 50)
        return year + 2000;
    if (year < 1000)
        return year + 1900;
    return year;
}

struct DosDate {
    qint64 year = 0, month = 0, day = 0;
};

// month-day-year (two or four digits of year) or year-month-day.
bool ReadDate(QStringView field, DosDate& d)
{
    qint64 parts[3] = {};
    bool yearFirst = false;
    qsizetype start = 0;
    for (int part = 0; part < 3; ++part) {
        qsizetype end = start;
        while (end < field.size() && field[end] != u'-')
            ++end;
        // Two parts end at a dash, the last at the end of the field.
        if ((part < 2) == (end == field.size()) || !ftp_listing::ReadDigits(field.sliced(start, end - start), parts[part]))
            return false;
        yearFirst = yearFirst || (part == 0 && end - start == 4);
        start = end + 1;
    }
    if (yearFirst)
        d = {parts[0], parts[1], parts[2]};
    else
        d = {FullYear(parts[2]), parts[0], parts[1]};
    return true;
}

enum class HalfDay { None, Am, Pm };

// "AM", "PM", "A" or "P" in either case; anything else is none.
bool ReadHalfDay(QStringView text, HalfDay& half)
{
    if (text.isEmpty() || text.size() > 2 || (text.size() == 2 && FoldedLetter(text[1]) != u'm'))
        return false;
    const char16_t letter = FoldedLetter(text[0]);
    if (letter != u'a' && letter != u'p')
        return false;
    half = letter == u'a' ? HalfDay::Am : HalfDay::Pm;
    return true;
}

struct DosTime {
    qint64 hour = 0, minute = 0;
    HalfDay half = HalfDay::None;
};

// hh:mm, on a 24-hour clock or followed at once by its half of the day.
bool ReadTime(QStringView field, DosTime& t)
{
    qsizetype colon = 0;
    while (colon < field.size() && field[colon] != u':')
        ++colon;
    if (colon == 0 || colon == field.size())
        return false;
    qsizetype digits = colon + 1;
    while (digits < field.size() && IsDigit(field[digits]))
        ++digits;
    qint64 hour = 0, minute = 0;
    if (!ftp_listing::ReadDigits(field.sliced(colon + 1, digits - colon - 1), minute))
        return false;
    if (digits < field.size() && !ReadHalfDay(field.sliced(digits), t.half))
        return false;
    // Far off the clock is as wrong as just past it, and leaves room for the 12 of PM.
    if (!ftp_listing::ReadDigits(field.first(colon), hour))
        return false;
    t.hour = std::min<qint64>(hour, 1000);
    t.minute = minute;
    return true;
}

bool IsSizeOrFolder(QStringView field)
{
    return !field.isEmpty() && (field.front() == u'<' || IsDigit(field.front()));
}

// Thousands separators of any locale: 1,234,567 and 1.234.567 and 1'234'567.
// The digits up to anything else, held at the largest size.
quint64 SizeWithoutSeparators(QStringView field)
{
    constexpr quint64 limit = std::numeric_limits<quint64>::max();
    // Below this no digit can carry the size past the limit.
    constexpr quint64 safe = limit / 10 - 1;
    quint64 size = 0;
    for (const QChar c : field) {
        if (c == u'.' || c == u',' || c == u'\'')
            continue;
        if (!IsDigit(c))
            break;
        const quint64 digit = c.unicode() - u'0';
        size = size > safe && size > (limit - digit) / 10 ? limit : size * 10 + digit;
    }
    return size;
}

} // namespace

// The date (month-day-year or year-month-day), the time (24-hour, or with AM
// or PM, at once or after a blank), then <DIR> or a size, then the name. A
// line of another shape is not read.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse_MSDOS(QStringView line, const QDateTime& now) const
{
    DosFields fields(line);
    DosDate date;
    DosTime time;
    if (!ReadDate(fields.Next(), date) || !ReadTime(fields.Next(), time))
        return {};
    QStringView sizeOrFolder = fields.Next();
    // The half of the day may stand apart: only before a size or folder mark is it one.
    if (time.half == HalfDay::None && ReadHalfDay(sizeOrFolder, time.half))
        sizeOrFolder = fields.Next();
    if (!IsSizeOrFolder(sizeOrFolder))
        return {};
    const QStringView name = fields.Rest();
    if (name.isEmpty())
        return {};

    if (time.half != HalfDay::None && time.hour == 12)
        time.hour = 0;
    if (time.half == HalfDay::Pm)
        time.hour += 12;

    auto item = FTP_DirectoryItemPtr::create(now);
    if (ftp_listing::IsListedYear(date.year))
        item->ModificationDate = Dates.At(date.year, date.month, date.day, time.hour, time.minute);
    else
        item->ModificationDate = QDateTime();
    if (sizeOrFolder.front() == u'<')
        item->Folder = true;
    else
        item->Size = SizeWithoutSeparators(sizeOrFolder);
    item->Name = name.toString();
    return item;
}
