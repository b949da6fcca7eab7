// Prints how long the listing parser takes over a generated 100,000-entry
// folder in Unix form and in DOS form, beside a reference measured in the same
// run: the same lines split at blanks the plainest way, the size read with
// toLongLong and the name taken as a string, no dates. Both in processor time
// (it holds on a machine busy with other work), the best of five runs, with
// the parser's entries per second on the clock. The lines are parsed as a
// received block is; bench_listing_whole gives the figure for a whole listing
// received from a local server.
#include "engine/data/ftp_directory_item_parser.h"

#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <tuple>

namespace {

constexpr int kEntries = 100'000;
constexpr int kRuns = 5;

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

struct Rate {
    double entriesPerSecond = 0;
    double cpuMs = 0;
};

QList<QStringView> Lines(const QString& block)
{
    QList<QStringView> lines;
    for (const QStringView line : QStringView(block).tokenize(u"\r\n", Qt::SkipEmptyParts))
        lines.append(line);
    return lines;
}

// The best of several runs of read over the lines; read counts the entries of one run.
template <class Read>
Rate Best(const QList<QStringView>& lines, qint64& entries, Read read)
{
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestCpu = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = ThreadCpuNs();
        entries = read(lines);
        best = std::min(best, timer.nsecsElapsed());
        bestCpu = std::min(bestCpu, ThreadCpuNs() - cpuStart);
    }
    return {double(entries) * 1e9 / double(std::max<qint64>(best, 1)), double(bestCpu) / 1e6};
}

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

// What the reference keeps of a line; made on the heap, as the parser's entries are.
struct PlainEntry {
    QString name;
    qint64 size = 0;
    bool folder = false;
};

// The reference: each line split at blanks into fields, the size read with
// toLongLong (the DOS form's from a copy without its thousands separators),
// the name the rest of the line from its first field.
qint64 ReadPlainly(const QList<QStringView>& lines, bool dos)
{
    const qsizetype nameField = dos ? 3 : 8;
    qint64 read = 0;
    for (const QStringView line : lines) {
        const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() <= nameField)
            continue;
        auto entry = std::make_unique<PlainEntry>();
        entry->folder = dos ? fields[2] == u"<DIR>" : fields[0].startsWith(u'd');
        if (!dos)
            entry->size = fields[4].toLongLong();
        else if (!entry->folder)
            entry->size = fields[2].toString().remove(u',').toLongLong();
        entry->name = line.sliced(fields[nameField].data() - line.data()).toString();
        if (!entry->name.isEmpty())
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
        qint64 parsed = 0;
        qint64 read = 0;
        const Rate parser = Best(lines, parsed, Parse);
        const Rate plain = Best(lines, read, [dos = dos](const QList<QStringView>& all) {
            return ReadPlainly(all, dos);
        });
        out << QString::asprintf("%-20s %8.1f %10.1f %6.2fx   parser: %lld entries/s on the clock, %lld entries; "
                                 "reference: %lld\n",
                                 qPrintable(QStringLiteral("%1, %2 lines").arg(form).arg(kEntries)), parser.cpuMs,
                                 plain.cpuMs, plain.cpuMs > 0 ? parser.cpuMs / plain.cpuMs : 0.0,
                                 qRound64(parser.entriesPerSecond), parsed, read);
    }
    return 0;
}
