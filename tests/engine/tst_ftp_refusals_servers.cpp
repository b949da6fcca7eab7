#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "listing_handler.h"
#include "server_modes.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

using twtest::ServerKind;

namespace {

constexpr int kRefusalWaitMs = 60000;
constexpr qsizetype kRefusalBig = 32 * 1024 * 1024;

// A plain session with one of the real servers, logged in to its root.
struct RefusalSite {
    RefusalSite(ServerKind kind, bool passive) : server(kind, {.tls = false}), passive(passive) {}

    bool Start()
    {
        if (!server.start())
            return false;
        const twtest::FtpAccount account = server.account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password, 0);
        record->TransferMode = passive;
        connection = std::make_unique<FTP_CommandSocket>(handler, record, -1);
        connection->Connect();
        if (!WaitFor(FTP_Event::DirectoryListComplete))
            return false;
        home = connection->GetCurrentPath();
        return true;
    }

    bool WaitFor(FTP_Event event, int count = 1)
    {
        return QTest::qWaitFor([&] { return handler->count(event) >= count; }, kRefusalWaitMs);
    }

    // The folder below the login folder, as the server names it.
    QString Remote(const QString& name) const { return home.endsWith(u'/') ? home + name : home + u'/' + name; }
    QString Disk(const QString& name) const { return server.root() + u'/' + name; }

    // The events that begin and end runs and items.
    QStringList Outline() const
    {
        return handler->lines({FTP_Event::DownloadProcessInitiated, FTP_Event::FileDownloadComplete,
                               FTP_Event::FileDownloadLocalError, FTP_Event::DownloadProcessComplete, FTP_Event::DownloadProcessCancelled,
                               FTP_Event::UploadProcessInitiated, FTP_Event::FileUploadComplete,
                               FTP_Event::UploadProcessComplete, FTP_Event::UploadProcessCancelled});
    }

    // A listing of the login folder right after: the connection is in step with the server.
    bool ListsAgain()
    {
        const int before = handler->count(FTP_Event::DirectoryListComplete);
        connection->ChangeDirectory(home);
        return WaitFor(FTP_Event::DirectoryListComplete, before + 1) && connection->GetCurrentPath() == home
            && !handler->listings.constLast().isEmpty();
    }

    QString Log() const { return handler->linesExcept({FTP_Event::DataTransferProgress}).mid(-30).join(u'\n') + server.log(); }

    twtest::TransferHost host;
    twtest::RealServer server;
    bool passive = true;
    QSharedPointer<twtest::ListingHandler> handler = QSharedPointer<twtest::ListingHandler>::create();
    std::unique_ptr<FTP_CommandSocket> connection;
    QString home;
};

// Each server, passive and active; with directions, a download row and an upload row of each.
void AddRows(bool directions = false)
{
    QTest::addColumn<ServerKind>("kind");
    QTest::addColumn<bool>("passive");
    if (directions)
        QTest::addColumn<bool>("upload");
    for (const auto& [kind, name] :
         {std::pair{ServerKind::Pyftpdlib, "pyftpdlib"}, std::pair{ServerKind::Vsftpd, "vsftpd"}}) {
        for (const bool passive : {true, false}) {
            const char* const mode = passive ? "passive" : "active";
            if (!directions) {
                QTest::addRow("%s %s", name, mode) << kind << passive;
                continue;
            }
            for (const bool upload : {false, true})
                QTest::addRow("%s %s %s", name, mode, upload ? "upload" : "download") << kind << passive << upload;
        }
    }
}

} // namespace

