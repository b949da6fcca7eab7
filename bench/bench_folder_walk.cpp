// Prints what a folder walk costs for each entry of a large folder: a folder
// download lists a folder of 10,000, 100,000 and 1,000,000 files, received
// over a local data connection, parsed and queued entry by entry as the walk's
// work, from the "LIST" command to the moment the walk takes up the folder's
// first entry; beside it the plain listing of the same folder, parsed and
// reported without queueing, from "LIST" to its end event. With each figure
// the longest the event loop went without serving a 5 ms timer, less the 5 ms:
// what a window would seem frozen for. The server is scripted and runs in a
// thread of its own, so its writing holds no turn of the loop measured. Every
// run is printed, the first of the process too, walk and listing in turn.
//
//   bench_folder_walk [runs]
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_interface_handler.h"
#include "framework/core/host.h"
#include "framework/core/services.h"
#include "support/scripted_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kWaitMs = 5 * 60 * 1000;

QByteArray PathReply(const QByteArray& path)
{
    return "257 \"" + path + "\" is the current directory\r\n";
}

// A folder of files as a Unix server lists it.
QByteArray Listing(int entries)
{
    QByteArray text;
    text.reserve(qsizetype(entries) * 56);
    for (int i = 0; i < entries; ++i)
        text += QByteArrayLiteral("-rw-r--r-- 1 user group 4096 Mar  5  2021 file") + QByteArray::number(i)
                + QByteArrayLiteral("\r\n");
    return text;
}

// The scripted server in a thread of its own; each script is set in its thread.
class BenchHost : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override
    {
        std::fprintf(stderr, "exception: %s %s\n", qPrintable(location), qPrintable(kind));
    }
    tw::FolderItem Folder_Temporary() const override { return tw::FolderItem(temporary.path()); }
    QString Prefs_TextFile_Ext() const override { return QStringLiteral("txt"); }
    QTemporaryDir temporary;
};

class ServerThread {
public:
    ServerThread()
    {
        thread.start();
        Run([this] {
            server = new twtest::ScriptedServer;
            started = server->start();
            server->setGreeting("220 Bench\r\n");
            server->setChunkPauseMs(0);
            server->setTransferTimeoutMs(kWaitMs);
        });
    }
    ~ServerThread()
    {
        Run([this] { delete server; });
        thread.quit();
        thread.wait();
    }

    void Run(const std::function<void()>& body)
    {
        QTimer waker;
        waker.moveToThread(&thread);
        QMetaObject::invokeMethod(&waker, body, Qt::BlockingQueuedConnection);
    }
    QThread thread;
    twtest::ScriptedServer* server = nullptr;
    bool started = false;
};

// The longest gap between the ticks of a 5 ms timer, less the 5 ms: one gap
// may take in the handlers of more than one event.
class StallWatch {
public:
    StallWatch()
    {
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            longestMs = qMax(longestMs, clock.restart() - 5);
        });
    }
    void Start()
    {
        longestMs = 0;
        clock.start();
        tick.start();
    }
    qint64 Longest() const { return longestMs; }
    qint64 Stop()
    {
        tick.stop();
        return longestMs;
    }

private:
    QTimer tick;
    QElapsedTimer clock;
    qint64 longestMs = 0;
};

class Listener : public FTP_InterfaceHandler {
public:
    explicit Listener(const StallWatch& watch) : stalls(watch)
    {
        CommandSent.Bind([this](const QString& text, const QString&) {
            if (text.startsWith(QStringLiteral("> LIST")))
                listSentMs = clock.elapsed();
        });
        DirectoryListItem.Bind([this](const FTP_DirectoryItemPtr&) { ++entries; });
        DirectoryListComplete.Bind([this] {
            ++listings;
            Done();
        });
        // The folder's own row, then its first entry: the walk has queued the folder.
        FileDownloadInitiated.Bind([this](const QString&, qint64) {
            if (++downloadItems == 2)
                Done();
        });
        DownloadProcessComplete.Bind([this](bool) { ++downloadEnds; });
        CommandError.Bind([this](qint64, const QString&) { ++errors; });
    }

    const StallWatch& stalls;
    QElapsedTimer clock;
    qint64 listSentMs = -1;
    qint64 doneMs = -1;
    qint64 entries = 0;
    qint64 downloadEnds = 0;
    qint64 listings = 0;
    qint64 downloadItems = 0;
    // The refused listings that end the login and each return to "/".
    qint64 errors = 0;
    // The longest turn up to the end of the folder's listing.
    qint64 doneStallMs = -1;

private:
    void Done()
    {
        doneMs = clock.elapsed();
        doneStallMs = stalls.Longest();
    }
};

bool WaitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

struct Figures {
    qint64 ms = -1;
    // The longest turn up to the end of the listing, and up to the run's end
    // back in "/", which lets the folder's rows go.
    qint64 stallMs = -1;
    qint64 runStallMs = -1;
};

