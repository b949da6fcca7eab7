#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace {

const auto kLinkArrow = QStringLiteral(" -> ");
// The type letter and the nine permission letters.
constexpr qsizetype kPermissionsLength = 10;

// No other letter lowers to one of the month names' letters.
char16_t AsciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

using ftp_listing::AllDigits;
using ftp_listing::IsDigit;

// The digits and then one of the given suffix letters, or the digits alone.
bool DigitsWithSuffix(QStringView text, QStringView suffixes, bool suffixRequired)
{
    if (!text.isEmpty() && suffixes.contains(text.back()))
        return AllDigits(text.chopped(1));
    return !suffixRequired && AllDigits(text);
}

// hh:mm, also h:mm and hh:mm:ss: the hour and the minute when the text is a time.
bool ReadTime(QStringView text, qint64& hour, qint64& minute)
{
    qsizetype colon = 0;
    while (colon < text.size() && IsDigit(text[colon]))
        ++colon;
    if (colon == 0 || colon == text.size() || text[colon] != u':')
        return false;
    qsizetype end = colon + 1;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end < text.size() && (text[end] != u':' || !AllDigits(text.sliced(end + 1))))
        return false;
    return ftp_listing::ReadDigits(text.first(colon), hour)
        && ftp_listing::ReadDigits(text.sliced(colon + 1, end - colon - 1), minute);
}

