// Prints how many entries per second a whole listing brings in: a local
// server lists a 100,000-entry folder, received over the data connection,
// parsed and reported entry by entry, from the listing command to the end of
// the operation (which waits for the data connection's close, at least 1 s)
// and to the last entry.
//
//   bench_listing_whole [pyftpdlib|vsftpd] [plain|ftpes] [passive|active]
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
#include <QTextStream>

#include <memory>

namespace {

constexpr int kEntries = 100'000;

class Counter : public FTP_InterfaceHandler {
public:
    QElapsedTimer clock;
    qint64 entries = 0;
    qint64 lastEntryMs = 0;
    qint64 completeMs = -1;
    int listings = 0;
    qint64 errors = 0;

    void Send_DirectoryListInitiated() override
    {
        entries = 0;
        completeMs = -1;
    }
    void Send_DirectoryListItem(const FTP_DirectoryItemPtr&) override
    {
        ++entries;
        lastEntryMs = clock.elapsed();
    }
    void Send_DirectoryListComplete() override
    {
        completeMs = clock.elapsed();
        ++listings;
    }
    void Send_CommandError(qint64, const QString&) override { ++errors; }
    void Send_SocketError(qint64) override { ++errors; }
    void Send_DataTransferError(qint64) override { ++errors; }
};

bool Fill(const QString& root)
{
    const QDir dir(root);
    if (!dir.mkdir(QStringLiteral("big")))
        return false;
    for (int i = 0; i < kEntries; ++i) {
        QFile file(dir.filePath(QStringLiteral("big/file %1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    // The server fixtures find their scripts through the source tree.
    if (qEnvironmentVariableIsEmpty("TW_SOURCE_DIR"))
        qputenv("TW_SOURCE_DIR", TW_SOURCE_TREE);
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
    if (!Fill(root)) {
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
    counter->clock.start();
    socket.ChangeDirectory(QStringLiteral("big"));
    if (!WaitFor([&] { return counter->listings == 2; }, 300000) || counter->errors > 0) {
        out << "the listing did not complete" << Qt::endl;
        return 1;
    }
    const double toComplete = double(counter->entries) * 1000.0 / double(qMax<qint64>(1, counter->completeMs));
    const double toLast = double(counter->entries) * 1000.0 / double(qMax<qint64>(1, counter->lastEntryMs));
    out << (vsftpd ? "vsftpd" : "pyftpdlib") << ", " << (ftpes ? "FTPES" : "plain") << ", "
        << (active ? "active" : "passive") << ": " << counter->entries << " entries\n"
        << "  whole listing, to its end: " << qint64(toComplete) << " entries/s (" << counter->completeMs << " ms)\n"
        << "  to the last entry:         " << qint64(toLast) << " entries/s (" << counter->lastEntryMs << " ms)"
        << Qt::endl;
    return 0;
}
