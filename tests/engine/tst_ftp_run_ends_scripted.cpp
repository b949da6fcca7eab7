/*
 * Drives the FTP client against a scripted server and checks which end events a run reports when
 * it is cut, refused or aborted. A test logs in, queues the commands it expects with their
 * replies, starts one operation and waits for the event that should end it. The script must be
 * queued before the operation starts, because the replies are served in that order. The handler
 * records events as text lines, which are compared with expected lists, so a missing, extra or
 * misplaced end shows. The tables build these lists from the server's own words, so the reported
 * reason is checked too.
 */
#include "activity_limit.h"
#include "engine/ftp_directory_item.h"
#include "operations_session.h"
#include "transfer_support.h"

#include <QtTest>

#include <optional>

#include "support/test_main.h"

using twtest::Entry;
using twtest::OperationsSession;

namespace {

// A connection in /home/u with a temporary folder of its own.
struct Run : OperationsSession {
    twtest::TransferHost host;
};

// The command that is refused and the reply code it gets. In the two "AfterRest" cases the "REST"
// itself is accepted with 350, and the "STOR" that follows it is refused.
enum class Refusal { Stor553, Rest502, StorAfterRest451, StorAfterRest550, Retr550 };

// Where a refusal with a code of no common meaning comes.
enum class Unlisted { RetrAfterRest, Retr, Stor, UploadSize, ListingCwd, FolderSizeCwd };

// The runs a connection's end may cut, at their first command.
enum class CutRun { Listing, Batch, FolderSize, Deletion, Rename, NewFolder, RawCommand, Download, Upload };

// How the connection ends under it.
enum class ConnectionEnding { Closed, Closing421, Stalled };

// The events that end a run of any kind, and the connection's own.
const QList<FTP_Event> kRunEnds{
    FTP_Event::ServiceDisconnected,     FTP_Event::CommandError,           FTP_Event::SocketError,
    FTP_Event::DirectoryListComplete,   FTP_Event::FileBatchProcessRefused, FTP_Event::FileBatchProcessComplete,
    FTP_Event::BatchProcessComplete,    FTP_Event::BatchProcessCancelled,  FTP_Event::FolderSizeComplete,
    FTP_Event::FolderSizeError,         FTP_Event::FolderSizeCancelled,    FTP_Event::FileDeletionError,
    FTP_Event::DeletionProcessComplete, FTP_Event::DeletionProcessCancelled, FTP_Event::FileRenamingComplete,
    FTP_Event::FileRenamingCancelled,   FTP_Event::FileRenamingError,      FTP_Event::DirectoryCreationComplete,
    FTP_Event::DirectoryCreationError,  FTP_Event::FileDownloadComplete,   FTP_Event::DownloadProcessComplete,
    FTP_Event::DownloadProcessCancelled, FTP_Event::DownloadConnectionLost, FTP_Event::FileUploadComplete,
    FTP_Event::UploadProcessComplete,   FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
};


// Starts a run of the kind; a transfer's local side is in folder, an upload's file is file.
void StartRun(Run& s, CutRun cut, const QString& folder = QString(), const QString& file = QString())
{
    // There is no default branch, so a new kind of run needs its own case here; without one
    // nothing would start and the caller would wait until its timeout. Calls that leave out folder
    // and file can use the kinds before Download, which do not read them.
    switch (cut) {
    case CutRun::Listing:
        s.connection->ChangeDirectory(u"docs"_qs);
        break;
    case CutRun::Batch:
        s.connection->SetPermissions(u"a.txt"_qs, false, u"644"_qs, false, QString());
        break;
    case CutRun::FolderSize:
        // The 7 comes back in the events of this run, as in "FolderSizeError: ... | 7 | reason",
        // so the expected lines depend on it.
        s.connection->FolderSize(Entry(u"F"_qs, true), nullptr, 7, QString(), QString());
        break;
    case CutRun::Deletion:
        s.connection->Delete(u"a.txt"_qs, false, QString());
        break;
    case CutRun::Rename:
        s.connection->Rename(u"a.txt"_qs, u"b.txt"_qs, 4, nullptr);
        break;
    case CutRun::NewFolder:
        s.connection->CreateDirectory(u"N"_qs);
        break;
    case CutRun::RawCommand:
        s.connection->SendCommand(u"STAT"_qs);
        break;
    case CutRun::Download:
        // The size 7 is the one given for the remote entry. A run cut at "TYPE I" gets no further,
        // so no remote file of that size has to be scripted.
        s.connection->Download(Entry(u"a.bin"_qs, false, 7), tw::FolderItem(folder), QString(), QString(),
                               QString());
        break;
    case CutRun::Upload:
        s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        break;
    }
}

} // namespace