// A month's name in any language: letters, perhaps ended by a dot ("févr.").
bool IsMonthWord(QStringView text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.size() >= 2 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The English month's number, 0 for any other text.
qint64 EnglishMonth(QStringView field)
{
    static constexpr char16_t names[12][4] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                              u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    if (field.size() != 3)
        return 0;
    const char16_t a = AsciiLower(field[0]), b = AsciiLower(field[1]), c = AsciiLower(field[2]);
    for (int i = 0; i < 12; ++i) {
        if (names[i][0] == a && names[i][1] == b && names[i][2] == c)
            return i + 1;
    }
    return 0;
}

bool IsPermissionLetter(QChar c)
{
    // r w x s t l in either case, - and ?: a table is quicker than the comparisons.
    static constexpr auto table = [] {
        std::array<bool, 128> t{};
        for (const char c : "rwxstlRWXSTL-?")
            t[static_cast<unsigned char>(c)] = true;
        t[0] = false;
        return t;
    }();
    return c.unicode() < 128 && table[c.unicode()];
}

// The permissions: a type letter and nine permission letters, then perhaps a
// mark of an access list or extended attributes (+, @, .) and a link count run
// into them by servers whose column is too narrow.
struct PermissionsToken {
    QStringView permissions; // without the type letter
    bool valid = false;
    bool hasLinks = false;
    qint64 links = 0;
};

PermissionsToken ReadPermissions(QStringView token)
{
    PermissionsToken p;
    if (token.size() < kPermissionsLength)
        return p;
    const QChar type = token[0];
    if (type != u'-' && !(AsciiLower(type) >= u'a' && AsciiLower(type) <= u'z'))
        return p;
    if (!std::all_of(token.begin() + 1, token.begin() + kPermissionsLength, IsPermissionLetter))
        return p;
    qsizetype end = kPermissionsLength;
    if (end < token.size() && (token[end] == u'+' || token[end] == u'@' || token[end] == u'.'))
        ++end;
    const QStringView links = token.sliced(end);
    if (!links.isEmpty() && !AllDigits(links))
        return p;
    p.valid = true;
    p.permissions = token.sliced(1, end - 1);
    p.hasLinks = !links.isEmpty();
    p.links = ftp_listing::ReadNumber(links);
    return p;
}

qint64 DayNumber(qint64 year, qint64 month, qint64 day)
{
    // Only the day comes unbounded from the line; holding it far outside any
    // calendar keeps the comparison's outcome and the arithmetic in range.
    constexpr qint64 bound = 1'000'000'000'000;
    return year * 10000 + month * 100 + std::clamp(day, -bound, bound);
}

// The line's fields (runs of non-blanks), split only as far as they are looked at.
class Fields {
public:
    explicit Fields(QStringView line) : line_(line)
    {
        while (next_ < line_.size() && line_[next_] == u' ')
            ++next_;
    }

    bool Has(qsizetype i)
    {
        while (spans_.size() <= i && next_ < line_.size()) {
            qsizetype end = next_;
            while (end < line_.size() && line_[end] != u' ')
                ++end;
            spans_.append({next_, end});
            next_ = end;
            while (next_ < line_.size() && line_[next_] == u' ')
                ++next_;
        }
        return spans_.size() > i;
    }
    QStringView operator[](qsizetype i) const { return line_.sliced(spans_[i].start, spans_[i].end - spans_[i].start); }
    QStringView Between(qsizetype first, qsizetype last) const
    {
        return line_.sliced(spans_[first].start, spans_[last].end - spans_[first].start);
    }
    // The rest of the line after the one blank that ends field i.
    QStringView After(qsizetype i) const { return line_.sliced(std::min(spans_[i].end + 1, line_.size())); }

private:
    struct Span {
        qsizetype start, end;
    };
    QStringView line_;
    qsizetype next_ = 0;
    QVarLengthArray<Span, 16> spans_;
};

// A date found at a field: the fields it takes and its parts. A month of 0
// is a month not known (a name of another language).
struct FoundDate {
    qsizetype first = 0, fields = 0;
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0;
    bool timed = false; // a time instead of a year: the year is worked out
};

// The time or the year after a month and a day.
bool ReadTimeOrYear(QStringView text, QStringView yearSuffixes, FoundDate& d)
{
    if (ReadTime(text, d.hour, d.minute)) {
        d.timed = true;
        return true;
    }
    // An older entry is shown with its year and no time: it is dated at midnight.
    if (ftp_listing::ReadDigits(text, d.year))
        return true;
    if (!DigitsWithSuffix(text, yearSuffixes, false))
        return false;
    d.year = ftp_listing::ReadNumber(text);
    return true;
}

// The month name, the day and the time or year ("Mar  5 14:07", "Mär 17 2011").
bool MonthFirst(Fields& f, qsizetype i, bool englishOnly, FoundDate& d)
{
    if (!f.Has(i + 2))
        return false;
    d.month = EnglishMonth(f[i]);
    if (d.month == 0 && (englishOnly || !IsMonthWord(f[i])))
        return false;
    QStringView day = f[i + 1];
    if (!englishOnly && day.endsWith(u'.'))
        day.chop(1);
    if (!ftp_listing::ReadDigits(day, d.day) || !ReadTimeOrYear(f[i + 2], {}, d))
        return false;
    d.fields = 3;
    return true;
}

// The day, then the month name and the time or year ("17 févr. 11:04", "3. Dez 2019").
bool DayFirst(Fields& f, qsizetype i, FoundDate& d)
{
    if (!f.Has(i + 2))
        return false;
    QStringView day = f[i];
    if (day.endsWith(u'.'))
        day.chop(1);
    if (day.size() > 2 || !AllDigits(day))
        return false;
    d.month = EnglishMonth(f[i + 1]);
    if ((d.month == 0 && !IsMonthWord(f[i + 1])) || !ReadTimeOrYear(f[i + 2], {}, d))
        return false;
    d.day = ftp_listing::ReadNumber(day);
    d.fields = 3;
    return true;
}

// "5月 17 11:04", "10月 3日 2011年", "5월 17일 11:04".
bool EastAsian(Fields& f, qsizetype i, FoundDate& d)
{
    if (!f.Has(i + 2) || !DigitsWithSuffix(f[i], u"月월", true) || !DigitsWithSuffix(f[i + 1], u"日일", false)
        || !ReadTimeOrYear(f[i + 2], u"年년", d))
        return false;
    d.month = ftp_listing::ReadNumber(f[i]);
    d.day = ftp_listing::ReadNumber(f[i + 1]);
    d.fields = 3;
    return true;
}

// "2011-07-19", with the time after it when there is one.
bool Iso(Fields& f, qsizetype i, FoundDate& d)
{
    const QStringView date = f[i];
    if (date.size() < 8 || date.size() > 10 || date[4] != u'-')
        return false;
    const qsizetype dash = date.indexOf(u'-', 5);
    if (dash < 0 || !AllDigits(date.first(4)) || !AllDigits(date.sliced(5, dash - 5))
        || !AllDigits(date.sliced(dash + 1)))
        return false;
    d.year = ftp_listing::ReadNumber(date.first(4));
    d.month = ftp_listing::ReadNumber(date.sliced(5));
    d.day = ftp_listing::ReadNumber(date.sliced(dash + 1));
    d.fields = 1;
    if (f.Has(i + 1) && ReadTime(f[i + 1], d.hour, d.minute))
        d.fields = 2;
    return true;
}

// A size, or the end of a device's numbers, stands before the date.
bool MayPrecedeDate(Fields& f, qsizetype i)
{
    return i >= 2 && IsDigit(f[i - 1].front());
}

// The date's fields: first where the usual layout has them, then the first of
// the dates of known forms, then one with a month name of another language.
// Owners and groups are never taken for it: a size stands before every date.
bool FindDate(Fields& f, FoundDate& d)
{
    constexpr qsizetype kUsualMonthField = 5;
    const auto at = [&d](qsizetype i) {
        d.first = i;
        return true;
    };
    if (f.Has(kUsualMonthField) && MayPrecedeDate(f, kUsualMonthField) && MonthFirst(f, kUsualMonthField, true, d))
        return at(kUsualMonthField);
    for (qsizetype i = 2; f.Has(i); ++i) {
        if (MayPrecedeDate(f, i) && (MonthFirst(f, i, true, d) || EastAsian(f, i, d) || Iso(f, i, d)))
            return at(i);
    }
    for (qsizetype i = 2; f.Has(i); ++i) {
        if (MayPrecedeDate(f, i) && (MonthFirst(f, i, false, d) || DayFirst(f, i, d)))
            return at(i);
    }
    return false;
}

struct Today {
    int year, month, day;
};

QDateTime DateOf(const FoundDate& d, Today today, ftp_listing::ListedDates& dates)
{
    qint64 year = d.year;
    if (d.timed) {
        // Servers show the time for recent entries and leave out the year:
        // it is this year unless that would put the date after today.
        year = today.year;
        if (DayNumber(year, d.month, d.day) > DayNumber(today.year, today.month, today.day))
            --year;
    }
    if (!ftp_listing::IsListedYear(year))
        return {};
    return dates.At(year, d.month, d.day, d.hour, d.minute);
}

void ApplyName(FTP_DirectoryItem& e, QStringView text)
{
    const qsizetype arrow = e.Linked ? text.indexOf(kLinkArrow) : -1;
    if (arrow < 0) {
        e.Name = text.toString();
        return;
    }
    e.Name = text.left(arrow).toString();
    const QStringView target = text.mid(arrow + kLinkArrow.size());
    const qsizetype further = target.indexOf(kLinkArrow);
    e.Link = (further < 0 ? target : target.left(further)).toString();
}

} // namespace

