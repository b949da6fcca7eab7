#include "engine/ftp_directory_item.h"
#include "operations_session.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::Entry;
using twtest::OperationsSession;

namespace {

// A connection in /home/u with a temporary folder of its own.
struct Run : OperationsSession {
    twtest::TransferHost host;
};

enum class Refusal { Stor553, Rest502, StorAfterRest451, StorAfterRest550, Retr550 };

// Where a refusal with a code of no common meaning comes.
enum class Unlisted { RetrAfterRest, Retr, Stor, UploadSize, ListingCwd, FolderSizeCwd };

} // namespace

// Runs that the server refuses end once: the failed item's event says why,
// then the run's one end event says it failed; a refused download leaves the
// local file it was to replace as it was; an abort made from a completion
// handler goes back once.
class TestFtpRunEndsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusalEndsTheRunOnce_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QStringList>("outline");
        const auto upload = [](const QString& reason) {
            return QStringList{u"UploadProcessInitiated"_qs,
                               u"FileUploadComplete: <local> | /home/u | false | "_qs + reason + u" | <none>"_qs,
                               u"DirectoryListComplete"_qs, u"UploadProcessComplete: false"_qs};
        };
        QTest::newRow("STOR 553") << Refusal::Stor553 << upload(u"Could not create file."_qs);
        QTest::newRow("REST 502") << Refusal::Rest502 << upload(u"REST not implemented."_qs);
        QTest::newRow("STOR after REST 451") << Refusal::StorAfterRest451 << upload(u"Local error."_qs);
        QTest::newRow("STOR after REST 550") << Refusal::StorAfterRest550 << upload(u"Bad offset."_qs);
        QTest::newRow("RETR 550") << Refusal::Retr550
                                  << QStringList{u"DownloadProcessInitiated"_qs,
                                                 u"FileDownloadComplete: a.bin | /home/u | <none> | false | Permission denied."_qs,
                                                 u"DownloadProcessComplete: false"_qs};
    }

    void refusalEndsTheRunOnce()
    {
        QFETCH(Refusal, refusal);
        QFETCH(QStringList, outline);
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.bin"_qs);
        const QByteArray bytes = twtest::RandomBytes(5000, 9);
        QVERIFY(twtest::WriteFile(file, bytes));

        if (refusal == Refusal::Retr550) {
            s.handler->overwriteAnswer = 1;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE a.bin", "213 7\r\n");
            s.server.expectPort();
            s.server.expect("RETR a.bin", "550 Permission denied.\r\n");
            s.connection->Download(Entry(u"a.bin"_qs, false, 7), tw::FolderItem(dir.path()), QString(), QString(),
                                   QString());
            QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.server.describe()));
        } else {
            const bool resume = refusal != Refusal::Stor553;
            s.handler->overwriteAnswer = resume ? 2 : 1;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE a.bin", resume ? "213 3\r\n" : "550 No such file.\r\n");
            s.server.expectPort();
            if (refusal == Refusal::Stor553) {
                s.server.expect("STOR a.bin", "553 Could not create file.\r\n");
            } else if (refusal == Refusal::Rest502) {
                s.server.expect("REST 3", "502 REST not implemented.\r\n");
            } else {
                s.server.expect("REST 3", "350 Restarting at 3.\r\n");
                s.server.expect("STOR a.bin", refusal == Refusal::StorAfterRest451 ? "451 Local error.\r\n"
                                                                                    : "550 Bad offset.\r\n");
            }
            s.ExpectListing(twtest::FileLine("a.bin", 3));
            s.connection->Upload(tw::FolderItem(file), QString(), true, QString());
            QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.server.describe()));
        }
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        // A late second end event would have come by the time the listing and the "NOOP" are answered.
        QTest::qWait(50);
        QStringList got = s.Outline();
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, outline);
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        // The local file is untouched: a refused download never opened it.
        QVERIFY(twtest::ReadFile(file) == bytes);
        if (refusal == Refusal::Rest502)
            QVERIFY(!s.Commands().contains("STOR a.bin"));
    }

    // A final reply of 400 to 599 that the stage does not expect is a
    // refusal whatever its number: it goes to the running task's error
    // routine, and the run ends with the server's words.
    void anyRefusalEndsTheRun_data()
    {
        QTest::addColumn<Unlisted>("where");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("outline");
        const auto download = [](const QString& reason) {
            return QStringList{u"DownloadProcessInitiated"_qs,
                               u"FileDownloadComplete: a.bin | /home/u | <none> | false | "_qs + reason,
                               u"DownloadProcessComplete: false"_qs};
        };
        const auto upload = [](const QString& reason) {
            return QStringList{u"UploadProcessInitiated"_qs,
                               u"FileUploadComplete: <local> | /home/u | false | "_qs + reason + u" | <none>"_qs,
                               u"DirectoryListComplete"_qs, u"UploadProcessComplete: false"_qs};
        };
        // pyftpdlib's answer to a resume past the end of a file that shrank since its "SIZE".
        QTest::newRow("RETR after REST 554")
            << Unlisted::RetrAfterRest << QByteArray("554 REST position (5000) > file size (3000).\r\n")
            << download(u"REST position (5000) > file size (3000)."_qs);
        QTest::newRow("RETR 400") << Unlisted::Retr << QByteArray("400 Odd refusal.\r\n")
                                  << download(u"Odd refusal."_qs);
        QTest::newRow("STOR 554") << Unlisted::Stor << QByteArray("554 Transaction failed.\r\n")
                                  << upload(u"Transaction failed."_qs);
        QTest::newRow("SIZE of an upload 599") << Unlisted::UploadSize << QByteArray("599 Odd refusal.\r\n")
                                               << upload(u"Odd refusal."_qs);
        QTest::newRow("CWD of a listing 522") << Unlisted::ListingCwd << QByteArray("522 Odd refusal.\r\n")
                                              << QStringList{u"CommandError: 522 | Odd refusal."_qs};
        QTest::newRow("CWD of a folder size 420")
            << Unlisted::FolderSizeCwd << QByteArray("420 Odd refusal.\r\n")
            << QStringList{u"FolderSizeComplete: 0 | <none> | 7"_qs, u"FolderSizeError: <none> | 7 | Odd refusal."_qs};
    }

    void anyRefusalEndsTheRun()
    {
        QFETCH(Unlisted, where);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, outline);
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.outlineEvents << FTP_Event::CommandError << FTP_Event::FolderSizeError << FTP_Event::FolderSizeComplete;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.bin"_qs);
        const QByteArray bytes = twtest::RandomBytes(5000, 10);
        if (where != Unlisted::Retr)
            QVERIFY(twtest::WriteFile(file, bytes));

        FTP_Event end = FTP_Event::DownloadProcessComplete;
        switch (where) {
        case Unlisted::RetrAfterRest:
        case Unlisted::Retr:
            s.handler->overwriteAnswer = 2;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE a.bin", "213 9000\r\n");
            s.server.expectPort();
            if (where == Unlisted::RetrAfterRest)
                s.server.expect("REST 5000", "350 Restarting at 5000.\r\n");
            s.server.expect("RETR a.bin", reply);
            s.connection->Download(Entry(u"a.bin"_qs, false, 9000), tw::FolderItem(dir.path()), QString(), QString(),
                                   QString());
            break;
        case Unlisted::Stor:
        case Unlisted::UploadSize:
            end = FTP_Event::UploadProcessComplete;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            if (where == Unlisted::Stor) {
                s.server.expect("SIZE a.bin", "550 No such file.\r\n");
                s.server.expectPort();
                s.server.expect("STOR a.bin", reply);
            } else {
                s.server.expect("SIZE a.bin", reply);
            }
            s.ExpectListing();
            s.connection->Upload(tw::FolderItem(file), QString(), true, QString());
            break;
        case Unlisted::ListingCwd:
            end = FTP_Event::CommandError;
            s.server.expect("CWD docs", reply);
            s.connection->ChangeDirectory(u"docs"_qs);
            break;
        case Unlisted::FolderSizeCwd:
            end = FTP_Event::FolderSizeError;
            s.server.expect("CWD /home/u/F", reply);
            s.connection->FolderSize(Entry(u"F"_qs, true), nullptr, 7, QString(), QString());
            break;
        }
        QVERIFY2(s.WaitFor(end), qPrintable(s.server.describe()));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QStringList got = s.Outline();
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, outline);
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        // A refused resume leaves the local part as it was, for another try.
        if (where != Unlisted::Retr)
            QVERIFY(twtest::ReadFile(file) == bytes);
    }

    // An abort from the handler of the downloaded file's event: the run goes
    // back to its start folder once and ends as cancelled when it is there.
    void abortFromACompletionHandlerGoesBackOnce()
    {
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        QTemporaryDir dir;
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("sub", "/home/u/sub");
        s.server.expect("SIZE a.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR a.bin", "12345");
        s.ExpectCwd("/home/u", "/home/u");

        QString pathAtCancel;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::FileDownloadComplete)
                s.connection->AbortProcess();
            if (r.event == FTP_Event::DownloadProcessCancelled)
                pathAtCancel = s.connection->GetCurrentPath();
        };
        s.connection->Download(Entry(u"a.bin"_qs, false, 5), tw::FolderItem(dir.path()), u"/home/u/sub"_qs,
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessCancelled), qPrintable(s.server.describe()));
        s.handler->onEvent = nullptr;
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands().count("CWD /home/u"), 1);
        QCOMPARE(pathAtCancel, u"/home/u"_qs);
        QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadComplete: a.bin | /home/u/sub | "_qs
                                               + tw::FolderItem(dir.filePath(u"sub/a.bin"_qs)).NativePath()
                                               + u" | true | "_qs,
                                           u"DownloadProcessCancelled"_qs}));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }

    // An abort in the middle of a download: the run waits for the reply to
    // its "RETR" (a "426" here, not a refused way back), then goes back once
    // and ends as cancelled when it is there.
    void abortWaitsForTheTransfersReply()
    {
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(8 * 1024 * 1024, 13);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("sub", "/home/u/sub");
        s.server.expect("SIZE a.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR a.bin", bytes, "150 Opening data connection.\r\n",
                                  "426 Connection closed; transfer aborted.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        QString pathAtCancel;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DataTransferProgress && s.handler->count(FTP_Event::DataTransferProgress) == 1)
                s.connection->AbortProcess();
            if (r.event == FTP_Event::DownloadProcessCancelled)
                pathAtCancel = s.connection->GetCurrentPath();
        };
        s.connection->Download(Entry(u"a.bin"_qs, false, bytes.size()), tw::FolderItem(dir.path()),
                               u"/home/u/sub"_qs, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessCancelled), qPrintable(s.server.describe()));
        s.handler->onEvent = nullptr;
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands().count("CWD /home/u"), 1);
        QCOMPARE(pathAtCancel, u"/home/u"_qs);
        QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs, u"DownloadProcessCancelled"_qs}));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }

    // One path rule for downloads: only whole folder names lie inside a folder,
    // for the "CWD" to the item and for the local folder that mirrors it.
    void downloadPathRule_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("cwd");
        QTest::addColumn<QString>("local");
        QTest::newRow("/a/bc is not inside /a/b") << QByteArray("/a/b") << u"/a/bc"_qs << QByteArray("/a/bc")
                                                  << u"a/bc/f.bin"_qs;
        QTest::newRow("start path deeper in another path")
            << QByteArray("/x/y") << u"/a/x/y"_qs << QByteArray("/a/x/y") << u"a/x/y/f.bin"_qs;
        QTest::newRow("start path repeated below it")
            << QByteArray("/x/y") << u"/x/y/x/y"_qs << QByteArray("x/y") << u"x/y/f.bin"_qs;
    }

    void downloadPathRule()
    {
        QFETCH(QByteArray, start);
        QFETCH(QString, folder);
        QFETCH(QByteArray, cwd);
        QFETCH(QString, local);
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn(start));
        QTemporaryDir dir;
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd(cwd, folder.toUtf8());
        s.server.expect("SIZE f.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR f.bin", "12345");
        s.ExpectCwd(start, start);

        s.connection->Download(Entry(u"f.bin"_qs, false, 5), tw::FolderItem(dir.path()), folder, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QCOMPARE(twtest::Tree(dir.path()).keys().filter(u"f.bin"_qs), QStringList{local});
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpRunEndsScripted)
#include "tst_ftp_run_ends_scripted.moc"
