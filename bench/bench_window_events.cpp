// Prints what the main window adds to the engine's own speed, against local
// servers, each beside the engine alone in the same run and every run printed:
//   - a 100,000-entry folder opened: from the change of folder to its last row
//     painted in the remote list, against the engine alone to its end event
//     (the mark: the window within 1.5 times the engine's, in every run);
//   - a 1 GiB download through the window and through the engine alone with a
//     bare listener, each from the start to its end event, every round
//     printed (the mark: the window's median within 5 % of the engine's).
//
//   bench_window_events [pyftpdlib|vsftpd] [listing|download]
#include "bench_environment.h"
#include "bench_folders.h"
#include "bench_median.h"
#include "bench_processor_time.h"
#include "window_bench_support.h"

#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/layout/main_window_fixture.h"
#include "support/pyftpdlib_server.h"
#include "support/vsftpd_server.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kBenchEntries = 100'000;
constexpr int kBenchListingRuns = 3;
constexpr double kBenchListingMark = 1.5;
constexpr qint64 kBenchDownloadBytes = qint64(1) << 30;

// The window's connections, each behind a timing listener.
class TimedFactory final : public EngineFactory {
public:
    QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                             const FTP_ServerPtr& server, qint64 row) override
    {
        last = QSharedPointer<twbench::TimedListener>::create(listener);
        return EngineFactory::Production().Create(last, server, row);
    }
    QSharedPointer<twbench::TimedListener> last;

private:
    tw::ScopedService<EngineFactory> use_{*this};
};

bool benchWait(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// A sparse file of that size: the server reads zeros without the disk holding
// them. It is read through once, so that the first download does not fill the
// system's cache with it for the ones after.
bool benchBigFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(size))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    while (file.read(block.data(), block.size()) > 0) {
    }
    return file.atEnd();
}

QString benchInside(const QString& home, const QString& name)
{
    return home.endsWith(u'/') ? home + name : home + u'/' + name;
}

struct BenchServer {
    std::unique_ptr<twtest::PyftpdlibServer> pyftpdlib;
    std::unique_ptr<twtest::VsftpdServer> vsftpd;
    twtest::FtpAccount account;
    QString root;

    bool start(bool useVsftpd, QTextStream& out)
    {
        if (useVsftpd) {
            vsftpd = std::make_unique<twtest::VsftpdServer>(twtest::VsftpdOptions{.tls = false});
            if (!vsftpd->start()) {
                out << vsftpd->errorString() << Qt::endl;
                return false;
            }
            account = vsftpd->account();
            root = vsftpd->rootPath();
            return true;
        }
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>();
        if (!pyftpdlib->start()) {
            out << pyftpdlib->errorString() << Qt::endl;
            return false;
        }
        account = pyftpdlib->account();
        root = pyftpdlib->rootPath();
        return true;
    }
    FTP_ServerPtr record() const
    {
        return FTP_ServerPtr::create(QStringLiteral("Bench"), account.host, account.port, QString(), QString(), true,
                                     account.user, account.password, 0, QString(), FTP_Date::create(), false,
                                     QString());
    }
};

// A shown main window whose own connection has logged in to the server.
struct BenchWindow {
    MainWindowFixture fixture;
    TimedFactory factory;
    QSharedPointer<FTP_CommandSocket> connection;

    bool connect(const BenchServer& server, QTextStream& out)
    {
        fixture.show();
        connection = fixture.w().FTP_OpenConnection(server.record(), -1);
        connection->Connect();
        if (benchWait([&] { return factory.last->count(FTP_Event::DirectoryListComplete) == 1; }, 30000))
            return true;
        out << "the window's login did not end in a listing" << Qt::endl;
        return false;
    }
};