// Runs that the server refuses end once: the failed item's event says why,
// then the run's one end event says it failed; a refused download leaves the
// local file it was to replace as it was; an abort made from a completion
// handler goes back once.
class TestFtpRunEndsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever runs when the connection ends, closed, closed with the
    // server's "421" or stalled: the listener hears the connection is gone,
    // then the run's own end, once, failed and saying why; never a closing
    // error without words.
    void connectionEndEndsEveryRunOnce_data()
    {
        // One row is a kind of run together with a way to lose the connection; command is where
        // the cut comes, and ends is the full ordered list of events that must follow.
        QTest::addColumn<CutRun>("cut");
        QTest::addColumn<ConnectionEnding>("ending");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QStringList>("ends");
        // Holds what depends on the run alone. The reason and the code differ with the way the
        // connection ends, so they are left as markers and filled in when the rows are built.
        struct Kind {
            const char* name;
            CutRun cut;
            QByteArray command;
            // The run's end, "%1" for the reason, "%2" for the code of a command error.
            QStringList ends;
        };
        // Each command must be the first one its run sends after login, since the script answers
        // nothing before it. Rename and both transfers therefore name "TYPE I", not the command
        // that does their work. The batch and the deletion report the failed item first and the
        // end of the run after it.
        const QList<Kind> kinds{
            {"listing", CutRun::Listing, "CWD docs", {u"CommandError: %2 | %1"_qs}},
            {"batch", CutRun::Batch, "SITE CHMOD 644 a.txt",
             {u"FileBatchProcessRefused: a.txt | SITE CHMOD 644 a.txt | %1"_qs,
              u"FileBatchProcessComplete: Permissions | a.txt | false | /home/u | false"_qs,
              u"BatchProcessComplete"_qs}},
            {"folder size", CutRun::FolderSize, "CWD /home/u/F", {u"FolderSizeError: <none> | 7 | %1"_qs}},
            {"deletion", CutRun::Deletion, "DELE", {u"FileDeletionError: a.txt | %1"_qs, u"DeletionProcessComplete"_qs}},
            {"rename", CutRun::Rename, "TYPE I", {u"FileRenamingError: a.txt | %1 | <none>"_qs}},
            {"new folder", CutRun::NewFolder, "MKD N", {u"DirectoryCreationError: N | %1"_qs}},
            {"raw command", CutRun::RawCommand, "STAT", {u"CommandError: %2 | %1"_qs}},
            {"download", CutRun::Download, "TYPE I", {u"DownloadConnectionLost: a.bin | <none>"_qs}},
            {"upload", CutRun::Upload, "TYPE I", {u"UploadConnectionLost: <local> | false"_qs}},
        };
        // The words and the code the client is expected to report for one way of losing the
        // connection.
        struct Way {
            const char* name;
            ConnectionEnding ending;
            QString reason;
            QString code;
        };
        // A close without a reply still counts as code 421, with the client's own words; a close
        // after "421 Going down." passes on the server's words. A stall gives 426 instead, and its
        // "1 seconds" comes from the limit of 1000 ms that the test sets, so the two must change
        // together.
        const QList<Way> ways{
            {"closed", ConnectionEnding::Closed, u"The remote host closed the connection"_qs, u"421"_qs},
            {"421", ConnectionEnding::Closing421, u"Going down."_qs, u"421"_qs},
            {"stalled", ConnectionEnding::Stalled, u"Transfer stopped: nothing came from the server for 1 seconds."_qs,
             u"426"_qs},
        };
        // Crosses 3 ways with 9 kinds, which gives 27 rows. For the listing and the way "421" the
        // list becomes "ServiceDisconnected: -1", then "CommandError: 421 | Going down.".
        for (const Way& way : ways) {
            for (const Kind& kind : kinds) {
                // The loss of the connection is put first in every list, as the listener must hear
                // of it before the run's own end.
                QStringList ends{u"ServiceDisconnected: -1"_qs};
                for (const QString& end : kind.ends)
                    ends << QString(end).replace(u"%1"_qs, way.reason).replace(u"%2"_qs, way.code);
                QTest::addRow("%s, %s", kind.name, way.name) << kind.cut << way.ending << kind.command << ends;
            }
        }
    }

    void connectionEndEndsEveryRunOnce()
    {
        QFETCH(CutRun, cut);
        QFETCH(ConnectionEnding, ending);
        QFETCH(QByteArray, command);
        QFETCH(QStringList, ends);
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.bin"_qs);
        // The file is written for every kind, but the upload is the run that reads it. It has to
        // exist before the run starts.
        QVERIFY(twtest::WriteFile(file, twtest::RandomBytes(5000, 11)));
        // Declared outside the switch so that the limit set in the stalled case lives until the
        // test returns; inside the case it would be gone before the run had even started.
        std::optional<twtest::ActivityLimit> limit;
        switch (ending) {
        case ConnectionEnding::Closed:
            // The empty reply list makes the server close without a word once the command has
            // arrived.
            s.server.expectThenDrop(command, {});
            break;
        case ConnectionEnding::Closing421:
            s.server.expectThenDrop(command, {"421 Going down.\r\n"});
            break;
        case ConnectionEnding::Stalled:
            // No answer, then none to the check that follows the stall either.
            limit.emplace(1000);
            s.server.expect(command, QList<QByteArray>{});
            break;
        }
        StartRun(s, cut, dir.path(), file);
        // Waits for a number of lines and not for a named event, so that a wrong event ends the
        // wait as well and is then shown by the comparison. The 30 seconds leave room for the
        // stalled rows, which must first sit out their limit and the check after it.
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->lines(kRunEnds).size() >= ends.size(); }, 30000),
                 qPrintable(s.server.describe() + s.handler->lines(kRunEnds).join(u'\n')));
        // A second end would have come by now.
        QTest::qWait(300);
        QStringList got = s.handler->lines(kRunEnds);
        // The table is built before the temporary folder exists, so the real path of the upload's
        // file is swapped for the fixed word the table uses.
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, ends);
        QVERIFY(!s.connection->IsConnected());
    }

    // An operation asked for on a closed connection logs in first; the
    // connection ending in that login ends the operation, with its own end.
    void aRunWaitingForItsLoginEndsWithIt_data()
    {
        QTest::addColumn<CutRun>("cut");
        QTest::addColumn<QString>("end");
        // Every cut here is a close without a reply, so one text serves all rows. The batch row
        // ends in an event that carries no reason, and so it leaves the text out.
        const QString reason = u"The remote host closed the connection"_qs;
        QTest::newRow("listing") << CutRun::Listing << u"CommandError: 421 | "_qs + reason;
        QTest::newRow("rename") << CutRun::Rename << u"FileRenamingError: a.txt | "_qs + reason + u" | <none>"_qs;
        QTest::newRow("new folder") << CutRun::NewFolder << u"DirectoryCreationError: N | "_qs + reason;
        QTest::newRow("batch") << CutRun::Batch << u"BatchProcessComplete"_qs;
        QTest::newRow("folder size") << CutRun::FolderSize << u"FolderSizeError: <none> | 7 | "_qs + reason;
    }
    void aRunWaitingForItsLoginEndsWithIt()
    {
        QFETCH(CutRun, cut);
        QFETCH(QString, end);
        Run s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        // The first connection is closed while nothing runs. The test then waits for both the
        // event and the client's own state, because an operation started too early would still go
        // out on the old connection instead of logging in.
        s.server.dropClient();
        QVERIFY(s.WaitFor(FTP_Event::ServiceDisconnected));
        QTRY_VERIFY(!s.connection->IsConnected());
        // Forgets the first disconnect, so that the single "ServiceDisconnected" counted below
        // belongs to the login that fails.
        s.handler->clear();
        // The login that the operation starts by itself gets as far as "USER", where the server
        // closes without answering.
        s.server.expectThenDrop("USER", {});
        StartRun(s, cut);
        // Looks for the expected line itself and not for a number of lines, because the table
        // gives just the last event of the run and other ends may come before it.
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->lines(kRunEnds).contains(end); }, 20000),
                 qPrintable(s.server.describe() + s.handler->lines(kRunEnds).join(u'\n')));
        QTest::qWait(300);
        const QStringList got = s.handler->lines(kRunEnds);
        QCOMPARE(got.first(), u"ServiceDisconnected: -1"_qs);
        QCOMPARE(got.last(), end);
        QCOMPARE(got.count(u"ServiceDisconnected: -1"_qs), 1);
        // A listing has no error event of its own and ends in one "CommandError". For the other
        // kinds such an event would be a second report of the same loss, so none may appear.
        QVERIFY2(got.filter(u"CommandError"_qs).size() <= (cut == CutRun::Listing ? 1 : 0), qPrintable(got.join(u'\n')));
    }

    // An abort whose data connection the server answers by closing the
    // connection: the run ends cancelled, and nothing of it is left, so the
    // next download after the next login goes out and ends as any other.
    void nextDownloadAfterAnAbortTheServerClosedOn()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(s.LogIn(), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(4 * 1024 * 1024, 17);
        // The data connection stays open without sending after the first part, so the server is
        // given 20 seconds before it gives up on the transfer.
        s.server.setTransferTimeoutMs(20000);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE big.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expectPasv();
        // Sends 64 KiB of the announced 4 MiB and then stops. That is enough for a progress event
        // but can't complete the file, so the abort is sure to meet a running transfer.
        s.server.expectPassiveSendStall("RETR big.bin", bytes.left(64 * 1024));
        // The record is counted before the handler runs, so the count is 1 at the first progress
        // event and the abort is made there. Later progress events raise the count and do not
        // abort again.
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DataTransferProgress && s.handler->count(FTP_Event::DataTransferProgress) == 1)
                s.connection->AbortProcess();
        };
        s.connection->Download(Entry(u"big.bin"_qs, false, bytes.size()), tw::FolderItem(dir.path()), QString(),
                               QString(), QString());
        // The client drops the data connection; the server then closes the control connection.
        QVERIFY2(s.server.waitForDataDone(20000), qPrintable(s.server.describe()));
        // Removed before the next download. The counts are cleared further down, so the first
        // progress event there would have a count of 1 again and would abort that download too.
        s.handler->onEvent = nullptr;
        s.server.dropClient();
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->count(FTP_Event::DownloadProcessCancelled) == 1; }, 20000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QTRY_VERIFY(!s.connection->IsConnected());

        // The connection is closed at this point, so the change of folder below logs in first; its
        // whole login has to be in the script ahead of the listing.
        twtest::ExpectLogin(s.server);
        s.server.expect("PWD", twtest::PathReply("/"));
        // Into the folder the login starts in, then the listing's own change of folder.
        for (int i = 0; i < 2; ++i) {
            s.server.expect("CWD /", "250 Directory changed.\r\n");
            s.server.expect("PWD", twtest::PathReply("/"));
        }
        s.server.expectPassiveListing();
        s.connection->ChangeDirectory(u"/"_qs);
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1; }, 20000),
                 qPrintable(s.server.describe()));
        // The aborted run's events are dropped here, so that the counts and lines below speak for
        // the second download alone.
        s.handler->clear();

        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE a.bin", "213 5\r\n");
        s.server.expectPasv();
        s.server.expectPassiveSend("RETR a.bin", "12345");
        s.connection->Download(Entry(u"a.bin"_qs, false, 5), tw::FolderItem(dir.path()), QString(), QString(),
                               QString());
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, 20000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        // "TaskRefused" is asked for although the expected list has none: it would turn up here if
        // the aborted run were still held and kept the new one from starting.
        QCOMPARE(s.handler->lines({FTP_Event::DownloadProcessInitiated, FTP_Event::FileDownloadComplete,
                                   FTP_Event::DownloadProcessComplete, FTP_Event::TaskRefused}),
                 (QStringList{u"DownloadProcessInitiated"_qs,
                              u"FileDownloadComplete: a.bin | / | "_qs
                                  + tw::FolderItem(dir.filePath(u"a.bin"_qs)).NativePath() + u" | true | "_qs,
                              u"DownloadProcessComplete: true"_qs}));
        QCOMPARE(twtest::ReadFile(dir.filePath(u"a.bin"_qs)), QByteArray("12345"));
    }

    void refusalEndsTheRunOnce_data()
    {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QStringList>("outline");
        // Builds the outline of a refused upload. The reason stands in the file's event, and the
        // closing listing still comes before the failed end. For "553 Could not create file." the
        // reason is the text after the code.
        const auto upload = [](const QString& reason) {
            return QStringList{u"UploadProcessInitiated"_qs,
                               u"FileUploadComplete: <local> | /home/u | false | "_qs + reason + u" | <none>"_qs,
                               u"DirectoryListComplete"_qs, u"UploadProcessComplete: false"_qs};
        };
        QTest::newRow("STOR 553") << Refusal::Stor553 << upload(u"Could not create file."_qs);
        QTest::newRow("REST 502") << Refusal::Rest502 << upload(u"REST not implemented."_qs);
        QTest::newRow("STOR after REST 451") << Refusal::StorAfterRest451 << upload(u"Local error."_qs);
        QTest::newRow("STOR after REST 550") << Refusal::StorAfterRest550 << upload(u"Bad offset."_qs);
        // A refused download names no local file, and no listing follows it, unlike the uploads
        // above.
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
            // The local a.bin already exists, so the client asks what to do with it. Answer 1
            // replaces the file, and no "REST" is scripted before the "RETR"; answer 2, used
            // below, resumes.
            s.handler->overwriteAnswer = 1;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE a.bin", "213 7\r\n");
            s.server.expectPort();
            s.server.expect("RETR a.bin", "550 Permission denied.\r\n");
            s.connection->Download(Entry(u"a.bin"_qs, false, 7), tw::FolderItem(dir.path()), QString(), QString(),
                                   QString());
            QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.server.describe()));
        } else {
            // Three of the four upload cases resume. There "SIZE" reports 3 of the 5000 local
            // bytes, so the client must send "REST 3"; for "STOR 553" the reply 550 says that no
            // remote file exists, and the upload starts from the beginning.
            const bool resume = refusal != Refusal::Stor553;
            s.handler->overwriteAnswer = resume ? 2 : 1;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE a.bin", resume ? "213 3\r\n" : "550 No such file.\r\n");
            s.server.expectPort();
            if (refusal == Refusal::Stor553) {
                s.server.expect("STOR a.bin", "553 Could not create file.\r\n");
            } else if (refusal == Refusal::Rest502) {
                // No "STOR" is queued after this refusal. The next thing the server expects is the
                // listing, so a client that went on regardless would break the script.
                s.server.expect("REST 3", "502 REST not implemented.\r\n");
            } else {
                s.server.expect("REST 3", "350 Restarting at 3.\r\n");
                s.server.expect("STOR a.bin", refusal == Refusal::StorAfterRest451 ? "451 Local error.\r\n"
                                                                                    : "550 Bad offset.\r\n");
            }
            // The upload is started with true as its third argument and lists the folder before it
            // ends, even when its file was refused.
            s.ExpectListing(twtest::FileLine("a.bin", 3));
            s.connection->Upload(tw::FolderItem(file), QString(), true, QString());
            QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.server.describe()));
        }
        // One more exchange with the server after the end event brings out commands that were
        // still on their way, so that the checks below see them.
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        // A late second end event would have come by the time the listing and the "NOOP" are answered.
        QTest::qWait(50);
        QStringList got = s.Outline();
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, outline);
        // Commands that the script did not foresee are kept by the server; an empty list shows
        // that the client sent nothing extra after the refusal.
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
        // In both helpers the reason is the reply without its code, since the client has no words
        // of its own for these numbers.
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
        // The listing has no item to report, so its one event carries the code as well as the
        // words.
        QTest::newRow("CWD of a listing 522") << Unlisted::ListingCwd << QByteArray("522 Odd refusal.\r\n")
                                              << QStringList{u"CommandError: 522 | Odd refusal."_qs};
        // The refused folder is first reported with a size of 0 and then as an error, in this
        // order; both carry the 7 given when the run was started.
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
        // The listing and folder size rows end in these events, so they are added to what the
        // outline collects. This has to be done before the comparison for every row, which also
        // shows a stray "CommandError" in the transfer rows.
        s.outlineEvents << FTP_Event::CommandError << FTP_Event::FolderSizeError << FTP_Event::FolderSizeComplete;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.bin"_qs);
        const QByteArray bytes = twtest::RandomBytes(5000, 10);
        // Without a local file there is nothing to resume, so the plain "RETR" row goes out with
        // no "REST" before it, although the answer set below is to resume.
        if (where != Unlisted::Retr)
            QVERIFY(twtest::WriteFile(file, bytes));

        // The event to wait for; it fits the two download cases, and the others replace it before
        // they start their run.
        FTP_Event end = FTP_Event::DownloadProcessComplete;
        switch (where) {
        case Unlisted::RetrAfterRest:
        case Unlisted::Retr:
            s.handler->overwriteAnswer = 2;
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            // The remote size must be above the 5000 local bytes for a resume to make sense: 9000
            // against 5000 leads to "REST 5000", the offset the 554 reply then complains about.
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
                // A 550 here would mean that the file does not exist yet, and the upload would go
                // on. The 599 has no such meaning and ends the file at once, so neither "PORT" nor
                // "STOR" is queued.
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
        // Which end to wait for depends on the row; the sync after it catches commands sent late,
        // as a refused run must not go on to its next step.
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
        // The item's folder lies below the start folder, so the client is expected to enter it by
        // the relative name "sub" and to go back by the full path.
        s.ExpectCwd("sub", "/home/u/sub");
        s.server.expect("SIZE a.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR a.bin", "12345");
        // Queued once. A second way back, one for the abort and one for the normal end of the run,
        // would find no reply here and be listed as unscripted.
        s.ExpectCwd("/home/u", "/home/u");

        QString pathAtCancel;
        // The abort comes from inside the client's own notification, when the file is done but the
        // run is not. With a single file the event comes once, so no counter is needed.
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::FileDownloadComplete)
                s.connection->AbortProcess();
            // The path is read at the moment of the event and not after the run, because the order
            // is the point: the client must be back in /home/u before it reports the cancel.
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
        // The file was complete before the abort, so its event still says true; the run as a whole
        // ends as cancelled and not as complete.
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
        // 8 MiB are meant to keep the transfer busy well past its first progress event, so that
        // the abort falls into the middle of it.
        const QByteArray bytes = twtest::RandomBytes(8 * 1024 * 1024, 13);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("sub", "/home/u/sub");
        s.server.expect("SIZE a.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expectPort();
        // The 426 is the final reply to the "RETR". If the client sent its "CWD" back without
        // waiting for it, it could take this 426 as the answer to the "CWD" and believe that the
        // way back was refused.
        s.server.expectActiveSend("RETR a.bin", bytes, "150 Opening data connection.\r\n",
                                  "426 Connection closed; transfer aborted.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        QString pathAtCancel;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            // Aborts at the first progress event alone; later ones have a higher count.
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
        // The file was cut, so unlike in the test above no "FileDownloadComplete" may appear
        // between the start and the cancel.
        QCOMPARE(s.Outline(), (QStringList{u"DownloadProcessInitiated"_qs, u"DownloadProcessCancelled"_qs}));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }

    // One path rule for downloads: only whole folder names lie inside a folder,
    // for the "CWD" to the item and for the local folder that mirrors it.
    void downloadPathRule_data()
    {
        // start is the folder after login and folder the item's own; cwd is the argument the
        // client must send to get there, and local is the file's path below the download folder.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("cwd");
        QTest::addColumn<QString>("local");
        // As plain text "/a/bc" begins with "/a/b", but the match ends inside a folder name. So
        // the path counts as outside: the "CWD" is absolute, and the whole path is mirrored
        // locally.
        QTest::newRow("/a/bc is not inside /a/b") << QByteArray("/a/b") << u"/a/bc"_qs << QByteArray("/a/bc")
                                                  << u"a/bc/f.bin"_qs;
        // "/x/y" does occur in "/a/x/y", but not at its beginning, so a search anywhere in the
        // text would wrongly cut it out.
        QTest::newRow("start path deeper in another path")
            << QByteArray("/x/y") << u"/a/x/y"_qs << QByteArray("/a/x/y") << u"a/x/y/f.bin"_qs;
        // The start path is taken off once, at the front: "/x/y/x/y" leaves "x/y". Removing each
        // occurrence would leave nothing and put the file straight into the download folder.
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
        // The first argument is what the client must send, the second the path the server then
        // reports. For the last row these are "x/y" and "/x/y/x/y".
        s.ExpectCwd(cwd, folder.toUtf8());
        s.server.expect("SIZE f.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expectActiveSend("RETR f.bin", "12345");
        s.ExpectCwd(start, start);

        s.connection->Download(Entry(u"f.bin"_qs, false, 5), tw::FolderItem(dir.path()), folder, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.server.describe()));
        // Makes sure that the whole script was used, the "CWD" back to the start folder included.
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        // The list must hold exactly one path, so a file put in the wrong folder fails here, and
        // so does a second copy of it.
        QCOMPARE(twtest::Tree(dir.path()).keys().filter(u"f.bin"_qs), QStringList{local});
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
TW_TEST_GUILESS_MAIN(TestFtpRunEndsScripted)
#include "tst_ftp_run_ends_scripted.moc"