// What real servers and this computer refuse, and how each run ends: once,
// with its failure; a refused download keeps the local file; a local file or
// folder that cannot be made stops the run before its transfer; a refused
// change of directory leaves the connection ready; empty folders of a tree
// arrive; an abort in the middle of a transfer ends in step with the server; a
// server that goes in the middle of a download ends the run with the part kept.
class TestFtpRefusalsServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A "STOR" the server refuses (the name is one of its folders): the
    // failure, then one end event, false.
    void refusedUploadEndsOnce_data() { AddRows(); }
    void refusedUploadEndsOnce()
    {
        QFETCH(ServerKind, kind);
        QFETCH(bool, passive);
        RefusalSite s(kind, passive);
        QVERIFY(QDir().mkpath(s.server.root() + u"/x.bin/inside"_qs));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        QTemporaryDir local;
        QVERIFY(twtest::WriteFile(local.filePath(u"x.bin"_qs), "local bytes"));
        s.connection->Upload(tw::FolderItem(local.filePath(u"x.bin"_qs)), QString(), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        QVERIFY2(s.ListsAgain(), qPrintable(s.Log()));
        const QStringList outline = s.Outline();
        QCOMPARE(outline.size(), 3);
        QVERIFY2(outline.at(1).contains(u" | false | "_qs), qPrintable(outline.join(u'\n')));
        QCOMPARE(outline.constLast(), u"UploadProcessComplete: false"_qs);
        QVERIFY(QFileInfo(s.Disk(u"x.bin/inside"_qs)).isDir());
    }

    // A 5,000-byte local file, a remote file the server cannot read, "Replace":
    // the local file keeps its bytes, and the run ends once, false.
    void refusedDownloadKeepsTheLocalFile_data() { AddRows(); }
    void refusedDownloadKeepsTheLocalFile()
    {
        QFETCH(ServerKind, kind);
        QFETCH(bool, passive);
        RefusalSite s(kind, passive);
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        // The tests may run as root, who reads every file: a link to nothing is what no server can open.
        QVERIFY(QFile::link(u"/nonexistent/target"_qs, s.server.root() + u"/gone.bin"_qs));
        QTemporaryDir local;
        const QByteArray bytes = twtest::RandomBytes(5000, 11);
        QVERIFY(twtest::WriteFile(local.filePath(u"gone.bin"_qs), bytes));
        s.handler->overwriteAnswer = 1;
        s.connection->Download(twtest::Entry(u"gone.bin"_qs, false, 5000), tw::FolderItem(local.path()), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QVERIFY2(s.ListsAgain(), qPrintable(s.Log()));
        QVERIFY(s.handler->sentLogCopies().contains(u"> RETR gone.bin\r"_qs));
        const QString reason = kind == ServerKind::Vsftpd
            ? u"Failed to open file."_qs
            : u"\"/\" points to a path which is outside the user's root directory."_qs;
        QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadComplete: gone.bin | "_qs + s.home + u" | <none> | false | "_qs
                                               + reason,
                                           u"DownloadProcessComplete: false"_qs}));
        QVERIFY(twtest::ReadFile(local.filePath(u"gone.bin"_qs)) == bytes);
    }

    // Nothing can be written below a regular file (the tests may run as root,
    // who writes in every folder): a file, a folder, or anything into a
    // destination below such a file ends the run with the item's local path
    // and the system's reason, before any "RETR"; the connection lists after.
    void localFolderThatCannotBeWritten_data()
    {
        QTest::addColumn<ServerKind>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("reason");
        const QString notAFolder = u"Not a directory"_qs;
        for (const auto& [kind, name] :
             {std::pair{ServerKind::Pyftpdlib, "pyftpdlib"}, std::pair{ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s file", name) << kind << u"a.bin"_qs << false << u"afile"_qs << notAFolder;
            QTest::addRow("%s folder", name) << kind << u"docs"_qs << true << u"afile"_qs << notAFolder;
            QTest::addRow("%s into a destination below a file", name)
                << kind << u"a.bin"_qs << false << u"afile/target"_qs << notAFolder;
            // Replaced when asked: the folder of the file's name cannot be opened as the file.
            QTest::addRow("%s onto a folder of its name", name)
                << kind << u"a.bin"_qs << false << u"withfolder"_qs << u"Is a directory"_qs;
        }
    }
    void localFolderThatCannotBeWritten()
    {
        QFETCH(ServerKind, kind);
        QFETCH(QString, item);
        QFETCH(bool, folder);
        QFETCH(QString, destination);
        QFETCH(QString, reason);
        RefusalSite s(kind, true);
        QVERIFY(twtest::WriteFile(s.server.root() + u"/a.bin"_qs, twtest::RandomBytes(5000, 13)));
        QVERIFY(twtest::WriteFile(s.server.root() + u"/docs/inner.bin"_qs, twtest::RandomBytes(500, 14)));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        QTemporaryDir local;
        QVERIFY(twtest::WriteFile(local.filePath(u"afile"_qs), "a file"));
        QVERIFY(QDir().mkpath(local.filePath(u"withfolder/a.bin"_qs)));
        const QString into = local.filePath(destination);
        s.handler->overwriteAnswer = 1;
        s.handler->clear();
        s.connection->Download(twtest::Entry(item, folder, folder ? 0 : 5000), tw::FolderItem(into), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QVERIFY2(s.ListsAgain(), qPrintable(s.Log()));
        QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadLocalError: "_qs + item + u" | "_qs
                                               + tw::FolderItem(into + u'/' + item).NativePath()
                                               + u" | "_qs + reason,
                                           u"DownloadProcessComplete: false"_qs}));
        QCOMPARE(s.handler->sentLogCopies().filter(u"> RETR"_qs), QStringList());
        QCOMPARE(twtest::ReadFile(local.filePath(u"afile"_qs)), QByteArray("a file"));
    }

    // A throttled pyftpdlib ended once a download is under way: the run ends
    // with the loss (the file's name and its local file, the bytes that came
    // in it, closed), then the connection's end, and no other end or error.
    // A download that was to replace a local file names none, and the file
    // is as it was, alone in its folder.
    void serverLostMidDownload_data()
    {
        QTest::addColumn<bool>("ftpes");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("plain") << false << false;
        QTest::newRow("FTPES") << true << false;
        QTest::newRow("plain, replacing a file") << false << true;
    }
    void serverLostMidDownload()
    {
        QFETCH(bool, ftpes);
        QFETCH(bool, replacing);
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
        twtest::PyftpdlibServer server({.tls = ftpes, .bandwidthLimit = 256 * 1024});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const QByteArray bytes = twtest::RandomBytes(8 * 1024 * 1024, 15);
        QVERIFY(twtest::WriteFile(server.rootPath() + u"/big.bin"_qs, bytes));
        const twtest::FtpAccount account = server.account();
        const auto handler = QSharedPointer<twtest::ListingHandler>::create();
        twtest::TransferHost host;
        FTP_CommandSocket connection(
            handler, twtest::MakeAccount(account.host, account.port, account.user, account.password, ftpes ? 1 : 0),
            -1);
        connection.Connect();
        const auto waitFor = [&](FTP_Event event, int count) {
            return twtest::WaitUntil([&] { return handler->count(event) >= count; }, kRefusalWaitMs);
        };
        QVERIFY2(waitFor(FTP_Event::DirectoryListComplete, 1), qPrintable(server.log()));
        handler->clear();
        QTemporaryDir local;
        const QString copy = tw::FolderItem(local.filePath(u"big.bin"_qs)).NativePath();
        const QByteArray original = twtest::RandomBytes(300 * 1000, 16);
        if (replacing) {
            QVERIFY(twtest::WriteFile(copy, original));
            handler->overwriteAnswer = 1;
        }
        connection.Download(twtest::Entry(u"big.bin"_qs, false, bytes.size()), tw::FolderItem(local.path()),
                            QString(), QString(), QString());
        QVERIFY2(waitFor(FTP_Event::DataTransferProgress, 2), qPrintable(server.log()));
        server.stop();
        QVERIFY2(waitFor(FTP_Event::ServiceDisconnected, 1), qPrintable(handler->lines().join(u'\n')));
        QCOMPARE(handler->lines({FTP_Event::DownloadProcessInitiated, FTP_Event::FileDownloadComplete,
                                 FTP_Event::DownloadProcessComplete, FTP_Event::DownloadConnectionLost,
                                 FTP_Event::ServiceDisconnected, FTP_Event::CommandError, FTP_Event::SocketError,
                                 FTP_Event::DataTransferError}),
                 (QStringList{u"DownloadProcessInitiated"_qs, u"ServiceDisconnected: -1"_qs,
                              u"DownloadConnectionLost: big.bin | "_qs + (replacing ? u"<none>"_qs : copy)}));
        if (replacing) {
            const QMap<QString, QByteArray> left = twtest::Tree(local.path());
            QCOMPARE(left.keys(), QStringList{u"big.bin"_qs});
            QVERIFY(left.value(u"big.bin"_qs) == original);
            return;
        }
        const QByteArray kept = twtest::ReadFile(copy);
        QVERIFY2(!kept.isEmpty() && kept.size() < bytes.size(), qPrintable(QString::number(kept.size())));
        QVERIFY(kept == bytes.left(kept.size()));
    }

    // "CWD" into a folder that does not exist: the error event and no
    // listing; the next change of directory lists the folder it asks for.
    void refusedChangeOfDirectory_data() { AddRows(); }
    void refusedChangeOfDirectory()
    {
        QFETCH(ServerKind, kind);
        QFETCH(bool, passive);
        RefusalSite s(kind, passive);
        QVERIFY(twtest::WriteFile(s.server.root() + u"/there/here.txt"_qs, "12345"));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        s.handler->clear();
        s.handler->listings.clear();
        const qsizetype sentAtLogin = s.handler->sentLogCopies().size();
        s.connection->ChangeDirectory(s.Remote(u"missing"_qs));
        QVERIFY2(s.WaitFor(FTP_Event::CommandError), qPrintable(s.Log()));
        s.connection->ChangeDirectory(s.Remote(u"there"_qs));
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::DirectoryListInitiated), 1);
        QCOMPARE(s.handler->Entries(0), (QStringList{u"here.txt | file | 5 |  | rw-r--r-- | "_qs + s.Remote(u"there"_qs)}));
        const QStringList sent = s.handler->sentLogCopies().mid(sentAtLogin);
        QCOMPARE(sent.first(), u"> CWD "_qs + s.Remote(u"missing"_qs) + u'\r');
        QCOMPARE(sent.at(1), u"> CWD "_qs + s.Remote(u"there"_qs) + u'\r');
        QCOMPARE(sent.filter(u"> LIST"_qs).size(), 1);
    }

    // A tree with an empty folder and a folder holding only an empty folder
    // arrives whole.
    void treeDownloadKeepsEmptyFolders_data() { AddRows(); }
    void treeDownloadKeepsEmptyFolders()
    {
        QFETCH(ServerKind, kind);
        QFETCH(bool, passive);
        RefusalSite s(kind, passive);
        QVERIFY(twtest::WriteFile(s.server.root() + u"/tree/a.bin"_qs, "abc"));
        QVERIFY(QDir().mkpath(s.server.root() + u"/tree/empty"_qs));
        QVERIFY(QDir().mkpath(s.server.root() + u"/tree/only/deeper"_qs));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        QTemporaryDir local;
        s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(local.path()), QString(), QString(),
                               QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QCOMPARE(twtest::Tree(local.filePath(u"tree"_qs)), twtest::Tree(s.server.root() + u"/tree"_qs));
    }

    // An abort in the middle of a download or an upload in another folder:
    // the run ends once, cancelled, after the way back is confirmed, and the
    // connection lists right after.
    void abortMidTransfer_data() { AddRows(true); }

    void abortMidTransfer()
    {
        QFETCH(ServerKind, kind);
        QFETCH(bool, passive);
        QFETCH(bool, upload);
        RefusalSite s(kind, passive);
        const QByteArray bytes = twtest::RandomBytes(kRefusalBig, 12);
        QVERIFY(twtest::WriteFile(s.server.root() + u"/sub/big.bin"_qs, bytes));
        QVERIFY2(s.Start(), qPrintable(s.Log()));
        QTemporaryDir local;
        QVERIFY(twtest::WriteFile(local.filePath(u"up/big.bin"_qs), bytes));
        QVERIFY(QDir().mkpath(local.filePath(u"down"_qs)));

        QString pathAtCancel;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DataTransferProgress && r.args.value(1).toLongLong() > 0
                && s.handler->count(FTP_Event::DataTransferProgress) == 2)
                s.connection->AbortProcess();
            if (r.event == FTP_Event::DownloadProcessCancelled || r.event == FTP_Event::UploadProcessCancelled)
                pathAtCancel = s.connection->GetCurrentPath();
        };
        s.handler->overwriteAnswer = 1;
        if (upload)
            s.connection->Upload(tw::FolderItem(local.filePath(u"up/big.bin"_qs)), s.Remote(u"sub"_qs), false,
                                 QString());
        else
            s.connection->Download(twtest::Entry(u"big.bin"_qs, false, kRefusalBig), tw::FolderItem(local.filePath(u"down"_qs)),
                                   s.Remote(u"sub"_qs), QString(), QString());
        const FTP_Event cancelled = upload ? FTP_Event::UploadProcessCancelled : FTP_Event::DownloadProcessCancelled;
        QVERIFY2(s.WaitFor(cancelled), qPrintable(s.Log()));
        // A late reply would run the end stage again within a moment.
        QTest::qWait(300);
        s.handler->onEvent = nullptr;
        QCOMPARE(pathAtCancel, s.home);
        QCOMPARE(s.handler->sentLogCopies().count(u"> CWD "_qs + s.home + u'\r'), 1);
        QCOMPARE(s.Outline().constLast(), FTP_EventName(cancelled));
        QCOMPARE(s.Outline().filter(u"Complete"_qs), QStringList());
        QVERIFY2(s.ListsAgain(), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(cancelled), 1);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpRefusalsServers)
#include "tst_ftp_refusals_servers.moc"
