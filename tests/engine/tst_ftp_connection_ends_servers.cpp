#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "listing_handler.h"
#include "server_modes.h"
#include "support/control_proxy.h"
#include "support/socket_owners.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

using twtest::ServerKind;

namespace {

constexpr int kEndsWaitMs = 60000;
// Slow enough that a transfer is still running when the test hurts its server.
constexpr qint64 kEndsRate = 256 * 1024;
// More than the system's buffers hold on the way, so an upload is still sending.
constexpr qsizetype kEndsBig = 32 * 1024 * 1024;

// The events that can end a transfer, or tell of its connection's end.
const QList<FTP_Event> kEnds{FTP_Event::FileUploadComplete,     FTP_Event::UploadProcessComplete,
                             FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
                             FTP_Event::FileDownloadComplete,   FTP_Event::DownloadProcessComplete,
                             FTP_Event::DownloadConnectionLost, FTP_Event::CommandError,
                             FTP_Event::SocketError,            FTP_Event::DataTransferError,
                             FTP_Event::ServiceDisconnected};

// A session with a real server, its transfers slowed, logged in to its root.
struct EndsSite {
    EndsSite(ServerKind kind, FTP_Protocol protocol, bool retrWithoutCloseNotify = false)
        : server(kind, {.tls = protocol != FTP_Protocol::Plain,
                        .rate = kEndsRate,
                        .retrWithoutCloseNotify = retrWithoutCloseNotify}),
          protocol(protocol)
    {
    }

    bool Start() { return server.start() && Connect(server.port()); }

    // Connects to the server's address at port and waits for the first listing.
    bool Connect(quint16 port)
    {
        if (!twtest::TestCa::trustInProcess())
            return false;
        const twtest::FtpAccount account = server.account();
        connection = std::make_unique<FTP_CommandSocket>(
            handler,
            twtest::MakeAccount(account.host, port, account.user, account.password,
                                FTP_StoredProtocol(protocol)),
            -1);
        connection->Connect();
        return WaitFor(FTP_Event::DirectoryListComplete);
    }

    bool WaitFor(FTP_Event event, int count = 1)
    {
        return twtest::WaitUntil([&] { return handler->count(event) >= count; }, kEndsWaitMs);
    }

    // The transfer has moved bytes for a moment.
    bool Transferring()
    {
        return twtest::WaitUntil([&] { return handler->count(FTP_Event::DataTransferProgress) >= 3; }, kEndsWaitMs);
    }

    QString Log() const
    {
        return handler->linesExcept({FTP_Event::DataTransferProgress}).mid(-30).join(u'\n') + server.log();
    }

    twtest::TransferHost host;
    twtest::RealServer server;
    FTP_Protocol protocol;
    QSharedPointer<twtest::ListingHandler> handler = QSharedPointer<twtest::ListingHandler>::create();
    std::unique_ptr<FTP_CommandSocket> connection;
};

// The runs of one command or one walk that a killed server cuts.
enum class KilledUnder { Nothing, Listing, FolderSize, Deletion, Batch, Rename, NewFolder };

// The events that end any of those runs.
const QList<FTP_Event> kKilledRunEnds{
    FTP_Event::ServiceDisconnected,     FTP_Event::CommandError,         FTP_Event::SocketError,
    FTP_Event::DirectoryListComplete,   FTP_Event::FolderSizeComplete,   FTP_Event::FolderSizeError,
    FTP_Event::FileDeletionError,       FTP_Event::DeletionProcessComplete, FTP_Event::FileBatchProcessRefused,
    FTP_Event::FileBatchProcessComplete, FTP_Event::BatchProcessComplete, FTP_Event::FileRenamingComplete,
    FTP_Event::FileRenamingCancelled,   FTP_Event::FileRenamingError,    FTP_Event::DirectoryCreationComplete,
    FTP_Event::DirectoryCreationError,
};

} // namespace

