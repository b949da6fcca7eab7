#include "engine/data/ftp_listing_lines.h"
#include "scripted_session.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::ScriptedServer;

namespace {

constexpr int kUnreadWaitMs = 15000;

enum class UnreadWalk { Download, Deletion, FolderSize };

// The login, ending in "/home", and the listing that follows it.
bool UnreadLogIn(twtest::Session& s, const QByteArray& listing = {})
{
    twtest::ExpectLogin(s.server);
    s.server.expect("PWD", twtest::PathReply("/home"));
    s.server.expectPassiveListing(listing);
    s.connection->Connect();
    return QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1; }, kUnreadWaitMs)
        && s.server.waitForScriptDone();
}

// Lines no reader takes, beside the lines that are no entry by design.
const QByteArray kUnreadNoEntries = "total 12\r\n"
                              "\r\n"
                              "   \r\n"
                              "drwxr-xr-x 2 u g 4096 Mar  5 2021 .\r\n"
                              "drwxr-xr-x 2 u g 4096 Mar  5 2021 ..\r\n";
const QByteArray kUnreadFile = "-rw-r--r-- 1 u g 2 Mar  5 2021 x\r\n";

} // namespace

// A listing line that gives no entry is told: once for the listing, with the
// folder and the lines as they came, before the listing's own end; a walk's
// run that passed over such entries says so.
class TestFtpUnreadLinesScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aListingTellsItsUnreadLinesOnce_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("unread");
        const QByteArray longLine = "-rw-r--r-- 1 u g 5 Mar  5 2021 " + QByteArray(FTP_ListingLines::kLineLimit, 'n');
        QTest::newRow("every line read") << kUnreadNoEntries + kUnreadFile << QStringList();
        QTest::newRow("lines of too few fields")
            << kUnreadNoEntries + "-rw-r--r-- 1 u\r\n" + kUnreadFile + "01-15-21  10:30AM\r\ngarbage\r\n"
            << QStringList{u"-rw-r--r-- 1 u"_qs, u"01-15-21  10:30AM"_qs, u"garbage"_qs};
        // Told by its start.
        const QString longStart = QString::fromLatin1(longLine.first(FTP_ListingLines::kOverlongStart)) + u'…';
        QTest::newRow("a line past the limit")
            << kUnreadFile + longLine + "\r\n" + kUnreadNoEntries << QStringList{longStart};
        QTest::newRow("a last line past the limit, unended") << kUnreadFile + longLine << QStringList{longStart};
        QTest::newRow("a last line without its line end") << kUnreadFile + "drwx" << QStringList{u"drwx"_qs};
    }
    void aListingTellsItsUnreadLinesOnce()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, unread);
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(UnreadLogIn(s, listing), qPrintable(s.server.describe()));
        QStringList expected{u"DirectoryListItem: x"_qs};
        if (!unread.isEmpty())
            expected << u"ListingUnread: /home | "_qs + unread.join(u"\\n"_qs);
        expected << u"DirectoryListComplete"_qs;
        QCOMPARE(s.handler->lines({FTP_Event::DirectoryListItem, FTP_Event::ListingUnread,
                                   FTP_Event::DirectoryListComplete}),
                 expected);
        // The next listing starts with none.
        s.handler->clear();
        s.server.expect("CWD sub", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/home/sub"));
        s.server.expectPassiveListing(kUnreadFile);
        s.connection->ChangeDirectory(u"sub"_qs);
        QVERIFY(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1; },
                                kUnreadWaitMs));
        QCOMPARE(s.handler->count(FTP_Event::ListingUnread), 0);
    }

    // "/home/tree" lists a file and a line no reader takes: the walk takes
    // the file, tells the line before its end, and a download ends as failed.
    void aWalkTellsItsUnreadLines_data()
    {
        QTest::addColumn<UnreadWalk>("walk");
        QTest::newRow("download") << UnreadWalk::Download;
        QTest::newRow("deletion") << UnreadWalk::Deletion;
        QTest::newRow("folder size") << UnreadWalk::FolderSize;
    }
    void aWalkTellsItsUnreadLines()
    {
        QFETCH(UnreadWalk, walk);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(UnreadLogIn(s), qPrintable(s.server.describe()));
        s.handler->clear();
        QTemporaryDir dest;
        const QByteArray listing = kUnreadNoEntries + kUnreadFile + "-rw-r--r-- 1 u\r\n";
        switch (walk) {
        case UnreadWalk::Download:
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("CWD tree", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home/tree"));
            s.server.expectPassiveListing(listing);
            s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                                   QString());
            QVERIFY2(s.server.waitForScriptDone(kUnreadWaitMs), qPrintable(s.server.describe()));
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE x", "213 2\r\n");
            s.server.expectPasv();
            s.server.expectPassiveSend("RETR x", "xx");
            QVERIFY2(s.server.waitForScriptDone(kUnreadWaitMs), qPrintable(s.server.describe()));
            s.server.expect("CWD /home", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home"));
            break;
        case UnreadWalk::Deletion:
            s.server.expect("CWD tree", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home/tree"));
            s.server.expectPassiveListing(listing);
            s.connection->Delete(u"tree"_qs, true, QString());
            // One passive listener serves one transfer.
            QVERIFY2(s.server.waitForScriptDone(kUnreadWaitMs), qPrintable(s.server.describe()));
            s.server.expect("DELE x", "250 Done.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home/tree"));
            s.server.expect("RMD /home/tree", "550 Directory not empty.\r\n");
            s.server.expect("CWD /home", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home"));
            s.server.expectPassiveListing();
            break;
        case UnreadWalk::FolderSize:
            s.server.expect("CWD /home/tree", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home/tree"));
            s.server.expectPassiveListing(listing);
            s.server.expect("CWD /home", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/home"));
            s.connection->FolderSize(twtest::Entry(u"tree"_qs, true), nullptr, 3, QString(), QString());
            break;
        }
        const FTP_Event end = walk == UnreadWalk::Download ? FTP_Event::DownloadProcessComplete
            : walk == UnreadWalk::Deletion                 ? FTP_Event::DeletionProcessComplete
                                                     : FTP_Event::FolderSizeComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kUnreadWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.server.unscripted().isEmpty(), qPrintable(s.server.describe()));

        const QString told = u"ListingUnread: /home/tree | -rw-r--r-- 1 u"_qs;
        switch (walk) {
        case UnreadWalk::Download:
            QCOMPARE(s.handler->lines({FTP_Event::ListingUnread, end}),
                     (QStringList{told, u"DownloadProcessComplete: false"_qs}));
            QCOMPARE(twtest::Tree(dest.path()),
                     (QMap<QString, QByteArray>{{u"tree/"_qs, {}}, {u"tree/x"_qs, "xx"}}));
            break;
        case UnreadWalk::Deletion:
            QCOMPARE(s.handler->lines({FTP_Event::ListingUnread, FTP_Event::FileDeletionError, end}),
                     (QStringList{told, u"FileDeletionError: tree | Directory not empty."_qs,
                                  u"DeletionProcessComplete"_qs}));
            break;
        case UnreadWalk::FolderSize:
            QCOMPARE(s.handler->lines({FTP_Event::ListingUnread, end}),
                     (QStringList{told, u"FolderSizeComplete: 2 | <none> | 3"_qs}));
            break;
        }
    }
};

TW_TEST_GUILESS_MAIN(TestFtpUnreadLinesScripted)
#include "tst_ftp_unread_lines_scripted.moc"