// Notes when the list is painted with all its rows once its listing has
// ended: the moment after that paint, the backing store's flush included.
class LastRowPainted final : public QObject {
public:
    LastRowPainted(tw::ListBox& list, const twbench::TimedListener& timed) : list_(list), timed_(timed)
    {
        list_.viewport()->installEventFilter(this);
    }
    void expect(int rows, int listings)
    {
        rows_ = rows;
        listings_ = listings;
        at = -1;
    }
    qint64 at = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at < 0 && timed_.count(FTP_Event::DirectoryListComplete) == listings_
            && list_.model()->rowCount() == rows_)
            QTimer::singleShot(0, this, [this] { at = at < 0 ? timed_.clock.elapsed() : at; });
        return false;
    }

private:
    tw::ListBox& list_;
    const twbench::TimedListener& timed_;
    int rows_ = -1;
    int listings_ = -1;
};

// One change of folder to the big one on the connection, until its listing's end event.
qint64 benchEngineListing(FTP_CommandSocket& connection, twbench::TimedListener& bare, const QString& home,
                          const QString& folder)
{
    int listings = bare.count(FTP_Event::DirectoryListComplete);
    connection.ChangeDirectory(home);
    if (!benchWait([&] { return bare.count(FTP_Event::DirectoryListComplete) == listings + 1; }, 30000))
        return -1;
    ++listings;
    const qint64 start = bare.clock.elapsed();
    connection.ChangeDirectory(folder);
    if (!benchWait([&] { return bare.count(FTP_Event::DirectoryListComplete) == listings + 1; }, 300000))
        return -1;
    return bare.handledAt(FTP_Event::DirectoryListComplete) - start;
}

struct WindowListing {
    qint64 painted = -1;
    qint64 complete = -1;
    qint64 lastItem = -1;
};

WindowListing benchWindowListing(BenchWindow& window, LastRowPainted& paint, const QString& home,
                                 const QString& folder)
{
    twbench::TimedListener& timed = *window.factory.last;
    const QSharedPointer<FTP_CommandSocket>& connection = window.connection;
    int listings = timed.count(FTP_Event::DirectoryListComplete);
    connection->ChangeDirectory(home);
    if (!benchWait([&] { return timed.count(FTP_Event::DirectoryListComplete) == listings + 1; }, 30000))
        return {};
    ++listings;
    // The home listing's own paint is not part of the big one's.
    QCoreApplication::processEvents();
    paint.expect(kBenchEntries, listings + 1);
    const qint64 start = timed.clock.elapsed();
    connection->ChangeDirectory(folder);
    if (!benchWait([&] { return paint.at >= 0; }, 300000))
        return {};
    return {paint.at - start, timed.handledAt(FTP_Event::DirectoryListComplete) - start,
            timed.handledAt(FTP_Event::DirectoryListItem) - start};
}

QString benchRatio(double ratio)
{
    return QString::number(ratio, 'f', 2) + u'x';
}

