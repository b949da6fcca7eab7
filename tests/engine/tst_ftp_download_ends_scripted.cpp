/*
 * Runs downloads and listings through a logged-in Session whose server plays a fixed order of
 * commands, then compares the end events, the local files and, for some, the time the close
 * watchdog had counted. Where the script's own data connection will do, it sends the bytes and the
 * closing reply. Where the "226" must overtake the data, a HeldDataConnection lets the test decide
 * when bytes, reply and close go out. The script is laid down before the download or folder change
 * that uses it, and hand-sent replies wait until the script has been played.
 */
#include "activity_limit.h"
#include "close_watchdog_ticks.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "held_data_connection.h"
#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::kTransfersWaitMs;
using twtest::LogIn;

namespace {

// How the data connection of a listing the server fails ends.
enum class ListingEnd { Reset, Stalled, Closed };

} // namespace

// How a download or a listing ends when its data connection and the
// server's reply tell different stories: a short binary file, a data
// connection closed before its "226", long after it, or never, a folder's
// listing that falls silent, and a listing the server ends with an error.
class TestFtpDownloadEndsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A binary download that ends before the size "SIZE" announced is a
    // failure, and the run's one end event says so.
    void shortBinaryDownloadFails()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        // The announced 100 bytes are the measure: the transfer below sends 50 and closes in
        // order, so only the count shows that half is missing.
        s.server.expect("SIZE big.bin", "213 100\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR big.bin", QByteArray(50, 'x'));

        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"big.bin"_qs, false, 100), tw::FolderItem(dest.path()), QString(),
                               QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY(s.Sync());
        const QString local = dest.filePath(u"big.bin"_qs);
        // One failed file and one failed run, in that order. A second end event of either kind
        // would lengthen the list and fail the comparison.
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadComplete: big.bin | / | "_qs + local
                                  + u" | false | File partially downloaded: 50 of 100 bytes came."_qs,
                              u"DownloadProcessComplete: false"_qs}));
    }

    // The server closed the data connection before its "226": every byte is
    // in, so the download ends at the "226" instead of when the close
    // watchdog has counted its wait. Its progress steps add up to the file.
    void closedDownloadEndsAtItsConfirmation()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        // The odd 17 bytes make 3,145,745 in all, so the data does not end on a round block and a
        // lost last piece would show.
        const QByteArray bytes = twtest::RandomBytes(3 * 1024 * 1024 + 17, 5);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE a.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR a.bin", bytes);

        QTemporaryDir dest;
        // Stays -1 if no watchdog was there when the download ended, which the check for >= 0
        // below turns into a failure.
        qint64 countedAtEnd = -1;
        // Reads the watchdog from within the end event, because by the time the wait below returns
        // it may have counted on or be gone.
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DownloadProcessComplete && s.connection->DataSocketCloseWatchDog)
                countedAtEnd = s.connection->DataSocketCloseWatchDog->TotalTime();
        };
        s.connection->Download(twtest::Entry(u"a.bin"_qs, false, bytes.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        // The hook refers to countedAtEnd, which is destroyed before the session, so no later
        // event may reach it.
        s.handler->onEvent = nullptr;
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QVERIFY(twtest::ReadFile(dest.filePath(u"a.bin"_qs)) == bytes);
        // A count still below the watchdog's own wait shows that the "226" ended the download and
        // not the watchdog.
        QVERIFY2(countedAtEnd >= 0 && countedAtEnd < FTP_DataSocketCloseWatchDog::kClosedAfterMs,
                 qPrintable(QString::number(countedAtEnd)));
        // The second argument of a progress event is the step since the last one, not a running
        // total, so the steps are added up. A step told twice or left out breaks the sum.
        qint64 progress = 0;
        for (const twtest::RecordingHandler::Record& r : s.handler->records()) {
            if (r.event == FTP_Event::DataTransferProgress)
                progress += r.args.value(1).toLongLong();
        }
        QCOMPARE(progress, qint64(bytes.size()));
    }

    // The "226" overtakes half of a text download. The download ends when
    // its data connection does, however late: whole and once, or, when the
    // connection falls silent, as a failure once the watchdog's limit of
    // silence is counted (its ticks hurried here), never as a success.
    void downloadEndsWithItsDataConnection_data()
    {
        QTest::addColumn<twtest::LateData>("late");
        QTest::newRow("closed 4 s after the 226") << twtest::LateData::ClosedLater;
        QTest::newRow("silent and never closed") << twtest::LateData::Silent;
    }
    // Sends half the text and then the "226", and from there either delivers the rest late or
    // leaves the connection silent. Both rows expect one file end and one run end, differing only
    // in success and reason.
    void downloadEndsWithItsDataConnection()
    {
        QFETCH(twtest::LateData, late);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QByteArray text;
        // Each line has 51 bytes, so the loop stops after 18,824 lines with 960,024 bytes.
        for (int i = 0; text.size() < 960000; ++i)
            text += "line " + QByteArray::number(i).rightJustified(7, '0') + " of a text that a server flushes late\r\n";
        // Half of 960,024 is 480,012, which is exactly 9,412 lines; the 3 moves the cut inside a
        // line, after "lin". The text conversion must therefore carry on across the gap.
        const qsizetype half = text.size() / 2 + 3;
        twtest::HeldDataConnection data;
        // Listening comes first, since PasvReply() below has to name a port that is open.
        QVERIFY(data.Listen());
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        // The refused "SIZE" leaves the server's side without a size, and the download must go on
        // all the same.
        s.server.expect("SIZE big.txt", "550 SIZE not allowed in ASCII mode.\r\n");
        s.server.expect("PASV", data.PasvReply());
        // Only the "150" is scripted; the "226" is sent by hand once half the data is out.
        s.server.expect("RETR big.txt", "150 Opening data connection.\r\n");

        QTemporaryDir dest;
        // Only the silent row hurries the watchdog. In the other row it has to keep real time, or
        // the 4 s pause would be counted as the full limit of silence. Declared after the session,
        // the object is gone before the connection it points to.
        std::unique_ptr<twtest::CloseWatchdogTicks> ticks;
        if (late == twtest::LateData::Silent)
            ticks = std::make_unique<twtest::CloseWatchdogTicks>(s.connection.get(), 5);
        qint64 countedAtEnd = -1;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DownloadProcessComplete && s.connection->DataSocketCloseWatchDog)
                countedAtEnd = s.connection->DataSocketCloseWatchDog->TotalTime();
        };
        s.connection->Download(twtest::Entry(u"big.txt"_qs, false, text.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        QVERIFY2(data.WaitForClient(kTransfersWaitMs), qPrintable(s.server.describe()));
        // "RETR" must have been taken before the "226" is sent by hand, or the "226" could come
        // ahead of the "150".
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QVERIFY(data.Send(text.left(half)));
        s.server.sendRaw("226 Transfer complete.\r\n");
        if (late == twtest::LateData::ClosedLater) {
            // qWait() keeps the event loop running, so an engine that took the "226" for the end
            // would finish here and fail the next check.
            QTest::qWait(4000);
            QCOMPARE(s.handler->count(FTP_Event::DownloadProcessComplete), 0);
            // The rest is sent before the close, so the data connection ends in order with every
            // byte delivered.
            QVERIFY(data.Send(text.mid(half)));
            data.Close();
        }
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        s.handler->onEvent = nullptr;
        QVERIFY(s.Sync());

        const bool whole = late == twtest::LateData::ClosedLater;
        const QString local = dest.filePath(u"big.txt"_qs);
        const QString done = whole ? u"true"_qs : u"false"_qs;
        // The temporary folder differs on each run, so the local path is replaced by a fixed word
        // before comparing.
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::DataTransferError, FTP_Event::CommandError})
                     .replaceInStrings(local, u"<local>"_qs),
                 (QStringList{u"FileDownloadComplete: big.txt | / | <local> | "_qs + done + u" | "_qs
                                  + (whole ? QString()
                                           : u"Transfer aborted: no data came for 30 s and the data connection "
                                             u"did not close."_qs),
                              u"DownloadProcessComplete: "_qs + done}));
        if (whole) {
            // The text was sent with CR LF line ends, so the file is compared with what Lines()
            // makes of it and not with the bytes sent.
            const QByteArray got = twtest::ReadFile(local);
            QVERIFY2(got == twtest::Lines(text), qPrintable(twtest::Difference(got, twtest::Lines(text))));
        } else {
            // The failure must not come early: the watchdog has to have counted its whole limit
            // when the run ends.
            QVERIFY2(countedAtEnd >= FTP_DataSocketCloseWatchDog::kSilentLimitMs, qPrintable(QString::number(countedAtEnd)));
        }
    }

    // A folder's listing that falls silent after its "226" fails the folder's
    // download: no entry of half a listing is fetched, and the run ends failed
    // in the folder it started in.
    void folderDownloadFailsOnASilentListing()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        twtest::HeldDataConnection data;
        QVERIFY(data.Listen());
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD dir", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/dir"));
        s.server.expect("PASV", data.PasvReply());
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expect("LIST -al", "150 Here it comes.\r\n");

        QTemporaryDir dest;
        // Set before the download starts, so the 30 s of silence in the expected message need not
        // really pass.
        const twtest::CloseWatchdogTicks ticks(s.connection.get(), 5);
        s.connection->Download(twtest::Entry(u"dir"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               QString());
        QVERIFY2(data.WaitForClient(kTransfersWaitMs), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // Added only now: these answer the way back to the starting folder after the failure.
        // Scripted earlier, they would have kept the wait for the script's end above from
        // returning.
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        // The first entry is whole and the second breaks off inside its name. Neither may be
        // fetched, not even a.txt, and the script holds no "RETR" for them.
        QVERIFY(data.Send("-rw-r--r-- 1 u g 5 Jan  1 2024 a.txt\r\n-rw-r--r-- 1 u g 5 Jan  1 2024 b"));
        s.server.sendRaw("226 Transfer complete.\r\n");
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY(s.Sync());
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::DataTransferError, FTP_Event::CommandError}),
                 (QStringList{u"FileDownloadComplete: dir | / | <none> | false | Transfer aborted: no data came for 30 s and the data "
                                u"connection did not close."_qs,
                              u"DownloadProcessComplete: false"_qs}));
        // The local folder was made before the listing failed and stays, but empty.
        QCOMPARE(twtest::Tree(dest.path()).keys(), QStringList{u"dir/"_qs});
    }

    // The server ends a listing with an error: half-way through a reset data
    // connection, once it stalled, or after a data connection it closed in
    // order, which looks whole: the error is told once and the listing is not
    // reported complete.
    void failedListingIsNotComplete_data()
    {
        QTest::addColumn<ListingEnd>("how");
        QTest::addColumn<QByteArray>("reply");
        const QByteArray aborted = "426 Connection closed; transfer aborted.\r\n";
        QTest::newRow("426 half-way") << ListingEnd::Reset << aborted;
        QTest::newRow("stalled, 426 once dropped") << ListingEnd::Stalled << aborted;
        // The data connection gives no hint in this row and the next: the listing arrives and
        // closes as a good one would, so the reply alone must make it fail.
        QTest::newRow("closed in order, 426") << ListingEnd::Closed << aborted;
        QTest::newRow("closed in order, 451")
            << ListingEnd::Closed << QByteArray("451 Requested action aborted: local error in processing.\r\n");
    }
    // Changes the folder, which brings on the listing, and lets it end in the row's way. The
    // checks are the same for all rows, since the outcome must not depend on how the data
    // connection ended.
    void failedListingIsNotComplete()
    {
        QFETCH(ListingEnd, how);
        QFETCH(QByteArray, reply);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        // Set after the login. In the stalled row this limit of 1.5 s is what makes the engine
        // give up the silent data connection.
        const twtest::ActivityLimit limit(1500);
        // Far longer than the engine's limit, so that in the stalled row the server does not give
        // up first.
        s.server.setTransferTimeoutMs(120000);
        QByteArray half;
        // 500 whole lines, each with its line end, so nothing in the data itself shows that the
        // listing is cut.
        for (int i = 0; i < 500; ++i)
            half += "-rw-r--r-- 1 u g 5 Jan  1 2024 f" + QByteArray::number(i) + ".txt\r\n";
        s.server.expect("CWD /docs", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/docs"));
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        switch (how) {
        case ListingEnd::Reset:
            s.server.expectPassiveSendReset("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        case ListingEnd::Stalled:
            s.server.expectPassiveSendStall("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        case ListingEnd::Closed:
            s.server.expectPassiveSend("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        }
        s.connection->ChangeDirectory(u"/docs"_qs);
        // Waits for the error and not for a completed listing, which must never come.
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::CommandError) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        // The listing was started and not completed, so a caller cannot take the entries that did
        // arrive for the whole folder.
        QCOMPARE(s.handler->count(FTP_Event::DirectoryListInitiated), 1);
        QCOMPARE(s.handler->count(FTP_Event::DirectoryListComplete), 0);
        QCOMPARE(s.handler->count(FTP_Event::CommandError), 1);
        // Only the code is compared, "426" or "451": it must be the server's own, whatever text
        // the engine puts after it.
        QVERIFY(s.handler->lastArgs(FTP_Event::CommandError).startsWith(QString::fromLatin1(reply.left(3)) + u" | "_qs));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDownloadEndsScripted)
#include "tst_ftp_download_ends_scripted.moc"
