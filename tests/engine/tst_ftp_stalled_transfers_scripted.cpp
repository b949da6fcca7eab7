#include "activity_limit.h"
#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/test_main.h"

using twtest::ExpectDownload;
using twtest::kTransfersWaitMs;
using twtest::LogIn;

// Transfers that stall with no word on the control connection, and what the
// server answers once the data connection is dropped.
class TestFtpStalledTransfersScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A download whose data stops half-way, with no word on the control
    // connection, fails once the activity limit (shortened here) has passed:
    // the data connection is dropped, and the server's reply to that, or the
    // answer to "NOOP", ends the run as failed; a server that answers nothing
    // at all is given up and the download is lost with the connection. The
    // file it was to replace stays as it was.
    void stalledDownloadFailsAfterTheActivityLimit_data()
    {
        QTest::addColumn<QByteArray>("onClose");
        QTest::addColumn<bool>("noopAnswered");
        QTest::newRow("426 once the data connection is dropped")
            << QByteArray("426 Connection closed; transfer aborted.\r\n") << true;
        QTest::newRow("no reply, NOOP answered") << QByteArray() << true;
        QTest::newRow("no reply at all") << QByteArray() << false;
    }
    void stalledDownloadFailsAfterTheActivityLimit()
    {
        QFETCH(QByteArray, onClose);
        QFETCH(bool, noopAnswered);
        constexpr int kLimitMs = 2000;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const twtest::ActivityLimit limit(kLimitMs);
        s.server.setTransferTimeoutMs(120000);
        QTemporaryDir dest;
        const QString local = dest.filePath(u"s.bin"_qs);
        const QByteArray original = twtest::RandomBytes(1000, 21);
        QVERIFY(twtest::WriteFile(local, original));
        const QByteArray remote = twtest::RandomBytes(400 * 1000, 22);
        ExpectDownload(s.server, "s.bin", remote.size(), std::nullopt);
        s.server.expectPassiveSendStall("RETR s.bin", remote.left(150 * 1000), "150 Opening data connection.\r\n",
                                        onClose);
        const bool lost = onClose.isEmpty() && !noopAnswered;
        if (onClose.isEmpty())
            s.server.expect("NOOP", noopAnswered ? QList<QByteArray>{"200 NOOP ok.\r\n"} : QList<QByteArray>{});

        s.handler->overwriteAnswer = 1;
        QElapsedTimer clock;
        clock.start();
        s.connection->Download(twtest::Entry(u"s.bin"_qs, false, remote.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        const FTP_Event end = lost ? FTP_Event::DownloadConnectionLost : FTP_Event::DownloadProcessComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kLimitMs + 30000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(clock.elapsed() >= kLimitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        if (lost) {
            QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                       FTP_Event::DownloadConnectionLost, FTP_Event::CommandError}),
                     QStringList{u"DownloadConnectionLost: s.bin | <none>"_qs});
            QVERIFY(!s.connection->IsConnected());
        } else {
            QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
            QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                       FTP_Event::DownloadConnectionLost, FTP_Event::CommandError}),
                     (QStringList{u"FileDownloadComplete: s.bin | / | <none> | false | Transfer stopped: nothing came "
                                  u"from the server for 2 seconds."_qs,
                                  u"DownloadProcessComplete: false"_qs}));
            QVERIFY(s.handler->lines({FTP_Event::ServerResponse}).join(u' ').contains(
                u"Transfer stopped: nothing came from the server for 2 seconds."_qs));
        }
        const QMap<QString, QByteArray> left = twtest::Tree(dest.path());
        QCOMPARE(left.keys(), QStringList{u"s.bin"_qs});
        QVERIFY(left.value(u"s.bin"_qs) == original);
    }

    // An upload the server stops reading, with no word on the control
    // connection, fails once the activity limit (shortened here) has passed:
    // the data connection is dropped and the answer to "NOOP" ends the run as
    // failed with the stall's reason; a server that answers nothing at all is
    // given up and the upload is lost with the connection.
    void stalledUploadFailsAfterTheActivityLimit_data()
    {
        QTest::addColumn<bool>("noopAnswered");
        QTest::newRow("no reply, NOOP answered") << true;
        QTest::newRow("no reply at all") << false;
    }
    void stalledUploadFailsAfterTheActivityLimit()
    {
        QFETCH(bool, noopAnswered);
        constexpr int kLimitMs = 2000;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const twtest::ActivityLimit limit(kLimitMs);
        QTemporaryDir dir;
        // More than the system's buffers hold on the way.
        const tw::FolderItem file(dir.filePath(u"s.bin"_qs));
        QVERIFY(twtest::WriteFile(file.NativePath(), twtest::RandomBytes(32 * 1024 * 1024, 26)));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE s.bin", "550 No such file.\r\n");
        s.server.expectPasv();
        s.server.expectPassiveReceiveStall("STOR s.bin");
        s.server.expect("NOOP", noopAnswered ? QList<QByteArray>{"200 NOOP ok.\r\n"} : QList<QByteArray>{});

        QElapsedTimer clock;
        clock.start();
        s.connection->Upload(file, QString(), false, QString());
        const FTP_Event end = noopAnswered ? FTP_Event::UploadProcessComplete : FTP_Event::UploadConnectionLost;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kLimitMs + 30000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(clock.elapsed() >= kLimitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        const QList<FTP_Event> ends{FTP_Event::FileUploadComplete, FTP_Event::UploadProcessComplete,
                                    FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
                                    FTP_Event::CommandError};
        if (!noopAnswered) {
            QCOMPARE(s.handler->lines(ends),
                     QStringList{u"UploadConnectionLost: "_qs + file.NativePath() + u" | true"_qs});
            QVERIFY(!s.connection->IsConnected());
            return;
        }
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lines(ends),
                 (QStringList{u"FileUploadComplete: "_qs + file.NativePath()
                                  + u" | / | false | Transfer stopped: nothing came from the server for 2 seconds."
                                    u" | <none>"_qs,
                              u"UploadProcessComplete: false"_qs}));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpStalledTransfersScripted)
#include "tst_ftp_stalled_transfers_scripted.moc"
