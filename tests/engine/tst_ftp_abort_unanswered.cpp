#include "engine/ftp_directory_item.h"
#include "operations_session.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/test_main.h"

using twtest::Entry;

namespace {

// A connection in /home/u with a temporary folder of its own.
struct AbortRun : twtest::OperationsSession {
    twtest::TransferHost host;
};

// The engine's waits (a few seconds for the final reply, as long again for
// the "NOOP") with room to spare for a busy machine.
constexpr int kUnansweredAbortBoundMs = 30000;

} // namespace

// A server that answers an aborted download with its "150" alone and never a
// final reply: the run still ends, once, as cancelled, within a bounded time;
// the connection then either lists again (the server answers "NOOP") or is
// closed once (it answers nothing more).
class TestFtpAbortUnanswered : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void abortWithoutAFinalReplyEnds_data()
    {
        QTest::addColumn<bool>("answersNoop");
        QTest::newRow("NOOP answered") << true;
        QTest::newRow("nothing answered") << false;
    }

    void abortWithoutAFinalReplyEnds()
    {
        QFETCH(bool, answersNoop);
        AbortRun s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(8 * 1024 * 1024, 17);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("sub", "/home/u/sub");
        s.server.expect("SIZE a.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR a.bin", bytes, "150 Opening data connection.\r\n", QByteArray());
        if (answersNoop) {
            s.server.expect("NOOP", "200 NOOP ok.\r\n");
            s.ExpectCwd("/home/u", "/home/u");
        } else {
            s.server.expect("NOOP", QList<QByteArray>{});
        }

        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DataTransferProgress && s.handler->count(FTP_Event::DataTransferProgress) == 1)
                s.connection->AbortProcess();
        };
        QElapsedTimer sinceStart;
        sinceStart.start();
        s.connection->Download(Entry(u"a.bin"_qs, false, bytes.size()), tw::FolderItem(dir.path()),
                               u"/home/u/sub"_qs, QString(), QString());
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->count(FTP_Event::DownloadProcessCancelled) == 1; },
                                   kUnansweredAbortBoundMs),
                 qPrintable(s.server.describe()));
        QVERIFY(sinceStart.elapsed() < kUnansweredAbortBoundMs);
        s.handler->onEvent = nullptr;
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // A late reply would end the run again.
        QTest::qWait(300);
        QCOMPARE(s.handler->count(FTP_Event::DownloadProcessCancelled), 1);

        if (answersNoop) {
            QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs, u"DownloadProcessCancelled"_qs}));
            QCOMPARE(s.connection->GetCurrentPath(), u"/home/u"_qs);
            s.ExpectCwd("/home/u/other", "/home/u/other");
            s.ExpectListing(twtest::FileLine("only.txt"));
            s.handler->clear();
            s.connection->ChangeDirectory(u"/home/u/other"_qs);
            QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.server.describe()));
            QCOMPARE(s.handler->lastArgs(FTP_Event::DirectoryListItem), u"only.txt"_qs);
            QCOMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 0);
            QVERIFY(s.connection->IsConnected());
        } else {
            QCOMPARE(s.handler->lines({FTP_Event::ServiceDisconnected, FTP_Event::DownloadProcessCancelled,
                                       FTP_Event::DownloadProcessComplete}),
                     (QStringList{u"ServiceDisconnected: -1"_qs, u"DownloadProcessCancelled"_qs}));
            QVERIFY(!s.connection->IsConnected());
            QVERIFY(s.server.waitForClientGone());
        }
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpAbortUnanswered)
#include "tst_ftp_abort_unanswered.moc"
