// Prints how long the listing parser takes over a generated 100,000-entry
// folder in Unix form and in DOS form, beside a reference measured in the same
// run on the same work: the same lines split at blanks into fields held in
// place and read as they stand, in the usual layout only, into the same
// entries (the permissions, owner and group shared the way the parser shares
// them). Both in processor time (it holds on a machine busy with other work),
// fifteen runs, each taking the lead in turn, every run printed, the first included, then the
// best of each, with the parser's entries per second on the clock. The lines
// are parsed as a received block is; bench_listing_whole gives the figure for
// a whole listing received from a local server.
#include "engine/data/ftp_directory_item_parser.h"

#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <tuple>

namespace {

constexpr int kEntries = 100'000;
constexpr int kRuns = 15;

const QStringList kMonths{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                          QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                          QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

// vsftpd's layout: folders, files and links; recent entries with a time, older
// ones with a year; some names with blanks and non-ASCII letters.
QString UnixListing()
{
    QString block;
    for (int i = 0; i < kEntries; ++i) {
        const QString kind = i % 10 == 0 ? QStringLiteral("drwxr-xr-x") : i % 25 == 1 ? QStringLiteral("lrwxrwxrwx")
                                                                                      : QStringLiteral("-rw-r--r--");
        const QString when = i % 2 ? QStringLiteral("%1:%2").arg(i % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'))
                                   : QStringLiteral(" %1").arg(2000 + i % 25);
        QString name = i % 3 ? QStringLiteral("file %1.txt").arg(i) : QStringLiteral("Grüße_%1.bin").arg(i);
        if (kind.startsWith(u'l'))
            name += QStringLiteral(" -> target_%1").arg(i);
        block += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\r\n")
                     .arg(kind)
                     .arg(1 + i % 5, 4)
                     .arg(1000 + i % 3, -8)
                     .arg(1000, -8)
                     .arg(qint64(i) * 37, 12)
                     .arg(kMonths[i % 12])
                     .arg(1 + i % 28, 2, 10, QChar(u'0'))
                     .arg(when)
                     .arg(name);
    }
    return block;
}

QString DosListing()
{
    QString block;
    for (int i = 0; i < kEntries; ++i) {
        const QString sizeOrDir = i % 10 == 0 ? QStringLiteral("<DIR>         ")
                                              : QStringLiteral("%1").arg(QLocale(QLocale::English).toString(qint64(i) * 37), 14);
        block += QStringLiteral("%1-%2-%3  %4:%5%6 %7 file %8.txt\r\n")
                     .arg(1 + i % 12, 2, 10, QChar(u'0'))
                     .arg(1 + i % 28, 2, 10, QChar(u'0'))
                     .arg(i % 100, 2, 10, QChar(u'0'))
                     .arg(1 + i % 12, 2, 10, QChar(u'0'))
                     .arg(i % 60, 2, 10, QChar(u'0'))
                     .arg(i % 2 ? QStringLiteral("AM") : QStringLiteral("PM"))
                     .arg(sizeOrDir)
                     .arg(i);
    }
    return block;
}

qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

QList<QStringView> Lines(const QString& block)
{
    QList<QStringView> lines;
    for (const QStringView line : QStringView(block).tokenize(u"\r\n", Qt::SkipEmptyParts))
        lines.append(line);
    return lines;
}

// One timed run of read over the lines, kept when it is the best so far.
struct Best {
    qint64 wall = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
    qint64 entries = 0;

    template <class Read>
    void Run(const QList<QStringView>& lines, Read read)
    {
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = ThreadCpuNs();
        entries = read(lines);
        wall = std::min(wall, timer.nsecsElapsed());
        lastCpu = ThreadCpuNs() - cpuStart;
        cpu = std::min(cpu, lastCpu);
    }
    double EntriesPerSecond() const { return double(entries) * 1e9 / double(std::max<qint64>(wall, 1)); }
    double CpuMs() const { return double(cpu) / 1e6; }
    double LastCpuMs() const { return double(lastCpu) / 1e6; }
    qint64 lastCpu = 0;
};

// The parser alone over the block's lines (found beforehand), one parser and
// one "now" for the block, as a listing is handled.
qint64 Parse(const QList<QStringView>& lines)
{
    const QDateTime now = QDateTime::currentDateTime();
    const FTP_DirectoryItemParser parser;
    qint64 parsed = 0;
    for (const QStringView line : lines) {
        if (parser.Parse(line, now))
            ++parsed;
    }
    return parsed;
}

// The digits of a field as a number, separators (",") passed over.
qint64 Digits(QStringView field)
{
    qint64 n = 0;
    for (const QChar c : field) {
        if (c >= u'0' && c <= u'9')
            n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The month by its three letters, compared in place.
qint64 Month(QStringView field)
{
    static constexpr char16_t names[12][4] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    if (field.size() != 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        if (names[i][0] == field[0] && names[i][1] == field[1] && names[i][2] == field[2])
            return i + 1;
    }
    return 0;
}

// The reference: each line split at blanks into fields held in place (no
// allocation for a field), every field the usual layout has read as it stands
// (numbers digit by digit, the month by its name, the date reckoned as UTC
// without a year worked out), the name the rest of the line from its first
// field; the entry made as the parser makes it.
qint64 ReadPlainly(const QList<QStringView>& lines, bool dos)
{
    constexpr qsizetype kMostFields = 9;
    const QDateTime now = QDateTime::currentDateTime();
    ftp_listing::ListedDates dates;
    FTP_DirectoryItemParser::RepeatedTexts repeated;
    const qsizetype nameField = dos ? 3 : 8;
    qint64 read = 0;
    for (const QStringView line : lines) {
        std::array<QStringView, kMostFields> fields;
        qsizetype count = 0;
        qsizetype i = 0;
        while (count <= nameField) {
            while (i < line.size() && line[i] == u' ')
                ++i;
            if (i == line.size())
                break;
            const qsizetype start = i;
            while (i < line.size() && line[i] != u' ')
                ++i;
            fields[count++] = line.sliced(start, i - start);
        }
        if (count <= nameField)
            continue;
        auto entry = FTP_DirectoryItemPtr::create(now);
        qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0;
        if (dos) {
            const QStringView date = fields[0], time = fields[1];
            month = Digits(date.first(2));
            day = Digits(date.sliced(3, 2));
            year = 2000 + Digits(date.sliced(6));
            hour = Digits(time.first(2)) % 12 + (time[5] == u'P' ? 12 : 0);
            minute = Digits(time.sliced(3, 2));
            entry->Folder = fields[2] == u"<DIR>";
            if (!entry->Folder)
                entry->Size = Digits(fields[2]);
        } else {
            entry->Folder = fields[0].startsWith(u'd');
            entry->Linked = fields[0].startsWith(u'l');
            entry->Permissions = repeated.Permissions.Of(fields[0].sliced(1));
            entry->Links = Digits(fields[1]);
            entry->Owner = repeated.Owner.Of(fields[2]);
            entry->Group = repeated.Group.Of(fields[3]);
            if (!entry->Folder && !entry->Linked)
                entry->Size = Digits(fields[4]);
            month = Month(fields[5]);
            day = Digits(fields[6]);
            const qsizetype colon = fields[7].indexOf(u':');
            if (colon < 0) {
                year = Digits(fields[7]);
            } else {
                year = 2000;
                hour = Digits(fields[7].first(colon));
                minute = Digits(fields[7].sliced(colon + 1));
            }
        }
        entry->ModificationDate = dates.At(year, month, day, hour, minute);
        entry->Name = line.sliced(fields[nameField].data() - line.data()).toString();
        if (!entry->Name.isEmpty())
            ++read;
    }
    return read;
}

} // namespace

int main()
{
    QTextStream out(stdout);
    out << QString::asprintf("%-20s %8s %10s %7s   (ms of processor time, best of %d runs)\n", "", "parser",
                             "reference", "ratio", kRuns);
    for (const auto& [form, block, dos] : {std::tuple{QStringLiteral("Unix"), UnixListing(), false},
                                           std::tuple{QStringLiteral("DOS"), DosListing(), true}}) {
        const QList<QStringView> lines = Lines(block);
        // Taken in turns, so that both meet the machine in the same state.
        Best parser, plain;
        const auto reference = [dos = dos](const QList<QStringView>& all) { return ReadPlainly(all, dos); };
        for (int run = 0; run < kRuns; ++run) {
            // Each goes first in every other run: neither is always the one
            // that meets a cold heap.
            if (run % 2 == 0) {
                parser.Run(lines, Parse);
                plain.Run(lines, reference);
            } else {
                plain.Run(lines, reference);
                parser.Run(lines, Parse);
            }
            out << QString::asprintf("%-20s %8.1f %10.1f %6.2fx\n",
                                     qPrintable(QStringLiteral("  %1, run %2").arg(form).arg(run + 1)),
                                     parser.LastCpuMs(), plain.LastCpuMs(), parser.LastCpuMs() / plain.LastCpuMs());
        }
        out << QString::asprintf("%-20s %8.1f %10.1f %6.2fx   parser: %lld entries/s on the clock, %lld entries; "
                                 "reference: %lld\n",
                                 qPrintable(QStringLiteral("%1, %2 lines").arg(form).arg(kEntries)), parser.CpuMs(),
                                 plain.CpuMs(), plain.CpuMs() > 0 ? parser.CpuMs() / plain.CpuMs() : 0.0,
                                 qRound64(parser.EntriesPerSecond()), parser.entries, plain.entries);
    }
    return 0;
}
