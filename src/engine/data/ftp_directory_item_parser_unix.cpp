#include "engine/data/ftp_directory_item_parser.h"

#include "engine/data/ftp_listing_date.h"
#include "engine/data/ftp_listing_number.h"

#include <algorithm>

namespace {

constexpr int kNameField = 8;
const auto kLinkArrow = QStringLiteral(" -> ");

// The month is the number written after its name here; an unknown name gives 0.
qint64 MonthNumber(const QString& field)
{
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

struct UnixLine {
    UnixLine(FTP_DirectoryItem& e, const QDateTime& now) : e(e), now(now) {}

    void Apply(int field, const QString& text);
    void ApplyName(const QString& text);

    FTP_DirectoryItem& e;
    const QDateTime& now;
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

void UnixLine::Apply(int field, const QString& text)
{
    switch (field) {
    case 0:
        e.Folder = text.startsWith(u'd', Qt::CaseInsensitive);
        e.Linked = text.startsWith(u'l', Qt::CaseInsensitive);
        e.Permissions = text.mid(1);
        break;
    case 1:
        e.Links = ftp_listing::ReadNumber(text);
        break;
    case 2:
        e.Owner = text;
        break;
    case 3:
        e.Group = text;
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
            hour = ftp_listing::ReadNumber(QStringView(text).left(colon));
            minute = ftp_listing::ReadNumber(QStringView(text).mid(colon + 1));
            // Servers show the time for recent entries and leave out the year:
            // it is this year unless that would put the date after today.
            const QDate today = now.date();
            year = today.year();
            if (DayNumber(year, month, day) > DayNumber(today.year(), today.month(), today.day()))
                --year;
        } else {
            year = ftp_listing::ReadNumber(text);
            hour = now.time().hour();
            minute = now.time().minute();
        }
        break;
    default:
        break;
    }
}

void UnixLine::ApplyName(const QString& text)
{
    const qsizetype arrow = e.Linked ? text.indexOf(kLinkArrow) : -1;
    if (arrow < 0) {
        e.Name = text;
        return;
    }
    e.Name = text.left(arrow);
    const QStringView target = QStringView(text).mid(arrow + kLinkArrow.size());
    const qsizetype further = target.indexOf(kLinkArrow);
    e.Link = (further < 0 ? target : target.left(further)).toString();
}

} // namespace

// Fields are separated by runs of blanks (a tab is an ordinary character). The
// ninth field, the name, is the rest of the line after the blank that ended the
// eighth, so blanks inside the name, before it and after it are kept.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse_Unix(QStringView line, const QDateTime& now)
{
    auto item = FTP_DirectoryItemPtr::create();
    FTP_DirectoryItem& e = *item;
    UnixLine parsed(e, now);
    int field = 0;
    QString text;
    bool previousBlank = false;
    for (const QChar ch : line) {
        const bool blank = ch == u' ';
        if (field == kNameField) {
            text += ch;
        } else if (!blank) {
            text += ch;
        } else if (!previousBlank) {
            parsed.Apply(field, text);
            ++field;
            text.clear();
        }
        previousBlank = blank;
    }
    if (field == kNameField)
        parsed.ApplyName(text);

    if (e.Name.isEmpty())
        return {};
    if (e.Folder || e.Linked)
        e.Size = 0;
    e.ModificationDate = ftp_listing::ListedDate(parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute);
    return item;
}
