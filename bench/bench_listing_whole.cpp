// Prints how fast a whole listing comes in: a local server lists a
// 100,000-entry folder, received over the data connection, parsed and reported
// entry by entry, from the "LIST" command to the end event and to the last
// entry; beside it curl's time for the same listing, run in turn with ours so
// that both see the same load, medians of five runs. curl's time is its whole
// session for the big folder (to /dev/null) less its whole session for a
// 10-entry folder, so that its connection and login, which ours does not count
// here, are left out of it too; the session's own time is printed beside it.
// Then the time of a 10-entry listing from the change of directory to its end
// event.
//
//   bench_listing_whole [pyftpdlib|vsftpd] [plain|ftpes] [passive|active]
#include "bench_folders.h"
#include "bench_median.h"
#include "bench_paths.h"
#include "bench_processor_time.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_interface_handler.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 100'000;
constexpr int kSmallEntries = 10;
constexpr int kRuns = 5;

class Counter : public FTP_InterfaceHandler {
public:
    QElapsedTimer clock;
    qint64 entries = 0;
    qint64 lastEntryMs = 0;
    qint64 completeMs = -1;
    int listings = 0;
    qint64 errors = 0;

    qint64 listSentMs = -1;

    Counter()
    {
        DirectoryListInitiated.Bind([this] {
            entries = 0;
            completeMs = -1;
        });
        CommandSent.Bind([this](const QString& text, const QString&) {
            if (text.startsWith(QStringLiteral("> LIST")))
                listSentMs = clock.elapsed();
        });
        DirectoryListItem.Bind([this](const FTP_DirectoryItemPtr&) {
            ++entries;
            lastEntryMs = clock.elapsed();
        });
        DirectoryListComplete.Bind([this] {
            completeMs = clock.elapsed();
            ++listings;
        });
        CommandError.Bind([this](qint64, const QString&) { ++errors; });
        SocketError.Bind([this](qint64) { ++errors; });
        DataTransferError.Bind([this](qint64) { ++errors; });
    }
};

// curl's whole session for the listing of the folder, in ms; negative when it failed.
qint64 CurlMs(const QString& curl, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(curl, arguments);
    if (!process.waitForFinished(5 * 60 * 1000) || process.exitCode() != 0)
        return -1;
    return timer.elapsed();
}

// The wait sleeps between events: a loop that polled would take a processor
// from the server, whose listing is most of the time measured. The tick wakes
// it to look at the deadline.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer tick;
    tick.start(50);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The processor time this process has used, in ms: the servers run in
