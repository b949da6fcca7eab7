// Prints how long 100,000 listing lines take through the main window's
// connection log, beside a reference measured in the same run on the same
// work, three rounds taken in turns, every run printed, the first included:
//
// - the log's file: Log_Connection stamps each line with the clock, works out
//   its file and hands it on, the event loop turning every 1,000 lines as
//   between the engine's reads, and the file written to its end;
// - the reference: the same entries stamped the same way (the log's clock, its
//   entry text), written through a buffer to one QFile kept open, the buffer
//   written every 1,000 lines;
// - the whole way through the window (Interface_UpdateLog), each line also
//   appended to the log window's text, hidden as it is from the start and
//   shown, for the record.
//
// Mark: the log's file at most 1.5 times the reference, the share the main
// window may add over the engine alone for a whole listing.
//
//   bench_connection_log
#include "bench_environment.h"
#include "bench_median.h"

#include "app/main.h"
#include "framework/core/clock.h"
#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/servers/log/connection_log_clock.h"
#include "mainwindow/servers/log/connection_log_text.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

constexpr int kBenchLogLines = 100'000;
constexpr int kLinesPerTurn = 1000;
constexpr int kRounds = 3;
constexpr double kMark = 1.5;

QString listingLine(int i)
{
    return QStringLiteral("-rw-r--r--   1 user     group        %1 Dec 16 12:00 file%2.txt\r\n").arg(i * 37).arg(i);
}

// The log's file alone, into the file of a connection of its own; ms.
double runLogFile(Dlg_Main& w, qint64 connectionNumber)
{
    w.Status_ConnectionID = connectionNumber;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kBenchLogLines; ++i) {
        w.Log_Connection(listingLine(i).chopped(2) + u'\n', 0);
        if (i % kLinesPerTurn == kLinesPerTurn - 1)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The same entries through a buffer into one file kept open; ms.
double runReference(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        qFatal("cannot open %s", qPrintable(path));
    ConnectionLogClock stamps;
    QByteArray buffer;
    for (int i = 0; i < kBenchLogLines; ++i) {
        buffer += ConnectionLog_Entry(listingLine(i).chopped(2) + u'\n', 0, stamps.Now()).toUtf8();
        if (i % kLinesPerTurn == kLinesPerTurn - 1) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    file.close();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Through the window, into the file of a connection of its own and the log
// window's text, emptied first; ms.
double runThroughWindow(Dlg_Main& w, qint64 connectionNumber)
{
    w.Dialog_Log->ED_Log()->SetText(QString());
    w.Status_ConnectionID = connectionNumber;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kBenchLogLines; ++i) {
        w.Interface_UpdateLog(listingLine(i), QString(), false);
        if (i % kLinesPerTurn == kLinesPerTurn - 1)
            QCoreApplication::processEvents();
    }
    w.Dialog_Log->ED_Log()->FlushAppends();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

QString perLine(double ms)
{
    return QString::number(ms * 1000.0 / kBenchLogLines, 'f', 2) + QStringLiteral(" us a line");
}

// A file's size, for the check that a run wrote all its entries.
qint64 fileSize(const QString& path)
{
    return QFile(path).size();
}

} // namespace

int main(int argc, char** argv)
{
    twbench::UseBuildTree();
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    twbench::UseHome(home.path());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    MainWindowFixture fixture;
    Dlg_Main& w = fixture.w();
    const auto showLogWindow = [&](bool shown) {
        if (shown)
            w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        else
            w.Dialog_Log->Close();
        QCoreApplication::processEvents();
    };
    const QString folder = App().Folder_ConnectionLogs.NativePath();
    const auto logPath = [&](qint64 number) {
        return folder + u'/' + ConnectionLog_FileName(number, tw::Clock_Now().date());
    };

    out << kBenchLogLines << " listing lines through the connection log, the event loop turning every "
        << kLinesPerTurn << " lines; mark: the log's file <= " << kMark << "x the reference\n";
    std::vector<double> ratios;
    for (int round = 1; round <= kRounds; ++round) {
        const qint64 number = round;
        const double logFile = runLogFile(w, number);
        const QString referencePath = folder + QStringLiteral("/reference %1.log").arg(round);
        const double reference = runReference(referencePath);
        showLogWindow(false);
        const double hidden = runThroughWindow(w, 100 + number);
        showLogWindow(true);
        const double shown = runThroughWindow(w, 200 + number);
        const double ratio = logFile / reference;
        ratios.push_back(ratio);
        out << "run " << round << ": the log's file " << qRound(logFile) << " ms (" << perLine(logFile)
            << "); reference, one QFile kept open through a buffer " << qRound(reference) << " ms ("
            << perLine(reference) << "); ratio " << QString::number(ratio, 'f', 2) << ", mark <= " << kMark << ": "
            << (ratio <= kMark ? "met" : "NOT met") << "\n";
        out << "       through the window, log window hidden: " << qRound(hidden) << " ms (" << perLine(hidden)
            << "), shown: " << qRound(shown) << " ms (" << perLine(shown) << ")\n";
        out.flush();
        if (fileSize(logPath(number)) != fileSize(referencePath))
            out << "       the log's file and the reference differ in size: " << fileSize(logPath(number)) << " and "
                << fileSize(referencePath) << " bytes\n";
    }
    const double median = twbench::Median(ratios);
    out << "median ratio " << QString::number(median, 'f', 2) << ", mark <= " << kMark << ": "
        << (median <= kMark ? "met" : "NOT met") << "\n";
    out << "log window lines of the last run: " << w.Dialog_Log->ED_Log()->blockCount() << "\n";
    return 0;
}
