// Downloads and uploads one large generated file through a local vsftpd,
// plain and "FTPES", each half in a process of its own, so that its first
// transfer is the first of a fresh process, as the user's first download after
// the program starts is. Every run prints our throughput beside curl's and
// lftp's for the same transfer, run in turn with ours so that all see the same
// load; then the first run and the median of all runs, each with its mark.
//
// Ours is timed from the transfer's start on a logged-in connection to its end
// event: its commands, its data connection and its TLS handshake included.
// curl is timed by its own clock over its data phase only (from the transfer
// command's answer, time_pretransfer, to its end, time_total), never its
// login. lftp is driven logged in, command by command, and timed like ours.
// curl writes a download to its file in small blocks; a second curl download
// of each run goes to /dev/null, and where that one is much faster, the output
// says the file writes hold curl back.
//
//   bench_transfers [size in MiB, default 1024] [runs, default 5] [plain|ftpes]

#include "bench_median.h"
#include "bench_paths.h"
#include "bench_processor_time.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_interface_handler.h"
#include "framework/core/host.h"
#include "framework/core/services.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
#include <optional>
#include <utility>
#include <vector>

namespace {

// The mark of an FTPES download: at least curl's data phase, the first included.
constexpr double kDownloadMark = 1.0;
// curl's download to its file this much below its download to /dev/null is held back by its writes.
constexpr double kWritesHoldBack = 0.9;
constexpr int kToolLimitMs = 30 * 60 * 1000;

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
    QTimer::singleShot(kToolLimitMs, &loop, &QEventLoop::quit);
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

// In small blocks: a large block freed would raise the allocator's limits
// for the transfers after it, which the user's first transfer does not have.
bool Generate(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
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

double MBps(qint64 bytes, double seconds)
{
    return seconds > 0 ? double(bytes) / 1e6 / seconds : -1;
}

// curl's rate over its data phase by its own clock, or none when it failed.
std::optional<double> Curl(const QString& curl, const QStringList& arguments, qint64 bytes)
{
    QProcess process;
    process.start(curl,
                  arguments + QStringList{QStringLiteral("-w"), QStringLiteral("%{time_pretransfer} %{time_total}")});
    if (!process.waitForFinished(kToolLimitMs) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> times = process.readAllStandardOutput().trimmed().split(' ');
    if (times.size() != 2)
        return std::nullopt;
    return MBps(bytes, times[1].toDouble() - times[0].toDouble());
}

// lftp, logged in once and then given one command at a time; each command is
// followed by an echo of a marker, whose line ends the command's wait.
class Lftp {
public:
    bool Start(const QString& program, const twtest::FtpAccount& account, const QString& folder, bool ftpes)
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, {QStringLiteral("-f"), QStringLiteral("/dev/stdin")});
        if (!process_.waitForStarted())
            return false;
        QString setup = QStringLiteral("set cmd:interactive false\nset xfer:clobber true\nset net:max-retries 1\n");
        if (ftpes)
            setup += QStringLiteral("set ftp:ssl-force true\nset ftp:ssl-protect-data true\nset ssl:ca-file %1\n")
                         .arg(twtest::TestCa::trusted().caCertificatePath());
        else
            setup += QStringLiteral("set ftp:ssl-allow false\n");
        setup += QStringLiteral("open -u %1,%2 -p %3 %4\ncd %5\n")
                     .arg(account.user, account.password)
                     .arg(account.port)
                     .arg(account.host, folder);
        return Run(setup).has_value();
    }
    // The command's time in seconds, or none when it failed.
    std::optional<double> Run(const QString& command)
    {
        const QByteArray marker = "bench-done-" + QByteArray::number(++count_);
        QElapsedTimer clock;
        clock.start();
        process_.write((command + QStringLiteral("\necho ") + QString::fromLatin1(marker) + u'\n').toUtf8());
        QByteArray seen;
        const QDeadlineTimer deadline(kToolLimitMs);
        while (!seen.contains(marker)) {
            if (deadline.hasExpired() || process_.state() != QProcess::Running)
                return std::nullopt;
            process_.waitForReadyRead(1000);
            seen += process_.readAll();
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        // lftp tells a failed command on its output; a marker alone is a success.
        if (seen.trimmed() != marker) {
            std::fprintf(stderr, "lftp: %s\n", seen.constData());
            return std::nullopt;
        }
        return seconds;
    }
    ~Lftp()
    {
        if (process_.state() == QProcess::Running) {
            process_.write("bye\n");
            if (!process_.waitForFinished(10000))
                process_.kill();
        }
    }

private:
    QProcess process_;
    int count_ = 0;
};

// One direction's figures, one of each per run: ours and the processor
// seconds it took, curl's and lftp's (a negative figure: that tool failed),
// and for a download curl's to /dev/null. marked: the direction has a mark.
struct Figures {
    const char* name = "";
    bool marked = false;
    std::vector<double> ours{};
    std::vector<double> oursCpu{};
    std::vector<double> curl{};
    std::vector<double> lftp{};
    std::vector<double> curlNull{};
    bool failed = false;
};

QByteArray Rate(double figure)
{
    return figure < 0 ? QByteArray("   -") : QByteArray::number(figure, 'f', 1);
}

// One line: the figures, ours against curl, and the mark where there is one.
void PrintLine(const char* kind, const char* what, const Figures& f, double ours, double cpu, double curl,
               double lftp, double curlNull)
{
    const double ratio = curl > 0 ? ours / curl : 0.0;
    QByteArray line = QByteArray(kind).leftJustified(6) + QByteArray(f.name).leftJustified(9)
        + QByteArray(what).leftJustified(7) + Rate(ours).rightJustified(9) + Rate(curl).rightJustified(9)
        + Rate(lftp).rightJustified(9) + (QByteArray::number(ratio, 'f', 2) + 'x').rightJustified(8)
        + (QByteArray::number(cpu, 'f', 2) + " s").rightJustified(9);
    if (f.marked)
        line += "  mark >= " + QByteArray::number(kDownloadMark, 'f', 2) + "x curl: "
            + (ratio >= kDownloadMark ? "met" : "NOT met");
    if (curlNull > 0 && curl > 0 && curl < kWritesHoldBack * curlNull)
        line += "  (curl's small file writes hold it back: " + Rate(curlNull) + " MB/s to /dev/null)";
    std::printf("%s\n", line.constData());
}

double At(const std::vector<double>& figures, size_t run)
{
    return run < figures.size() ? figures[run] : -1;
}

void PrintRun(const char* kind, const Figures& f, size_t run)
{
    const QByteArray what = "run " + QByteArray::number(qulonglong(run + 1));
    PrintLine(kind, what.constData(), f, f.ours[run], f.oursCpu[run], At(f.curl, run), At(f.lftp, run),
              At(f.curlNull, run));
}

void PrintSummary(const char* kind, const Figures& f)
{
    PrintLine(kind, "first", f, At(f.ours, 0), At(f.oursCpu, 0), At(f.curl, 0), At(f.lftp, 0), At(f.curlNull, 0));
    PrintLine(kind, "median", f, twbench::Median(f.ours), twbench::Median(f.oursCpu), twbench::Median(f.curl),
              twbench::Median(f.lftp), twbench::Median(f.curlNull));
    if (f.failed)
        std::printf("%-6s %-9s FAILED\n", kind, f.name);
}

void PrintHeader(int runs)
{
    std::printf("%-22s %9s %9s %9s %8s %9s   (MB/s; %d runs; curl: its data phase; cpu: ours)\n", "", "ours",
                "curl", "lftp", "ratio", "cpu", runs);
}

// One half of the bench in this process: its first transfer is a download.
int RunHalf(bool ftpes, qint64 mib, int runs)
{
    const qint64 size = mib * 1024 * 1024;
    const char* kind = ftpes ? "FTPES" : "plain";
    twtest::VsftpdServer server(twtest::VsftpdOptions{.tls = ftpes});
    if (!server.start()) {
        std::fprintf(stderr, "vsftpd: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The server's file for the downloads, and an upload's own copy, which
    // goes up under its name.
    const QDir stored(server.rootPath());
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("up.bin"));
    std::printf("%s: generating %lld MiB...\n", kind, static_cast<long long>(mib));
    std::fflush(stdout);
    if (!Generate(source, size) || !QFile::copy(source, stored.filePath(QStringLiteral("big.bin"))))
        return 1;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString lftpProgram = QStandardPaths::findExecutable(QStringLiteral("lftp"));
    if (curl.isEmpty())
        std::printf("curl is missing: no curl figures\n");
    if (lftpProgram.isEmpty())
        std::printf("lftp is missing: no lftp figures\n");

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
    std::optional<Lftp> lftp;
    if (!lftpProgram.isEmpty()) {
        lftp.emplace();
        if (!lftp->Start(lftpProgram, account, server.rootPath(), ftpes)) {
            std::printf("lftp did not log in: no lftp figures\n");
            lftp.reset();
        }
    }
    const QString url = QStringLiteral("ftp://%1:%2/%3/").arg(account.host).arg(account.port).arg(server.rootPath());
    QStringList common{QStringLiteral("-s"), QStringLiteral("-u"), account.user + u':' + account.password};
    if (ftpes)
        common << QStringLiteral("--ssl-reqd") << QStringLiteral("--cacert")
               << twtest::TestCa::trusted().caCertificatePath();

    QTemporaryDir down;
    FTP_DirectoryItem item;
    item.Name = QStringLiteral("big.bin");
    item.Size = quint64(size);
    Figures download{.name = "download", .marked = ftpes};
    Figures upload{.name = "upload", .marked = false};
    // Every transfer writes a file that is not there yet. Writing over the
    // last run's copy adds the freeing of that copy and, on ext4, a flush of
    // the new file: inside our download's time (at its rename), after curl's
    // (at its close). vsftpd closes an uploaded file, and flushes it, after
    // its "226": our transfers start once it has answered a "NOOP", as curl's
    // start on a server process of their own, and the server's copy goes
    // after that answer, or vsftpd's close would free it.
    const auto settled = [&] {
        return Wait(*listener, [&] {
            listener->awaitingReply = true;
            connection.SendCommand(QStringLiteral("NOOP"));
        });
    };
    const auto tool = [&](Figures& f, const auto& measure) {
        const std::optional<double> rate = measure();
        f.failed |= !rate;
        return rate.value_or(-1);
    };
    PrintHeader(runs);
    for (int run = 0; run < runs; ++run) {
        // Downloads
        download.failed |= !settled() || !Absent(down.filePath(QStringLiteral("big.bin")));
        QElapsedTimer clock;
        double cpu = twbench::ProcessorSeconds();
        clock.start();
        download.failed |= !Wait(*listener, [&] {
            connection.Download(item, tw::FolderItem(down.path()), QString(), QString(), QString());
        });
        download.ours.push_back(MBps(size, double(clock.nsecsElapsed()) / 1e9));
        download.oursCpu.push_back(twbench::ProcessorSeconds() - cpu);
        if (!curl.isEmpty()) {
            download.failed |= !Absent(down.filePath(QStringLiteral("curl.bin")));
            download.curl.push_back(tool(download, [&] {
                return Curl(curl, common + QStringList{QStringLiteral("-o"), down.filePath(QStringLiteral("curl.bin")),
                                                       url + QStringLiteral("big.bin")},
                            size);
            }));
            download.curlNull.push_back(tool(download, [&] {
                return Curl(curl, common + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                       url + QStringLiteral("big.bin")},
                            size);
            }));
        }
        if (lftp) {
            download.failed |= !Absent(down.filePath(QStringLiteral("lftp.bin")));
            download.lftp.push_back(tool(download, [&]() -> std::optional<double> {
                const std::optional<double> seconds =
                    lftp->Run(QStringLiteral("get big.bin -o %1").arg(down.filePath(QStringLiteral("lftp.bin"))));
                return seconds ? std::optional(MBps(size, *seconds)) : std::nullopt;
            }));
        }
        PrintRun(kind, download, size_t(run));

        // Uploads
        upload.failed |= !settled() || !Absent(stored.filePath(QStringLiteral("up.bin")));
        cpu = twbench::ProcessorSeconds();
        clock.restart();
        upload.failed |= !Wait(*listener, [&] {
            connection.Upload(tw::FolderItem(source), QString(), false, QString());
        });
        upload.ours.push_back(MBps(size, double(clock.nsecsElapsed()) / 1e9));
        upload.oursCpu.push_back(twbench::ProcessorSeconds() - cpu);
        if (!curl.isEmpty()) {
            upload.failed |= !Absent(stored.filePath(QStringLiteral("curl.bin")));
            upload.curl.push_back(tool(upload, [&] {
                return Curl(curl, common + QStringList{QStringLiteral("-T"), source, url + QStringLiteral("curl.bin")},
                            size);
            }));
        }
        if (lftp) {
            upload.failed |= !Absent(stored.filePath(QStringLiteral("lftp.bin")));
            upload.lftp.push_back(tool(upload, [&]() -> std::optional<double> {
                const std::optional<double> seconds = lftp->Run(QStringLiteral("put %1 -o lftp.bin").arg(source));
                return seconds ? std::optional(MBps(size, *seconds)) : std::nullopt;
            }));
        }
        PrintRun(kind, upload, size_t(run));
        std::fflush(stdout);
    }
    PrintSummary(kind, download);
    PrintSummary(kind, upload);
    std::printf("%s peak resident size: %ld KiB\n", kind, PeakRssKiB());
    std::fflush(stdout);
    return download.failed || upload.failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("TW_SOURCE_DIR", twbench::kSourceTree);
    const QStringList args = app.arguments();
    const qint64 mib = args.size() > 1 ? args[1].toLongLong() : 1024;
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    const QString half = args.value(3);
    if (half.isEmpty()) {
        // Each half in a process of its own, the way the user's first transfer is.
        int result = 0;
        for (const QString& each : {QStringLiteral("plain"), QStringLiteral("ftpes")}) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start(QCoreApplication::applicationFilePath(),
                          {QString::number(mib), QString::number(runs), each});
            if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
                || process.exitCode() != 0) {
                std::fprintf(stderr, "the %s half failed\n", qPrintable(each));
                result = 1;
            }
        }
        return result;
    }
    if (half != QStringLiteral("plain") && half != QStringLiteral("ftpes")) {
        std::fprintf(stderr, "usage: bench_transfers [MiB] [runs] [plain|ftpes]\n");
        return 2;
    }
    BenchHost host;
    const tw::ScopedService<tw::Host> useHost(host);
    if (!twtest::TestCa::trustInProcess()) {
        std::fprintf(stderr, "test CA: %s\n", qPrintable(twtest::TestCa::trusted().errorString()));
        return 1;
    }
    return RunHalf(half == QStringLiteral("ftpes"), mib, runs);
}