// Fields are separated by runs of blanks (a tab is an ordinary character) and
// found by what they are: the permissions first, the date wherever it stands
// with the size just before it, the link count, owner and group between (either
// may hold blanks or be left out). The name is the rest of the line after the
// blank that ends the date, blanks before, inside and after it kept.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse_Unix(QStringView line, const QDateTime& now) const
{
    Fields f(line);
    if (!f.Has(0))
        return {};
    const PermissionsToken permissions = ReadPermissions(f[0]);
    FoundDate date;
    if (!permissions.valid || !FindDate(f, date))
        return {};

    auto item = FTP_DirectoryItemPtr::create(now);
    FTP_DirectoryItem& e = *item;
    const char16_t kind = AsciiLower(f[0].front());
    e.Folder = kind == u'd';
    e.Linked = kind == u'l';
    ApplyName(e, f.After(date.first + date.fields - 1));
    if (e.Name.isEmpty())
        return {};
    e.Permissions = Repeated.Permissions.Of(permissions.permissions);

    // A device shows its two numbers ("4, 64", "8,1") where a file has its size.
    qsizetype size = date.first - 1;
    qsizetype lastOwner = size - 1;
    const bool device = kind == u'c' || kind == u'b';
    if (size >= 2 && f[size - 1].endsWith(u',') && IsDigit(f[size - 1].front()))
        --lastOwner;
    else if (!(device && f[size].contains(u',')) && !e.Folder && !e.Linked) {
        qint64 digits = 0;
        e.Size = ftp_listing::ReadDigits(f[size], digits) ? quint64(digits) : ftp_listing::ReadSize(f[size]);
    }

    // The link count leads unless it is run into the permissions; the usual
    // three fields are read by place, as a count that is not a number is still
    // the count's column.
    qsizetype firstOwner = 1;
    const qsizetype between = lastOwner;
    if (permissions.hasLinks) {
        e.Links = permissions.links;
    } else if (qint64 links = 0; between >= 1 && ftp_listing::ReadDigits(f[1], links)) {
        e.Links = links;
        firstOwner = 2;
    } else if (between >= 3 || (between >= 1 && AllDigits(f[1]))) {
        e.Links = ftp_listing::ReadNumber(f[1]);
        firstOwner = 2;
    }
    if (firstOwner <= lastOwner)
        e.Owner = Repeated.Owner.Of(f[firstOwner]);
    if (firstOwner < lastOwner)
        e.Group = Repeated.Group.Of(f.Between(firstOwner + 1, lastOwner));

    // A listing's lines share one "now": its local date is worked out once.
    if (date.timed && !(Today.now == now)) {
        Today.now = now;
        now.date().getDate(&Today.year, &Today.month, &Today.day);
    }
    e.ModificationDate = DateOf(date, {Today.year, Today.month, Today.day}, Dates);
    return item;
}
