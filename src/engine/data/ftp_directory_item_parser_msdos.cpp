#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <algorithm>

namespace {

using ftp_listing::AllDigits;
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
    const qsizetype first = field.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : field.indexOf(u'-', first + 1);
    if (second < 0)
        return false;
    const QStringView a = field.first(first), b = field.sliced(first + 1, second - first - 1),
                      c = field.sliced(second + 1);
    if (!AllDigits(a) || !AllDigits(b) || !AllDigits(c))
        return false;
    if (a.size() == 4) {
        d = {ftp_listing::ReadNumber(a), ftp_listing::ReadNumber(b), ftp_listing::ReadNumber(c)};
        return true;
    }
    d = {FullYear(ftp_listing::ReadNumber(c)), ftp_listing::ReadNumber(a), ftp_listing::ReadNumber(b)};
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
    const qsizetype colon = field.indexOf(u':');
    if (colon <= 0)
        return false;
    QStringView minute = field.sliced(colon + 1);
    qsizetype digits = 0;
    while (digits < minute.size() && IsDigit(minute[digits]))
        ++digits;
    if (digits == 0 || !AllDigits(field.first(colon)))
        return false;
    if (digits < minute.size() && !ReadHalfDay(minute.sliced(digits), t.half))
        return false;
    // Far off the clock is as wrong as just past it, and leaves room for the 12 of PM.
    t.hour = std::clamp<qint64>(ftp_listing::ReadNumber(field.first(colon)), -1000, 1000);
    t.minute = ftp_listing::ReadNumber(minute.first(digits));
    return true;
}

bool IsSizeOrFolder(QStringView field)
{
    return !field.isEmpty() && (field.front() == u'<' || IsDigit(field.front()));
}

// Thousands separators of any locale: 1,234,567 and 1.234.567 and 1'234'567.
quint64 SizeWithoutSeparators(QStringView field)
{
    // A size field is short: it is gathered on the stack, a longer one in a text.
    constexpr qsizetype kShort = 64;
    if (field.size() > kShort) {
        QString digits = field.toString();
        digits.remove(u'.').remove(u',').remove(u'\'');
        return ftp_listing::ReadSize(digits);
    }
    char16_t digits[kShort];
    qsizetype count = 0;
    for (const QChar c : field) {
        if (c != u'.' && c != u',' && c != u'\'')
            digits[count++] = c.unicode();
    }
    return ftp_listing::ReadSize(QStringView(digits, count));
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
    if (time.half == HalfDay::None && ReadHalfDay(sizeOrFolder, time.half)) {
        sizeOrFolder = fields.Next();
        if (!IsSizeOrFolder(sizeOrFolder))
            return {};
    }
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