int benchListing(BenchServer& server, QTextStream& out)
{
    if (!twbench::FillFolder(server.root, QStringLiteral("big"), kBenchEntries)) {
        out << "cannot fill the folder" << Qt::endl;
        return 1;
    }
    auto bare = QSharedPointer<twbench::TimedListener>::create(nullptr);
    FTP_CommandSocket engine(bare, server.record(), -1);
    engine.Connect();
    if (!benchWait([&] { return bare->count(FTP_Event::DirectoryListComplete) == 1; }, 30000)) {
        out << "the engine's login did not end in a listing" << Qt::endl;
        return 1;
    }
    BenchWindow window;
    if (!window.connect(server, out))
        return 1;
    Dlg_Main& w = window.fixture.w();
    w.Interface_SelectPanel(2);
    LastRowPainted paint(*w.LB_Files(), *window.factory.last);
    const QString home = window.connection->GetCurrentPath();
    const QString folder = benchInside(home, QStringLiteral("big"));
    out << (server.vsftpd ? "vsftpd" : "pyftpdlib") << ", a " << kBenchEntries
        << "-entry folder, from the change of folder: the engine alone to its end event, the window to the last"
           " row painted (mark: the window within "
        << benchRatio(kBenchListingMark) << " the engine's, every run)\n";
    std::vector<qint64> engineMs, windowMs;
    std::vector<double> ratios;
    for (int run = 0; run < kBenchListingRuns; ++run) {
        const qint64 alone = benchEngineListing(engine, *bare, home, folder);
        const WindowListing shown = benchWindowListing(window, paint, home, folder);
        if (alone <= 0 || shown.painted <= 0 || w.LB_Files()->RowCount() != kBenchEntries) {
            out << "a listing did not complete: engine " << alone << " ms, window " << shown.painted << " ms, "
                << w.LB_Files()->RowCount() << " rows, shown " << w.LB_Files()->isVisible() << Qt::endl;
            return 1;
        }
        const double ratio = double(shown.painted) / double(alone);
        engineMs.push_back(alone);
        windowMs.push_back(shown.painted);
        ratios.push_back(ratio);
        out << "  run " << run + 1 << ": engine " << alone << " ms, window " << shown.painted
            << " ms (last entry handled at " << shown.lastItem << " ms, end event handled at " << shown.complete
            << " ms), " << benchRatio(ratio) << (ratio <= kBenchListingMark ? " met" : " NOT met") << '\n';
    }
    const bool met = std::all_of(ratios.begin(), ratios.end(), [](double r) { return r <= kBenchListingMark; });
    out << "  median: engine " << twbench::Median(engineMs) << " ms, window " << twbench::Median(windowMs)
        << " ms, " << benchRatio(twbench::Median(ratios)) << "; mark " << benchRatio(kBenchListingMark)
        << (met ? " met in every run" : " NOT met") << Qt::endl;
    engine.CloseConnection(true);
    return 0;
}

// One timed download: from its start to its end event, in ms, and the
// processor seconds this process took meanwhile; ms is -1 when it failed.
struct BenchTimes {
    qint64 ms = -1;
    double processor = 0;
};

// The engine alone: a connection whose listener answers nothing.
BenchTimes benchEngineDownload(BenchServer& server, const QString& target, QTextStream& out)
{
    auto bare = QSharedPointer<twbench::TimedListener>::create(nullptr);
    FTP_CommandSocket connection(bare, server.record(), -1);
    connection.Connect();
    if (!benchWait([&] { return bare->count(FTP_Event::DirectoryListComplete) == 1; }, 30000)) {
        out << "the engine's login did not end in a listing" << Qt::endl;
        return {};
    }
    FTP_DirectoryItem item;
    item.Name = QStringLiteral("big.bin");
    item.Size = quint64(kBenchDownloadBytes);
    const double processor = twbench::ProcessorSeconds();
    const qint64 start = bare->clock.elapsed();
    connection.Download(item, tw::FolderItem(target), QString(), QStringLiteral("I"), QString());
    if (!benchWait([&] { return bare->count(FTP_Event::DownloadProcessComplete) == 1; }, 600000))
        return {};
    const BenchTimes times{bare->clock.elapsed() - start, twbench::ProcessorSeconds() - processor};
    connection.CloseConnection(true);
    return times;
}

BenchTimes benchWindowDownload(BenchServer& server, const QString& target, QTextStream& out)
{
    BenchWindow window;
    if (!window.connect(server, out))
        return {};
    const TimedFactory& factory = window.factory;
    const QSharedPointer<FTP_CommandSocket>& connection = window.connection;
    window.fixture.w().Status_ProcessType = 0;
    FTP_DirectoryItem item;
    item.Name = QStringLiteral("big.bin");
    item.Size = quint64(kBenchDownloadBytes);
    const double processor = twbench::ProcessorSeconds();
    const qint64 start = factory.last->clock.elapsed();
    connection->Download(item, tw::FolderItem(target), QString(), QStringLiteral("I"), QString());
    if (!benchWait([&] { return factory.last->count(FTP_Event::DownloadProcessComplete) == 1; }, 600000))
        return {};
    const BenchTimes times{factory.last->clock.elapsed() - start, twbench::ProcessorSeconds() - processor};
    connection->CloseConnection(true);
    return times;
}