// processes of their own, so this is the client's share of a listing.
qint64 ProcessorMs()
{
    return qint64(twbench::ProcessorSeconds() * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    // The server fixtures find their scripts through the source tree.
    if (qEnvironmentVariableIsEmpty("TW_SOURCE_DIR"))
        qputenv("TW_SOURCE_DIR", twbench::kSourceTree);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const bool vsftpd = args.contains(QStringLiteral("vsftpd"));
    const bool ftpes = args.contains(QStringLiteral("ftpes"));
    const bool active = args.contains(QStringLiteral("active"));
    if (ftpes && !twtest::TestCa::trustInProcess()) {
        out << "test CA: " << twtest::TestCa::trusted().errorString() << Qt::endl;
        return 1;
    }

    std::unique_ptr<twtest::PyftpdlibServer> pyftpdlib;
    std::unique_ptr<twtest::VsftpdServer> vsftpdServer;
    twtest::FtpAccount account;
    QString root;
    if (vsftpd) {
        vsftpdServer = std::make_unique<twtest::VsftpdServer>();
        if (!vsftpdServer->start()) {
            out << vsftpdServer->errorString() << Qt::endl;
            return 1;
        }
        account = vsftpdServer->account();
        root = vsftpdServer->rootPath();
    } else {
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>(twtest::PyftpdlibOptions{.tls = ftpes});
        if (!pyftpdlib->start()) {
            out << pyftpdlib->errorString() << Qt::endl;
            return 1;
        }
        account = pyftpdlib->account();
        root = pyftpdlib->rootPath();
    }
    if (!twbench::FillFolder(root, QStringLiteral("big"), kEntries)
        || !twbench::FillFolder(root, QStringLiteral("small"), kSmallEntries)) {
        out << "cannot make the folder in " << root << Qt::endl;
        return 1;
    }

    auto record = FTP_ServerPtr::create(QStringLiteral("Bench"), account.host, account.port, QString(), QString(),
                                        !active, account.user, account.password, ftpes ? 1 : 0, QString(),
                                        FTP_Date::create(), false, QString());
    auto counter = QSharedPointer<Counter>::create();
    FTP_CommandSocket socket(counter, record, -1);
    socket.Connect();
    if (!WaitFor([&] { return counter->listings == 1; }, 30000)) {
        out << "the login did not end in a listing" << Qt::endl;
        return 1;
    }
    const QString home = socket.GetCurrentPath();
    const auto inHome = [&](const QString& name) { return home.endsWith(u'/') ? home + name : home + u'/' + name; };
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    QStringList curlArguments{QStringLiteral("-s"), QStringLiteral("-u"), account.user + u':' + account.password};
    if (ftpes)
        curlArguments << QStringLiteral("--ssl-reqd") << QStringLiteral("--cacert")
                      << twtest::TestCa::trusted().caCertificatePath();
    if (active)
        curlArguments << QStringLiteral("-P") << QStringLiteral("127.0.0.1");
    const auto curlListing = [&](const QString& folder) {
        return QStringList(curlArguments)
               << QStringLiteral("ftp://%1:%2/%3/").arg(account.host).arg(account.port).arg(inHome(folder));
    };

    std::vector<qint64> fromList, lastFromList, whole, curlMs, curlSessionMs, processorMs;
    qint64 entries = 0;
    for (int run = 0; run < kRuns; ++run) {
        const int listings = counter->listings;
        counter->clock.start();
        const qint64 processorBefore = ProcessorMs();
        socket.ChangeDirectory(inHome(QStringLiteral("big")));
        if (!WaitFor([&] { return counter->listings == listings + 1; }, 300000) || counter->errors > 0) {
            out << "the listing did not complete" << Qt::endl;
            return 1;
        }
        processorMs.push_back(ProcessorMs() - processorBefore);
        entries = counter->entries;
        fromList.push_back(counter->completeMs - counter->listSentMs);
        lastFromList.push_back(counter->lastEntryMs - counter->listSentMs);
        whole.push_back(counter->completeMs);
        if (!curl.isEmpty()) {
            const qint64 big = CurlMs(curl, curlListing(QStringLiteral("big")));
            const qint64 session = CurlMs(curl, curlListing(QStringLiteral("small")));
            curlMs.push_back(big >= 0 && session >= 0 ? big - session : -1);
            curlSessionMs.push_back(session);
        }
    }

    const int listings = counter->listings;
    counter->clock.start();
    socket.ChangeDirectory(inHome(QStringLiteral("small")));
    if (!WaitFor([&] { return counter->listings == listings + 1; }, 30000) || counter->entries != kSmallEntries) {
        out << "the small listing did not complete" << Qt::endl;
        return 1;
    }
    const qint64 small = counter->completeMs;

    const qint64 ours = twbench::Median(fromList);
    const bool curlRan = !curlMs.empty() && *std::min_element(curlMs.begin(), curlMs.end()) >= 0;
    const qint64 theirs = curlRan ? twbench::Median(curlMs) : -1;
    const QString ratio = theirs > 0 ? QString::asprintf("%.2fx", double(ours) / double(theirs)) : QStringLiteral("-");
    out << (vsftpd ? "vsftpd" : "pyftpdlib") << ", " << (ftpes ? "FTPES" : "plain") << ", "
        << (active ? "active" : "passive") << ": " << entries << " entries, median of " << kRuns << " runs\n"
        << QString::asprintf("  %-26s %7s %7s %7s   (ms; curl: its session less that of a 10-entry folder, "
                             "%lld ms)\n",
                             "", "ours", "curl", "ratio", curlRan ? twbench::Median(curlSessionMs) : -1)
        << QString::asprintf("  %-26s %7lld %7lld %7s\n", "\"LIST\" to the end event", ours, theirs, qPrintable(ratio))
        << "  \"LIST\" to the last entry:   " << twbench::Median(lastFromList) << " ms; "
        << qint64(double(entries) * 1000.0 / double(qMax<qint64>(1, ours))) << " entries/s to the end event\n"
        << "  change of folder to the end: " << twbench::Median(whole) << " ms, of which this process's processor time "
        << twbench::Median(processorMs) << " ms (the rest is the server's and the connection's)\n"
        << "  10-entry listing, change of folder to the end event: " << small << " ms" << Qt::endl;
    return 0;
}
