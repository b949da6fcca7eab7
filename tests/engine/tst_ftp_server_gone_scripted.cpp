#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::kTransfersWaitMs;
using twtest::LogIn;

namespace {

// Where an upload run is when its server goes.
enum class UploadCut { File, FolderSecondFile, FolderMkd, FolderCwd, OneShot, EditorSave };

} // namespace

// Transfer runs whose server goes away: in the middle of an upload, or once
// every item is done, on the way back to the folder the run started in.
class TestFtpServerGoneScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The server goes (its control connection closes) in the middle of an
    // upload run: a file's, a folder's in its second file or while its folder
    // is made or entered, a one-shot connection's (a drop on a server row,
    // which logs in itself) or an editor's save (into the file's folder, in
    // image mode). The run ends once, with the loss of the file or folder it
    // was at, which the server may hold part of once its "STOR" went out;
    // nothing more is reported complete, and no progress comes after the end.
    void uploadCutByTheServersEndIsLost_data()
    {
        QTest::addColumn<UploadCut>("cut");
        QTest::newRow("a file, half-way") << UploadCut::File;
        QTest::newRow("a folder, half-way through its second file") << UploadCut::FolderSecondFile;
        QTest::newRow("a folder, at its MKD") << UploadCut::FolderMkd;
        QTest::newRow("a folder, at its CWD") << UploadCut::FolderCwd;
        QTest::newRow("a one-shot upload, half-way") << UploadCut::OneShot;
        QTest::newRow("an editor's save, half-way") << UploadCut::EditorSave;
    }
    void uploadCutByTheServersEndIsLost()
    {
        QFETCH(UploadCut, cut);
        constexpr qint64 kOneShotRow = 3;
        const bool oneShot = cut == UploadCut::OneShot;
        const bool folder = cut == UploadCut::FolderSecondFile || cut == UploadCut::FolderMkd
            || cut == UploadCut::FolderCwd;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        if (oneShot) {
            s.connection = std::make_unique<FTP_CommandSocket>(
                s.handler, twtest::MakeAccount(u"127.0.0.1"_qs, s.server.port(), u"joe"_qs, u"secret"_qs, 0),
                kOneShotRow);
            // Its login confirms the folder it ends in, where every row is stored.
            twtest::ExpectLogin(s.server);
            s.server.expect("PWD", twtest::PathReply("/"));
            s.server.expect("PWD", twtest::PathReply("/"));
        } else {
            QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        }
        QTemporaryDir dir;
        const tw::FolderItem top(dir.filePath(u"F"_qs));
        const tw::FolderItem first(dir.filePath(u"F/a.bin"_qs));
        const tw::FolderItem big(dir.filePath(folder ? u"F/b.bin"_qs : u"u.bin"_qs));
        QVERIFY(twtest::WriteFile(big.NativePath(), twtest::RandomBytes(16 * 1024 * 1024, 23)));
        if (folder)
            QVERIFY(twtest::WriteFile(first.NativePath(), twtest::RandomBytes(5000, 25)));
        // Not a whole number of progress steps: some bytes written are not
        // reported yet when the connection goes.
        constexpr qint64 kCutAt = 1024 * 1024 + 320 * 1024;
        const auto expectCutStor = [&] {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE u.bin", "550 No such file.\r\n");
            s.server.expectPasv();
            s.server.expectPassiveReceiveThenDrop("STOR u.bin", kCutAt);
        };
        QStringList expected;
        switch (cut) {
        case UploadCut::File:
        case UploadCut::OneShot:
            expectCutStor();
            s.connection->Upload(big, QString(), false, QString());
            break;
        case UploadCut::EditorSave:
            s.server.expect("CWD site", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/site"));
            expectCutStor();
            s.connection->Upload(big, u"/site"_qs, true, u"I"_qs);
            break;
        case UploadCut::FolderSecondFile:
            s.server.expect("CWD F", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/F"));
            s.server.expect("PWD", twtest::PathReply("/F"));
            // Each file enters its folder again.
            for (const QByteArray& name : {QByteArray("a.bin"), QByteArray("b.bin")}) {
                s.server.expect("CWD ", "250 Okay.\r\n");
                s.server.expect("PWD", twtest::PathReply("/F"));
                s.server.expect("TYPE I", "200 Type set to I.\r\n");
                s.server.expect("SIZE " + name, "550 No such file.\r\n");
                if (name == "b.bin")
                    break;
                s.server.expectPasv();
                s.server.expectPassiveReceive("STOR a.bin");
            }
            // A passive listener serves one transfer: the second file's is
            // opened once the first is over, while its "PASV" waits.
            s.server.expect("PASV", QList<QByteArray>{});
            s.connection->Upload(top, QString(), false, QString());
            QVERIFY2(s.server.waitForScriptDone(kTransfersWaitMs), qPrintable(s.server.describe()));
            s.server.sendRaw(twtest::ScriptedServer::pasvReply("127,0,0,1", s.server.listenForTransfer()));
            s.server.expectPassiveReceiveThenDrop("STOR b.bin", kCutAt);
            expected << u"FileUploadComplete: "_qs + top.NativePath() + u" | /F | true |  | <none>"_qs
                     << u"FileUploadComplete: "_qs + first.NativePath() + u" | /F | true |  | <none>"_qs;
            break;
        case UploadCut::FolderMkd:
        case UploadCut::FolderCwd:
            s.server.expect("CWD F", "550 No such folder.\r\n");
            if (cut == UploadCut::FolderMkd) {
                s.server.expectThenDrop("MKD F", {});
            } else {
                s.server.expect("MKD F", "257 \"/F\" created.\r\n");
                s.server.expectThenDrop("CWD F", {});
            }
            s.connection->Upload(top, QString(), false, QString());
            break;
        }
        const bool partial = cut != UploadCut::FolderMkd && cut != UploadCut::FolderCwd;
        expected << u"ServiceDisconnected: "_qs + QString::number(oneShot ? kOneShotRow : -1)
                 << u"UploadConnectionLost: "_qs + (partial ? big : top).NativePath()
                        + (partial ? u" | true"_qs : u" | false"_qs);

        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadConnectionLost) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QTest::qWait(200);
        QStringList ends = s.handler->lines({FTP_Event::FileUploadComplete, FTP_Event::UploadProcessComplete,
                                             FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
                                             FTP_Event::CommandError, FTP_Event::SocketError,
                                             FTP_Event::ServiceDisconnected, FTP_Event::DataTransferProgress});
        const qsizetype progressSeen = ends.removeIf([](const QString& line) {
            return line.startsWith(u"DataTransferProgress"_qs);
        });
        QVERIFY(!partial || progressSeen > 0);
        QCOMPARE(ends, expected);
        QVERIFY2(s.server.unscripted().isEmpty(), qPrintable(s.server.describe()));
        const QStringList order = s.handler->lines({FTP_Event::UploadConnectionLost, FTP_Event::DataTransferProgress});
        QVERIFY2(order.last().startsWith(u"UploadConnectionLost"_qs), qPrintable(order.join(u'\n')));
    }

    // The server goes once every item of a run is done, on the way back to
    // the folder the run started in or during the listing that ends it: the
    // run still ends once, with its result, after the connection's end.
    void runOnItsWayBackEndsWithItsResult_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("download, on the way back") << false;
        QTest::newRow("upload, during its closing listing") << true;
    }
    void runOnItsWayBackEndsWithItsResult()
    {
        QFETCH(bool, upload);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(5000, 24);
        if (upload) {
            QVERIFY(twtest::WriteFile(dir.filePath(u"w.bin"_qs), bytes));
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE w.bin", "550 No such file.\r\n");
            s.server.expectPasv();
            s.server.expectPassiveReceive("STOR w.bin");
            s.server.expectThenDrop("PASV", {});
            s.connection->Upload(tw::FolderItem(dir.filePath(u"w.bin"_qs)), QString(), true, QString());
        } else {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("CWD dir", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/dir"));
            s.server.expect("SIZE w.bin", "213 5000\r\n");
            s.server.expectPasv();
            s.server.expectPassiveSend("RETR w.bin", bytes);
            s.server.expectThenDrop("CWD /", {});
            s.connection->Download(twtest::Entry(u"w.bin"_qs, false, bytes.size()), tw::FolderItem(dir.path()),
                                   u"/dir"_qs, QString(), QString());
        }
        const FTP_Event end = upload ? FTP_Event::UploadProcessComplete : FTP_Event::DownloadProcessComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QTest::qWait(200);
        QCOMPARE(s.handler->lines({FTP_Event::UploadProcessComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::UploadConnectionLost, FTP_Event::DownloadConnectionLost,
                                   FTP_Event::CommandError, FTP_Event::ServiceDisconnected}),
                 (QStringList{u"ServiceDisconnected: -1"_qs,
                              (upload ? u"UploadProcessComplete: true"_qs : u"DownloadProcessComplete: true"_qs)}));
        if (upload)
            QCOMPARE(s.server.dataReceived(), bytes);
        else
            QVERIFY(twtest::ReadFile(dir.filePath(u"dir/w.bin"_qs)) == bytes);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpServerGoneScripted)
#include "tst_ftp_server_gone_scripted.moc"