int benchDownload(BenchServer& server, QTextStream& out)
{
    if (!benchBigFile(QDir(server.root).filePath(QStringLiteral("big.bin")), kBenchDownloadBytes)) {
        out << "cannot make the file" << Qt::endl;
        return 1;
    }
    // Each six times, in turn, and the one that goes first changes every
    // round, so that each meets what the one before it left (its gigabyte
    // freed and written back) as often as the other. Each starts with the last
    // one's file removed and the disk settled; the medians are compared.
    constexpr int kRounds = 6;
    std::vector<qint64> engine;
    std::vector<qint64> window;
    // The processor seconds of each, this process's own: the window's work shows
    // there whatever else the machine does.
    std::vector<double> engineCpu;
    std::vector<double> windowCpu;
    const auto behind = [](qint64 windowMs, qint64 engineMs) {
        return 100.0 * double(windowMs - engineMs) / double(engineMs);
    };
    for (int round = 0; round < kRounds; ++round) {
        const bool windowFirst = round % 2 == 1;
        for (const bool throughWindow : {windowFirst, !windowFirst}) {
            QTemporaryDir target;
            ::sync();
            const BenchTimes times = throughWindow ? benchWindowDownload(server, target.path(), out)
                                                   : benchEngineDownload(server, target.path(), out);
            if (times.ms <= 0) {
                out << "a download did not complete" << Qt::endl;
                return 1;
            }
            (throughWindow ? window : engine).push_back(times.ms);
            (throughWindow ? windowCpu : engineCpu).push_back(times.processor);
        }
        out << "  round " << round + 1 << (windowFirst ? " (window first)" : " (engine first)") << ": engine "
            << engine.back() << " ms (" << QString::number(engineCpu.back(), 'f', 2) << " s processor), window "
            << window.back() << " ms (" << QString::number(windowCpu.back(), 'f', 2) << " s processor), "
            << QString::number(behind(window.back(), engine.back()), 'f', 1) << " %\n";
    }
    const qint64 engineMs = twbench::Median(engine);
    const qint64 windowMs = twbench::Median(window);
    const double windowBehind = behind(windowMs, engineMs);
    const auto rate = [](qint64 ms) { return double(kBenchDownloadBytes) / 1048576.0 * 1000.0 / double(ms); };
    out << (server.vsftpd ? "vsftpd" : "pyftpdlib") << ", 1 GiB download, median of " << kRounds << " rounds:\n"
        << "  the engine alone:   " << engineMs << " ms (" << QString::number(rate(engineMs), 'f', 0) << " MiB/s)\n"
        << "  through the window: " << windowMs << " ms (" << QString::number(rate(windowMs), 'f', 0) << " MiB/s)\n"
        << "  the window against the engine: " << QString::number(windowBehind, 'f', 1)
        << " % (mark: within 5 %: " << (windowBehind <= 5.0 ? "met" : "NOT met") << ")\n"
        << "  processor time, median: engine " << QString::number(twbench::Median(engineCpu), 'f', 2)
        << " s, window " << QString::number(twbench::Median(windowCpu), 'f', 2) << " s" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    twbench::UseBuildTree();
    // The program's folders in a home of its own, not the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    twbench::UseHome(home.path());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    BenchServer server;
    if (!server.start(args.contains(QStringLiteral("vsftpd")), out))
        return 1;
    const bool listing = !args.contains(QStringLiteral("download"));
    const bool download = !args.contains(QStringLiteral("listing"));
    int result = 0;
    if (listing)
        result |= benchListing(server, out);
    if (download)
        result |= benchDownload(server, out);
    return result;
}
