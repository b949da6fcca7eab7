// Downloads and uploads one large generated file through a local vsftpd,
// plain and "FTPES", and prints for each the median throughput of five runs
// beside curl's for the same transfer (curl writing to a file; every transfer
// writes a file not there yet), run in turn with ours so that both see the
// same load, and their ratio; then the peak resident size (it must not grow
// with the file size).
//
//   bench_transfers [size in MiB, default 1024] [runs, default 5]

#include "bench_median.h"
#include "bench_paths.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_interface_handler.h"
#include "framework/core/host.h"
#include "framework/core/services.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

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

// Ends a local event loop on the run's end event; replaces existing files.
class Listener : public FTP_InterfaceHandler {
public:
    QEventLoop* loop = nullptr;
    bool ok = false;
    bool loggedIn = false;
    // A command of the bench's own is out; its reply ends the wait.
    bool awaitingReply = false;
    Listener()
    {
        DirectoryListComplete.Bind([this] { Quit(true); });
        CommandResponse.Bind([this](const QString&) {
            if (std::exchange(awaitingReply, false))
                Quit(true);
        });
        DownloadProcessComplete.Bind([this](bool success) { Quit(ok && success); });
        UploadProcessComplete.Bind([this](bool success) { Quit(ok && success); });
        FileDownloadComplete.Bind([this](const QString&, const QString&, const tw::FolderItem&, bool success,
                                         const QString&) {
            ok = ok && success;
        });
        FileUploadComplete.Bind(
            [this](const tw::FolderItem&, const QString&, bool success, const QString&, const FTP_Window&) {
                ok = ok && success;
            });
        FileDownloadOverwrite.Bind([](const tw::FolderItem&) { return FTP_OverwriteAnswer::Replace; });
        FileUploadOverwrite.Bind([](const tw::FolderItem&) { return FTP_OverwriteAnswer::Replace; });
    }
    void Quit(bool success)
    {
        ok = success;
        if (loop)
            loop->quit();
    }
};

bool Wait(Listener& listener, const std::function<void()>& start)
{
    QEventLoop loop;
    listener.loop = &loop;
    listener.ok = true;
    QTimer::singleShot(30 * 60 * 1000, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    listener.loop = nullptr;
    return listener.ok;
}

long PeakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool Generate(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(8 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        const qint64 n = qMin<qint64>(left, block.size());
        if (file.write(block.constData(), n) != n)
            return false;
    }
    return true;
}

// The file is gone, or was never there.
bool Absent(const QString& path)
{
    return !QFile::exists(path) || QFile::remove(path);
}

double MBps(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / 1e6 / (double(ms) / 1000.0) : 0.0;
}

// curl's own average speed for the same transfer, or a negative figure.
double Curl(const QString& curl, const QStringList& arguments)
{
    QProcess process;
    process.start(curl, arguments);
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0)
        return -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().toDouble() / 1e6;
}

// One transfer's figures, ours and curl's, one of each per run.
struct Figures {
    const char* name;
    std::vector<double> ours;
    std::vector<double> curl;
    bool failed = false;
};

