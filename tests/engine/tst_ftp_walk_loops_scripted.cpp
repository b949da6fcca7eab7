/*
 * Drives a recursive download and a folder-size count over a scripted FTP session, and checks
 * which folders they enter, what they report and what lands on disk. Each test queues the replies
 * for one stage and waits until they are used up before it queues the next, so the order of the
 * expect calls is the order of commands on the wire. Whether a folder counts as one already
 * entered hangs on two things together, the path "PWD" gives and the entries listed: the first
 * test repeats both inside "sub", the second repeats only the path.
 */
#include "scripted_session.h"
#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::ScriptedServer;

namespace {

// The run a data row starts. Both walk the same tree but send different commands: the download
// sends "TYPE I" and changes folder by bare name, the folder size sends no "TYPE I" and changes
// folder by full path.
enum class Walk { Download, FolderSize };

// "/home/tree" holds a file and "sub", which the server lists as a plain
// folder and which leads back to "tree" itself: in it the server reports
// "/home/tree" again and lists the same entries.
const QByteArray kTreeListing = "drwxr-xr-x 2 u g 4096 Mar  5 2021 sub\r\n"
                                "-rw-r--r-- 1 u g 2 Mar  5 2021 x\r\n";

// Used for "tree" and again for "sub", so both listings are the same byte for byte. That sameness
// is half of what marks the loop.
void ExpectTreeListing(ScriptedServer& server)
{
    server.expectPassiveListing(kTreeListing);
}

} // namespace

// A loop the server hides: a walk enters a folder it is inside already, once,
// says so, passes over what it holds, and goes on with the rest of the run.
class TestFtpWalkLoopsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aHiddenLoopIsEnteredOnce_data()
    {
        QTest::addColumn<Walk>("walk");
        QTest::newRow("download") << Walk::Download;
        QTest::newRow("folder size") << Walk::FolderSize;
    }
    void aHiddenLoopIsEnteredOnce()
    {
        QFETCH(Walk, walk);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        // "/home" is where the run starts, and so the folder it has to return to at its end.
        QVERIFY2(twtest::LogIn(s, "/home"), qPrintable(s.server.describe()));
        QTemporaryDir dest;
        const bool download = walk == Walk::Download;
        // The first replies are queued before the run is started, so its first commands already
        // find their script.
        if (download) {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("CWD tree", "250 Okay.\r\n");
        } else {
            s.server.expect("CWD /home/tree", "250 Okay.\r\n");
        }
        s.server.expect("PWD", twtest::PathReply("/home/tree"));
        ExpectTreeListing(s.server);
        // The 3 handed to FolderSize comes back as the last field of FolderSizeComplete, which is
        // checked at the end.
        if (download)
            s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                                   QString());
        else
            s.connection->FolderSize(twtest::Entry(u"tree"_qs, true), nullptr, 3, QString(), QString());
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        // The listing names "sub" first, yet the download fetches "x" before it goes down. The
        // folder size sends nothing for "x": the 2 bytes in the listing are enough, so its next
        // command is already the one for "sub".
        if (download) {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE x", "213 2\r\n");
            s.server.expectPasv();
            s.server.expectPassiveSend("RETR x", "xx");
            QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
            s.server.expect("CWD sub", "250 Okay.\r\n");
        } else {
            s.server.expect("CWD /home/tree/sub", "250 Okay.\r\n");
        }
        // Here the loop shows: "sub" answers with the path of "tree" and then with its entries.
        // The walk has to list it once to find that out, but no "RETR x" and no second "CWD sub"
        // may follow.
        s.server.expect("PWD", twtest::PathReply("/home/tree"));
        ExpectTreeListing(s.server);
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        // Out of "sub" and of "tree" together, where the run began.
        if (download)
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD /home", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/home"));
        const FTP_Event end = download ? FTP_Event::DownloadProcessComplete : FTP_Event::FolderSizeComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, twtest::kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QVERIFY2(s.server.unscripted().isEmpty(), qPrintable(s.server.describe()));

        // One report only, with the path the walk took into the folder first and the path the
        // server gave for it second.
        QCOMPARE(s.handler->lines({FTP_Event::FolderRevisited}),
                 QStringList{u"FolderRevisited: /home/tree/sub | /home/tree"_qs});
        if (download) {
            QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
            // "sub" is made locally but stays empty, since what it lists was passed over. A walk
            // that went on would add "tree/sub/x" and deeper folders.
            const QMap<QString, QByteArray> expected{
                {u"tree/"_qs, {}}, {u"tree/sub/"_qs, {}}, {u"tree/x"_qs, "xx"}};
            QCOMPARE(twtest::Tree(dest.path()), expected);
        } else {
            // The file is counted once.
            QCOMPARE(s.handler->lines({FTP_Event::FolderSizeComplete, FTP_Event::FolderSizeError}),
                     QStringList{u"FolderSizeComplete: 2 | <none> | 3"_qs});
        }
    }

    // A server that reports one path in every folder hides no real folder:
    // a folder below lists other entries than the one it lies in.
    void oneReportedPathForEveryFolderHidesNone()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(twtest::LogIn(s, "/home"), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD tree", "250 Okay.\r\n");
        // After "CWD tree" the server still names "/home", the same path it will give in "sub", so
        // the path alone cannot tell the two folders apart.
        s.server.expect("PWD", twtest::PathReply("/home"));
        ExpectTreeListing(s.server);
        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               QString());
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x", "213 2\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR x", "xx");
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        s.server.expect("CWD sub", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/home"));
        // The one thing that differs from a loop: the path is repeated, but "y" stands here in
        // place of "sub" and "x". The folder is therefore real and its file must be fetched.
        s.server.expectPassiveListing("-rw-r--r-- 1 u g 3 Mar  5 2021 y\r\n");
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE y", "213 3\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR y", "yyy");
        QVERIFY2(s.server.waitForScriptDone(twtest::kTransfersWaitMs), qPrintable(s.server.describe()));
        // No "TYPE I" comes before this one, because it was sent for "y" after the last listing.
        // In the loop test no file follows the last listing, so there it comes right before the
        // way back.
        s.server.expect("CWD /home", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/home"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; },
                                 twtest::kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QVERIFY2(s.server.unscripted().isEmpty(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QCOMPARE(s.handler->count(FTP_Event::FolderRevisited), 0);
        const QMap<QString, QByteArray> expected{
            {u"tree/"_qs, {}}, {u"tree/sub/"_qs, {}}, {u"tree/sub/y"_qs, "yyy"}, {u"tree/x"_qs, "xx"}};
        QCOMPARE(twtest::Tree(dest.path()), expected);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpWalkLoopsScripted)
#include "tst_ftp_walk_loops_scripted.moc"
