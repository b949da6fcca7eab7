// Prints how many listing entries per second the listing parser reads, for a
// generated 100,000-entry folder in Unix form and in DOS form, and the time
// that takes, on the clock and in processor time (the latter holds on a
// machine busy with other work). The lines are parsed as a received block is; bench_listing_whole
// gives the figure for a whole listing received from a local server.
#include "engine/data/ftp_directory_item_parser.h"

#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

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

// The best of several runs of the parser alone over the block's lines (found
// beforehand), one parser and one "now" for the block, as a listing is handled.
Rate EntriesPerSecond(const QString& block, qint64& parsed)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<QStringView> lines;
    for (const QStringView line : QStringView(block).tokenize(u"\r\n", Qt::SkipEmptyParts))
        lines.append(line);
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestCpu = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = ThreadCpuNs();
        const FTP_DirectoryItemParser parser;
        parsed = 0;
        for (const QStringView line : std::as_const(lines)) {
            if (parser.Parse(line, now))
                ++parsed;
        }
        best = std::min(best, timer.nsecsElapsed());
        bestCpu = std::min(bestCpu, ThreadCpuNs() - cpuStart);
    }
    return {double(parsed) * 1e9 / double(std::max<qint64>(best, 1)), double(bestCpu) / 1e6};
}

} // namespace

int main()
{
    QTextStream out(stdout);
    for (const auto& [form, block] : {std::pair{QStringLiteral("Unix"), UnixListing()},
                                      std::pair{QStringLiteral("DOS"), DosListing()}}) {
        qint64 parsed = 0;
        const Rate rate = EntriesPerSecond(block, parsed);
        out << form << " listing, " << kEntries << " lines: parse " << qRound64(rate.entriesPerSecond)
            << " entries/s, " << QString::number(1000.0 * kEntries / rate.entriesPerSecond, 'f', 1) << " ms, "
            << QString::number(rate.cpuMs, 'f', 1) << " ms of processor time (" << parsed << " entries)\n";
    }
    return 0;
}
