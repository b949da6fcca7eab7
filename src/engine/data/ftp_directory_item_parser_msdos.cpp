#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <algorithm>

namespace {

// One cursor walks the line. A step that would reach the last character ends the
// parse: a line that runs out before its name is not an entry.
class DosCursor {
public:
    explicit DosCursor(QStringView line) : line_(line) {}

    qsizetype At() const { return pos_; }
    QChar Here() const { return line_[pos_]; }
    bool HereIs(char16_t c) const
    {
        const char16_t here = Here().unicode();
        // Letters of ASCII fold by themselves; only others need the table.
        if (here < 0x80)
            return (here >= u'A' && here <= u'Z' ? char16_t(here + (u'a' - u'A')) : here) == c;
        return Here().toCaseFolded() == QChar(c);
    }
    QStringView From(qsizetype start) const { return line_.mid(start); }
    QStringView Between(qsizetype start) const { return line_.mid(start, pos_ - start); }

    bool Step()
    {
        if (pos_ + 1 >= line_.size() - 1)
            return false;
        ++pos_;
        return true;
    }
    bool ScanTo(char16_t c)
    {
        while (!HereIs(c))
            if (!Step())
                return false;
        return true;
    }
    bool ScanToAmPm()
    {
        while (!HereIs(u'a') && !HereIs(u'p'))
            if (!Step())
                return false;
        return true;
    }
    bool SkipRun(char16_t c)
    {
        while (HereIs(c))
            if (!Step())
                return false;
        return true;
    }
    // The name may start on the last character; only running past it fails.
    bool SkipBlanksToName()
    {
        while (pos_ < line_.size() && Here() == u' ')
            ++pos_;
        return pos_ < line_.size();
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

// month-day-year, hh:mm with AM or PM, then <DIR> or a size, then the name.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse_MSDOS(QStringView line, const QDateTime& now) const
{
    if (line.isEmpty())
        return {};
    DosCursor c(line);

    if (!c.ScanTo(u'-'))
        return {};
    const qint64 month = ftp_listing::ReadNumber(c.From(0));

    if (!c.SkipRun(u'-'))
        return {};
    const qsizetype dayStart = c.At();
    if (!c.ScanTo(u'-'))
        return {};
    const qint64 day = ftp_listing::ReadNumber(c.From(dayStart));

    if (!c.SkipRun(u'-'))
        return {};
    const qsizetype yearStart = c.At();
    if (!c.ScanTo(u' '))
        return {};
    const qint64 year = FullYear(ftp_listing::ReadNumber(c.From(yearStart)));

    if (!c.SkipRun(u' '))
        return {};
    const qsizetype hourStart = c.At();
    if (!c.ScanTo(u':'))
        return {};
    // Far off the clock is as wrong as just past it, and leaves room for the 12 of PM.
    qint64 hour = std::clamp<qint64>(ftp_listing::ReadNumber(c.From(hourStart)), -1000, 1000);

    if (!c.SkipRun(u':'))
        return {};
    const qsizetype minuteStart = c.At();
    if (!c.ScanToAmPm())
        return {};
    const qint64 minute = ftp_listing::ReadNumber(c.From(minuteStart));

    if (hour == 12)
        hour = 0;
    if (c.HereIs(u'a') && !c.Step())
        return {};
    if (c.HereIs(u'p')) {
        if (!c.Step())
            return {};
        hour += 12;
    }
    if (c.HereIs(u'm') && !c.Step())
        return {};
    if (!c.SkipRun(u' '))
        return {};

    auto item = FTP_DirectoryItemPtr::create(now);
    item->ModificationDate = Dates.At(year, month, day, hour, minute);
    if (c.Here() == u'<') {
        item->Folder = true;
        if (!c.ScanTo(u' '))
            return {};
    } else {
        const qsizetype sizeStart = c.At();
        if (!c.ScanTo(u' '))
            return {};
        item->Size = SizeWithoutSeparators(c.Between(sizeStart));
    }

    if (!c.SkipBlanksToName())
        return {};
    item->Name = c.From(c.At()).toString();
    return item;
}
