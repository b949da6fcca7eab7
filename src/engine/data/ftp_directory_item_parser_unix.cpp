#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <algorithm>

namespace {

constexpr int kNameField = 8;
const auto kLinkArrow = QStringLiteral(" -> ");

// No other letter lowers to one of the month names' letters.
char16_t AsciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// The kind letter that starts the permissions, in either case.
bool StartsWithKind(QStringView text, char16_t kind)
{
    return !text.isEmpty() && AsciiLower(text.front()) == kind;
}

// The month is the number written after its name here; an unknown name gives 0.
// The twelve names are compared first, since searching the table is slow.
qint64 MonthNumber(QStringView field)
{
    static constexpr char16_t names[12][4] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                              u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    if (field.size() == 3) {
        const char16_t a = AsciiLower(field[0]), b = AsciiLower(field[1]), c = AsciiLower(field[2]);
        for (int i = 0; i < 12; ++i) {
            if (names[i][0] == a && names[i][1] == b && names[i][2] == c)
                return i + 1;
        }
    }
    static const auto table = QStringLiteral("Jan1 Feb2 Mar3 Apr4 May5 Jun6 Jul7 Aug8 Sep9 Oct10 Nov11 Dec12");
    const qsizetype at = table.indexOf(field, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const QStringView rest = QStringView(table).mid(at + field.size());
    return ftp_listing::ReadNumber(rest.left(rest.indexOf(u' ')));
}

qint64 DayNumber(qint64 year, qint64 month, qint64 day)
{
    // Only the day comes unbounded from the line; holding it far outside any
    // calendar keeps the comparison's outcome and the arithmetic in range.
    constexpr qint64 bound = 1'000'000'000'000;
    return year * 10000 + month * 100 + std::clamp(day, -bound, bound);
}

// The text of the line before when it is the same, else a copy that the next line may share.
const QString& Shared(QString& repeated, QStringView text)
{
    if (repeated != text)
        repeated = text.toString();
    return repeated;
}

struct UnixLine {
    UnixLine(FTP_DirectoryItem& e, const QDateTime& now, FTP_DirectoryItemParser::RepeatedTexts& repeated)
        : e(e), now(now), repeated(repeated)
    {
    }

    void Apply(int field, QStringView text);
    void ApplyName(QStringView text);

    FTP_DirectoryItem& e;
    const QDateTime& now;
    FTP_DirectoryItemParser::RepeatedTexts& repeated;
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

void UnixLine::Apply(int field, QStringView text)
{
    switch (field) {
    case 0:
        e.Folder = StartsWithKind(text, u'd');
        e.Linked = StartsWithKind(text, u'l');
        e.Permissions = Shared(repeated.Permissions, text.mid(1));
        break;
    case 1:
        e.Links = ftp_listing::ReadNumber(text);
        break;
    case 2:
        e.Owner = Shared(repeated.Owner, text);
        break;
    case 3:
        e.Group = Shared(repeated.Group, text);
        break;
    case 4:
        e.Size = ftp_listing::ReadSize(text);
        break;
    case 5:
        // A number where the month belongs is taken as the size, and the
        // month as this one.
        if (ftp_listing::ReadNumber(text) > 0) {
            e.Size = ftp_listing::ReadSize(text);
            month = now.date().month();
        } else {
            month = MonthNumber(text);
        }
        break;
    case 6:
        day = ftp_listing::ReadNumber(text);
        break;
    case 7:
        if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
            hour = ftp_listing::ReadNumber(text.left(colon));
            minute = ftp_listing::ReadNumber(text.mid(colon + 1));
            // Servers show the time for recent entries and leave out the year:
            // it is this year unless that would put the date after today.
            int todayYear = 0, todayMonth = 0, todayDay = 0;
            now.date().getDate(&todayYear, &todayMonth, &todayDay);
            year = todayYear;
            if (DayNumber(year, month, day) > DayNumber(todayYear, todayMonth, todayDay))
                --year;
        } else {
            // An older entry is shown with its year and no time: hour and
            // minute stay 0, so it is dated at midnight at every listing.
            year = ftp_listing::ReadNumber(text);
        }
        break;
    default:
        break;
    }
}

void UnixLine::ApplyName(QStringView text)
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

// Fields are separated by runs of blanks (a tab is an ordinary character). The
// ninth field, the name, is the rest of the line after the blank that ended the
// eighth, so blanks inside the name, before it and after it are kept. A blank
// that starts the line ends an empty first field. The fields are read in place.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse_Unix(QStringView line, const QDateTime& now) const
{
    auto item = FTP_DirectoryItemPtr::create(now);
    FTP_DirectoryItem& e = *item;
    UnixLine parsed(e, now, Repeated);
    int field = 0;
    qsizetype start = 0;
    bool previousBlank = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const bool blank = line[i] == u' ';
        if (!blank && previousBlank)
            start = i;
        if (blank && !previousBlank) {
            parsed.Apply(field, line.sliced(start, i - start));
            if (++field == kNameField) {
                parsed.ApplyName(line.sliced(i + 1));
                break;
            }
            start = i + 1;
        }
        previousBlank = blank;
    }

    if (e.Name.isEmpty())
        return {};
    if (e.Folder || e.Linked)
        e.Size = 0;
    e.ModificationDate = Dates.At(parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute);
    return item;
}