// Real servers hurt in the middle of a transfer, the way servers and networks
// hurt their clients: the process serving the connection killed, or bytes on
// the control connection that belong to no TLS record, then its end. Each
// transfer ends once, as lost, and leaves nothing of a file it was to replace.
class TestFtpConnectionEndsServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The process serving the connection is killed in the middle of an
    // upload: the run ends with the loss of that file, which the server may
    // hold part of, then the connection's end; nothing is said complete.
    void serverKilledMidUpload_data()
    {
        QTest::addColumn<ServerKind>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        for (const auto& [kind, name] :
             {std::pair{ServerKind::Pyftpdlib, "pyftpdlib"}, std::pair{ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s plain", name) << kind << FTP_Protocol::Plain;
            QTest::addRow("%s FTPES", name) << kind << FTP_Protocol::Ftpes;
        }
    }
    void serverKilledMidUpload()
    {
        QFETCH(ServerKind, kind);
        QFETCH(FTP_Protocol, protocol);
        EndsSite s(kind, protocol);
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        QTemporaryDir local;
        const QString file = local.filePath(u"big.bin"_qs);
        QVERIFY(twtest::WriteFile(file, twtest::RandomBytes(kEndsBig, 31)));
        s.handler->clear();
        s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY2(s.Transferring(), qPrintable(s.Log()));
        QVERIFY2(twtest::KillProcessesServing(s.server.port()) > 0, "no process serves the connection");
        QVERIFY2(s.WaitFor(FTP_Event::ServiceDisconnected), qPrintable(s.Log()));
        // Whatever else the connection's end would raise comes by now.
        QTest::qWait(500);
        QCOMPARE(s.handler->lines(kEnds), (QStringList{u"ServiceDisconnected: -1"_qs,
                                                       u"UploadConnectionLost: "_qs + tw::FolderItem(file).NativePath()
                                                           + u" | true"_qs}));
    }

    // The process serving the connection is killed just as a run that is no
    // transfer sends its first command: the connection's end is told, then
    // the run's own end, once, failed and with the connection's reason; the
    // information window's size or the listing is never left waiting. With
    // nothing running, the end of the connection is all there is to tell.
    void serverKilledUnderARun_data()
    {
        QTest::addColumn<ServerKind>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::addColumn<KilledUnder>("run");
        QTest::addColumn<QStringList>("ends");
        const QList<std::pair<KilledUnder, QStringList>> runs{
            {KilledUnder::Nothing, {}},
            {KilledUnder::Listing, {u"CommandError: 421 | <reason>"_qs}},
            {KilledUnder::FolderSize, {u"FolderSizeError: <none> | 7 | <reason>"_qs}},
            {KilledUnder::Deletion, {u"FileDeletionError: a.txt | <reason>"_qs, u"DeletionProcessComplete"_qs}},
            {KilledUnder::Batch,
             {u"FileBatchProcessRefused: a.txt | SITE CHMOD 600 a.txt | <reason>"_qs,
              u"FileBatchProcessComplete: Permissions | a.txt | false | <folder> | false"_qs, u"BatchProcessComplete"_qs}},
            {KilledUnder::Rename, {u"FileRenamingError: a.txt | <reason> | <none>"_qs}},
            {KilledUnder::NewFolder, {u"DirectoryCreationError: N | <reason>"_qs}},
        };
        const QStringList runNames{u"nothing"_qs, u"listing"_qs, u"folder size"_qs, u"deletion"_qs,
                                   u"batch"_qs,   u"rename"_qs,      u"new folder"_qs};
        for (const auto& [kind, name] :
             {std::pair{ServerKind::Pyftpdlib, "pyftpdlib"}, std::pair{ServerKind::Vsftpd, "vsftpd"}}) {
            for (const FTP_Protocol protocol : {FTP_Protocol::Plain, FTP_Protocol::Ftpes}) {
                for (qsizetype i = 0; i < runs.size(); ++i) {
                    QTest::addRow("%s %s, %s", name, protocol == FTP_Protocol::Plain ? "plain" : "FTPES",
                                  qPrintable(runNames.at(i)))
                        << kind << protocol << runs.at(i).first
                        << (QStringList{u"ServiceDisconnected: -1"_qs} + runs.at(i).second);
                }
            }
        }
    }
    void serverKilledUnderARun()
    {
        QFETCH(ServerKind, kind);
        QFETCH(FTP_Protocol, protocol);
        QFETCH(KilledUnder, run);
        QFETCH(QStringList, ends);
        EndsSite s(kind, protocol);
        QVERIFY(QDir(s.server.root()).mkpath(u"F"_qs));
        QVERIFY(twtest::WriteFile(QDir(s.server.root()).filePath(u"F/f.bin"_qs), twtest::RandomBytes(100, 34)));
        QVERIFY(twtest::WriteFile(QDir(s.server.root()).filePath(u"a.txt"_qs), "a"));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        s.handler->clear();
        QVERIFY2(twtest::KillProcessesServing(s.server.port()) > 0, "no process serves the connection");
        switch (run) {
        case KilledUnder::Nothing:
            break;
        case KilledUnder::Listing:
            s.connection->ChangeDirectory(u"/F"_qs);
            break;
        case KilledUnder::FolderSize:
            s.connection->FolderSize(twtest::Entry(u"F"_qs, true), nullptr, 7, QString(), QString());
            break;
        case KilledUnder::Deletion:
            s.connection->Delete(u"a.txt"_qs, false, QString());
            break;
        case KilledUnder::Batch:
            s.connection->SetPermissions(u"a.txt"_qs, false, u"600"_qs, false, QString());
            break;
        case KilledUnder::Rename:
            s.connection->Rename(u"a.txt"_qs, u"b.txt"_qs, 4, nullptr);
            break;
        case KilledUnder::NewFolder:
            s.connection->CreateDirectory(u"N"_qs);
            break;
        }
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->lines(kKilledRunEnds).size() >= ends.size(); }, kEndsWaitMs),
                 qPrintable(s.Log()));
        // A second end would have come by now.
        QTest::qWait(500);
        const QString reason = s.connection->GetSocketErrorText();
        QVERIFY(!reason.isEmpty());
        QCOMPARE(s.handler->lines(kKilledRunEnds).replaceInStrings(reason, u"<reason>"_qs),
                 ends.replaceInStrings(u"<folder>"_qs, s.connection->GetCurrentPath()));
        QVERIFY(!s.connection->IsConnected());
    }

    // On a protected control connection, bytes that are no TLS record arrive
    // in the middle of a download (the library cannot read them), then the
    // connection ends: the download ends once, as lost; the file it was to
    // replace is as it was, alone in its folder, at once.
    void unreadableControlRecordMidDownload()
    {
        EndsSite s(ServerKind::Pyftpdlib, FTP_Protocol::Ftpes);
        QVERIFY2(s.server.start(), qPrintable(s.server.error()));
        twtest::ControlProxy proxy;
        QVERIFY(proxy.start(s.server.port()));
        QVERIFY(twtest::WriteFile(QDir(s.server.root()).filePath(u"big.bin"_qs), twtest::RandomBytes(kEndsBig, 32)));
        QVERIFY2(s.Connect(proxy.port()), qPrintable(s.Log()));
        QTemporaryDir local;
        const QByteArray original = twtest::RandomBytes(300 * 1000, 33);
        QVERIFY(twtest::WriteFile(local.filePath(u"big.bin"_qs), original));
        s.handler->clear();
        s.handler->overwriteAnswer = 1;
        s.connection->Download(twtest::Entry(u"big.bin"_qs, false, kEndsBig), tw::FolderItem(local.path()),
                               QString(), QString(), QString());
        QVERIFY2(s.Transferring(), qPrintable(s.Log()));
        // A record of a TLS version that does not exist.
        proxy.injectAndClose(QByteArray("\x17\x01\x00\x00\x05hello", 10));
        QVERIFY2(s.WaitFor(FTP_Event::ServiceDisconnected), qPrintable(s.Log()));
        const QMap<QString, QByteArray> left = twtest::Tree(local.path());
        QCOMPARE(left.keys(), QStringList{u"big.bin"_qs});
        QVERIFY(left.value(u"big.bin"_qs) == original);
        QTest::qWait(500);
        QCOMPARE(s.handler->lines(kEnds),
                 (QStringList{u"ServiceDisconnected: -1"_qs, u"DownloadConnectionLost: big.bin | <none>"_qs}));
    }

    // A protected download whose data connection ends without the server's
    // close notify may have been cut anywhere, however whole it looks and
    // whatever "226" says: the download fails, and the file it was to replace
    // is as it was, alone in its folder.
    void downloadEndedWithoutCloseNotifyFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("binary") << u"whole.bin"_qs;
        QTest::newRow("text") << u"whole.txt"_qs;
    }
    void downloadEndedWithoutCloseNotifyFails()
    {
        QFETCH(QString, name);
        EndsSite s(ServerKind::Pyftpdlib, FTP_Protocol::Ftpes, true);
        QByteArray remote;
        for (int i = 0; remote.size() < 300 * 1000; ++i)
            remote += "line " + QByteArray::number(i) + " of the server's copy\n";
        QVERIFY2(s.server.start(), qPrintable(s.server.error()));
        QVERIFY(twtest::WriteFile(QDir(s.server.root()).filePath(name), remote));
        QVERIFY2(s.Connect(s.server.port()), qPrintable(s.Log()));
        QTemporaryDir local;
        const QByteArray original = twtest::RandomBytes(100 * 1000, 34);
        QVERIFY(twtest::WriteFile(local.filePath(name), original));
        s.handler->clear();
        s.handler->overwriteAnswer = 1;
        s.connection->Download(twtest::Entry(name, false, remote.size()), tw::FolderItem(local.path()), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QVERIFY2(s.server.log().contains(u"226 Transfer complete"_qs), qPrintable(s.server.log()));
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadComplete: "_qs + name + u" | / | "_qs
                                  + QDir::toNativeSeparators(local.filePath(name))
                                  + u" | false | Transfer aborted: the data connection was reset before the file's end."_qs,
                              u"DownloadProcessComplete: false"_qs}));
        const QMap<QString, QByteArray> left = twtest::Tree(local.path());
        QCOMPARE(left.keys(), QStringList{name});
        QVERIFY(left.value(name) == original);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpConnectionEndsServers)
#include "tst_ftp_connection_ends_servers.moc"