// A folder download of "big": its listing is queued, then the first entry's
// "TYPE I" is refused, which ends the run back in "/".
Figures Walk(ServerThread& server, FTP_CommandSocket& socket, Listener& listener, const QByteArray& listing,
             const QString& destination, StallWatch& stalls)
{
    server.Run([&] {
        twtest::ScriptedServer& s = *server.server;
        s.expect("TYPE I", "200 Type set to I.\r\n");
        s.expect("CWD big", "250 Okay.\r\n");
        s.expect("PWD", PathReply("/big"));
        s.expectPassiveListing(listing);
        s.expect("TYPE I", "550 Enough.\r\n");
        s.expect("CWD /", "250 Okay.\r\n");
        s.expect("PWD", PathReply("/"));
    });
    const qint64 ends = listener.downloadEnds;
    listener.downloadItems = 0;
    listener.doneMs = -1;
    listener.clock.start();
    stalls.Start();
    FTP_DirectoryItem folder;
    folder.Name = QStringLiteral("big");
    folder.Folder = true;
    folder.Location = QStringLiteral("/");
    socket.Download(folder, tw::FolderItem(destination), QString(), QString(), QString());
    if (!WaitFor([&] { return listener.downloadEnds == ends + 1; }) || listener.downloadItems < 2)
        return {};
    return {listener.doneMs - listener.listSentMs, listener.doneStallMs, stalls.Stop()};
}

// The plain listing of "big", then back to "/", whose listing is refused.
Figures PlainListing(ServerThread& server, FTP_CommandSocket& socket, Listener& listener, const QByteArray& listing,
                     StallWatch& stalls)
{
    server.Run([&] {
        twtest::ScriptedServer& s = *server.server;
        s.expect("CWD /big", "250 Okay.\r\n");
        s.expect("PWD", PathReply("/big"));
        s.expectPassiveListing(listing);
    });
    const qint64 listings = listener.listings;
    listener.entries = 0;
    listener.clock.start();
    stalls.Start();
    socket.ChangeDirectory(QStringLiteral("/big"));
    if (!WaitFor([&] { return listener.listings == listings + 1; }))
        return {};
    const qint64 ms = listener.doneMs - listener.listSentMs;
    const qint64 stallMs = listener.doneStallMs;
    server.Run([&] {
        twtest::ScriptedServer& s = *server.server;
        s.expect("CWD /", "250 Okay.\r\n");
        s.expect("PWD", PathReply("/"));
        s.expect("PASV", "425 No listing.\r\n");
    });
    const qint64 errors = listener.errors;
    socket.ChangeDirectory(QStringLiteral("/"));
    const bool back = WaitFor([&] { return listener.errors == errors + 1; });
    return back && listener.entries > 0 ? Figures{ms, stallMs, stalls.Stop()} : Figures{};
}

QString PerEntry(qint64 ms, int entries)
{
    return ms < 0 ? QStringLiteral("failed") : QString::asprintf("%6.2f us", double(ms) * 1000.0 / entries);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    BenchHost host;
    const tw::ScopedService<tw::Host> useHost(host);

    ServerThread server;
    if (!server.started) {
        out << "the scripted server did not start" << Qt::endl;
        return 1;
    }
    server.Run([&] {
        twtest::ScriptedServer& s = *server.server;
        s.expect("USER", "331 Password required\r\n");
        s.expect("PASS", "230 Logged in\r\n");
        s.expect("FEAT", "211 End\r\n");
        s.expect("NOOP", "200 NOOP ok\r\n");
        s.expect("SYST", "215 UNIX Type: L8\r\n");
        s.expect("PWD", PathReply("/"));
        s.expect("PASV", "425 No listing.\r\n");
    });
    StallWatch stalls;
    auto listener = QSharedPointer<Listener>::create(stalls);
    auto record = FTP_ServerPtr::create(QStringLiteral("Bench"), QStringLiteral("127.0.0.1"), server.server->port(),
                                        QString(), QString(), true, QStringLiteral("bench"), QStringLiteral("bench"),
                                        0, QString(), FTP_Date::create(), false, QString());
    FTP_CommandSocket socket(listener, record, -1);
    socket.Connect();
    if (!WaitFor([&] { return listener->errors == 1; })) {
        out << "the login did not end" << Qt::endl;
        server.Run([&] { out << server.server->describe() << Qt::endl; });
        return 1;
    }

    const QTemporaryDir destination;
    out << "Folder walk (a folder download's listing, queued) beside the plain listing of the same folder,\n"
           "from \"LIST\" to the walk's first entry / the listing's end; the longest the event loop went without\n"
           "serving a 5 ms timer.\n"
        << "Stalls: up to the listing's end, and (in brackets) up to the run's end back in \"/\".\n"
        << QString::asprintf("  %-9s %3s %11s %17s %14s %17s %7s\n", "entries", "run", "walk/entry", "walk stall",
                             "listing/entry", "listing stall", "ratio");
    for (const int entries : {10'000, 100'000, 1'000'000}) {
        const QByteArray listing = Listing(entries);
        for (int run = 1; run <= runs; ++run) {
            const Figures walk = Walk(server, socket, *listener, listing, destination.path(), stalls);
            const Figures plain = PlainListing(server, socket, *listener, listing, stalls);
            const QString ratio = walk.ms >= 0 && plain.ms > 0
                ? QString::asprintf("%.2fx", double(walk.ms) / double(plain.ms))
                : QStringLiteral("-");
            out << QString::asprintf("  %-9d %3d %11s %6lld ms (%4lld) %14s %6lld ms (%4lld) %7s\n", entries, run,
                                     qPrintable(PerEntry(walk.ms, entries)), walk.stallMs, walk.runStallMs,
                                     qPrintable(PerEntry(plain.ms, entries)), plain.stallMs, plain.runStallMs,
                                     qPrintable(ratio))
                << Qt::flush;
            if (walk.ms < 0 || plain.ms < 0) {
                server.Run([&] { out << server.server->describe() << Qt::endl; });
                return 1;
            }
        }
    }
    return 0;
}
