#include "engine/ftp_line_breaks.h"
#include "engine/ftp_local_path.h"
#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::kTransfersWaitMs;
using twtest::LogIn;

// Folder downloads whose listing names entries that cannot be stored as they
// are named: names that would leave the destination, a lone CR or a NUL,
// names longer than a local folder entry takes, and a server whose current
// folder after each "CWD" is not the one listed.
class TestFtpDownloadNamesScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names from the listing that would leave the destination fail on their
    // own; nothing is written outside it and the rest of the folder arrives.
    void hostileListingWritesNothingOutside()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD evil", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/evil"));
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al",
                                   "-rw-r--r-- 1 u g 5 Mar  5 2021 ../evil\r\n"
                                   "-rw-r--r-- 1 u g 5 Mar  5 2021 a/b\r\n"
                                   "drwxr-xr-x 2 u g 4096 Mar  5 2021 ..\r\n"
                                   "-rw-r--r-- 1 u g 4 Mar  5 2021 ok.txt\r\n");

        QTemporaryDir top;
        const QString dest = top.filePath(u"dest"_qs);
        QVERIFY(QDir().mkpath(dest));
        s.connection->Download(twtest::Entry(u"evil"_qs, true), tw::FolderItem(dest), QString(), QString(), QString());
        // A passive listener serves one transfer: the next is opened once the
        // listing is in, while the close watchdog waits.
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("SIZE ok.txt", "213 4\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR ok.txt", "ok\r\n");
        // Nothing is asked for the names that cannot be stored; the folder's end goes back up.
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe() + s.Events().join(u'\n')));

        QCOMPARE(twtest::Tree(top.path()).keys(), (QStringList{u"dest/"_qs, u"dest/evil/"_qs, u"dest/evil/ok.txt"_qs}));
        QCOMPARE(twtest::ReadFile(dest + u"/evil/ok.txt"_qs), QByteArray("ok\n"));
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::FileDownloadRefused,
                                   FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadComplete: evil | / | <none> | true | "_qs,
                              u"FileDownloadComplete: ok.txt | /evil | "_qs + dest + u"/evil/ok.txt | true | "_qs,
                              u"FileDownloadRefused: a/b | /evil | "_qs + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: ../evil | /evil | "_qs + FTP_NotOneLocalEntry(),
                              u"FileDownloadComplete: evil | / | <none> | true | "_qs,
                              u"DownloadProcessComplete: false"_qs}));
    }

    // An entry that cannot be fetched as it is named (a lone CR or a NUL no
    // command can carry; a file, folder or link name longer than a local
    // folder entry takes) is passed over and told before anything is asked
    // for it; the entries after it still arrive, and the run ends as failed.
    void badEntriesArePassedOver()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const QByteArray longFile(256, 'f');
        const QByteArray longFolder(256, 'd');
        const QByteArray longLink(256, 'l');
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD top", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/top"));
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        // Fetched from the last line up.
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 3 Mar  5 2021 ok.txt\r\n"
                                               "-rw-r--r-- 1 u g 5 Mar  5 2021 " + longFile + "\r\n"
                                               "drwxr-xr-x 2 u g 4096 Mar  5 2021 " + longFolder + "\r\n"
                                               "lrwxrwxrwx 1 u g 5 Mar  5 2021 " + longLink + " -> z.txt\r\n"
                                               + QByteArray("-rw-r--r-- 1 u g 5 Mar  5 2021 n\0ul\r\n", 37)
                                               + "-rw-r--r-- 1 u g 5 Mar  5 2021 a\rb\r\n"
                                                 "-rw-r--r-- 1 u g 3 Mar  5 2021 z.txt\r\n");
        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"top"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               QString());
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("SIZE z.txt", "213 3\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR z.txt", "zz\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe() + s.Events().join(u'\n')));
        s.server.expect("SIZE ok.txt", "213 3\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR ok.txt", "ok\n");
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        const QMap<QString, QByteArray> expected{
            {u"top/"_qs, {}}, {u"top/ok.txt"_qs, "ok\n"}, {u"top/z.txt"_qs, "zz\n"}};
        QCOMPARE(twtest::Tree(dest.path()), expected);
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadRefused, FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadRefused: a\\rb | /top | "_qs + FTP_LineBreakRefusal(),
                              u"FileDownloadRefused: "_qs + QString(u"n\0ul"_qs) + u" | /top | "_qs
                                  + FTP_LineBreakRefusal(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longLink) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longFolder) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longFile) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"DownloadProcessComplete: false"_qs}));
    }

    // A folder's copy is made of the names listed on the way down, whatever
    // the server says its current folder is after each "CWD": a server that
    // reports "/.ssh" for "tree" and "/" for "tree/sub" chooses nothing.
    void folderCopyFollowsTheListedNames()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD tree", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/.ssh"));
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 4 Mar  5 2021 authorized_keys\r\n"
                                               "drwxr-xr-x 2 u g 4096 Mar  5 2021 sub\r\n");
        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               u"tree"_qs);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD sub", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 2 Mar  5 2021 x\r\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x", "213 2\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR x", "xx");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("CWD /.ssh", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/.ssh"));
        s.server.expect("SIZE authorized_keys", "213 4\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR authorized_keys", "key\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        const QMap<QString, QByteArray> expected{{u"tree/"_qs, {}},
                                                 {u"tree/authorized_keys"_qs, "key\n"},
                                                 {u"tree/sub/"_qs, {}},
                                                 {u"tree/sub/x"_qs, "xx"}};
        QCOMPARE(twtest::Tree(dest.path()), expected);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDownloadNamesScripted)
#include "tst_ftp_download_names_scripted.moc"