void Print(const char* kind, const Figures& f)
{
    const double ours = twbench::Median(f.ours);
    const double curl = twbench::Median(f.curl);
    std::printf("%-6s %-9s %9.1f %9.1f %7.2fx%s\n", kind, f.name, ours, curl, curl > 0 ? ours / curl : 0.0,
                f.failed ? "  (FAILED)" : "");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("TW_SOURCE_DIR", twbench::kSourceTree);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    const qint64 size = mib * 1024 * 1024;
    BenchHost host;
    const tw::ScopedService<tw::Host> useHost(host);
    if (!twtest::TestCa::trustInProcess()) {
        std::fprintf(stderr, "test CA: %s\n", qPrintable(twtest::TestCa::trusted().errorString()));
        return 1;
    }
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("big.bin"));
    std::printf("generating %lld MiB...\n", static_cast<long long>(mib));
    if (!Generate(source, size))
        return 1;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));

    for (const bool ftpes : {false, true}) {
        twtest::VsftpdServer server(twtest::VsftpdOptions{.tls = ftpes});
        if (!server.start()) {
            std::fprintf(stderr, "vsftpd: %s\n", qPrintable(server.errorString()));
            return 1;
        }
        const twtest::FtpAccount account = server.account();
        auto listener = QSharedPointer<Listener>::create();
        auto record = FTP_ServerPtr::create(QStringLiteral("bench"), account.host, account.port, QString(), QString(),
                                            true, account.user, account.password, ftpes ? 1 : 0, QString(),
                                            FTP_Date::create(), false, QString());
        FTP_CommandSocket connection(listener, record, -1);
        if (!Wait(*listener, [&] { connection.Connect(); })) {
            std::fprintf(stderr, "login failed\n%s\n", qPrintable(server.log()));
            return 1;
        }
        const char* kind = ftpes ? "FTPES" : "plain";
        const QString url = QStringLiteral("ftp://%1:%2/%3/").arg(account.host).arg(account.port).arg(server.rootPath());
        QStringList common{QStringLiteral("-s"), QStringLiteral("-u"), account.user + u':' + account.password};
        if (ftpes)
            common << QStringLiteral("--ssl-reqd") << QStringLiteral("--cacert")
                   << twtest::TestCa::trusted().caCertificatePath();

        QTemporaryDir down;
        FTP_DirectoryItem item;
        item.Name = QStringLiteral("big.bin");
        item.Size = quint64(size);
        Figures upload{"upload", {}, {}};
        Figures download{"download", {}, {}};
        // Every transfer writes a file that is not there yet. Writing over the
        // last run's copy adds the freeing of that copy and, on ext4, a flush
        // of the new file: inside our download's time (at its rename), after
        // curl's (at its close). vsftpd closes an uploaded file, and flushes
        // it, after its "226": our transfers start once it has answered a
        // "NOOP", as curl's start on a server process of their own, and the
        // server's copy goes after that answer, or vsftpd's close would free it.
        const QDir stored(server.rootPath());
        const auto settled = [&] {
            return Wait(*listener, [&] {
                listener->awaitingReply = true;
                connection.SendCommand(QStringLiteral("NOOP"));
            });
        };
        for (int run = 0; run < runs; ++run) {
            upload.failed |= !settled() || !Absent(stored.filePath(QStringLiteral("big.bin")));
            QElapsedTimer clock;
            clock.start();
            upload.failed |=
                !Wait(*listener, [&] { connection.Upload(tw::FolderItem(source), QString(), false, QString()); });
            upload.ours.push_back(MBps(size, clock.elapsed()));
            download.failed |= !settled() || !Absent(down.filePath(QStringLiteral("big.bin")));
            clock.restart();
            download.failed |= !Wait(*listener, [&] {
                connection.Download(item, tw::FolderItem(down.path()), QString(), QString(), QString());
            });
            download.ours.push_back(MBps(size, clock.elapsed()));
            if (curl.isEmpty())
                continue;
            upload.failed |= !Absent(stored.filePath(QStringLiteral("curl.bin")));
            upload.curl.push_back(Curl(curl, common + QStringList{QStringLiteral("-T"), source, QStringLiteral("-w"),
                                                                  QStringLiteral("%{speed_upload}"),
                                                                  url + QStringLiteral("curl.bin")}));
            download.failed |= !Absent(down.filePath(QStringLiteral("curl.bin")));
            download.curl.push_back(Curl(curl, common + QStringList{QStringLiteral("-o"),
                                                                    down.filePath(QStringLiteral("curl.bin")),
                                                                    QStringLiteral("-w"),
                                                                    QStringLiteral("%{speed_download}"),
                                                                    url + QStringLiteral("big.bin")}));
        }
        if (!ftpes)
            std::printf("%-6s %-9s %9s %9s %8s   (MB/s, median of %d runs)\n", "", "", "ours", "curl", "ratio", runs);
        Print(kind, upload);
        Print(kind, download);
        std::printf("%s peak resident size: %ld KiB\n", kind, PeakRssKiB());
        std::fflush(stdout);
    }
    return 0;
}
