#include "engine/ftp_directory_item.h"
#include "engine/ftp_local_path.h"
#include "operations_session.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::Entry;
using twtest::FileLine;
using twtest::OperationsSession;

namespace {

const QByteArray kDuplicateMoveDone = "250 Done.\r\n";

// A connection in /home/u with a temporary folder of its own.
struct Chain : OperationsSession {
    // The download of one binary file of five bytes in the current folder.
    void ExpectDownload(const QByteArray& name)
    {
        server.expect("TYPE I", "200 Type set to I.\r\n");
        server.expect("SIZE " + name, "213 5\r\n");
        server.expectPort();
        server.expectActiveSend("RETR " + name, "12345");
    }

    // The upload of a file in the current folder, up to its "STOR".
    void ExpectUploadUpToStor(const QByteArray& name)
    {
        server.expect("TYPE I", "200 Type set to I.\r\n");
        server.expect("SIZE " + name, "550 No such file.\r\n");
        server.expectPort();
    }

    Chain()
    {
        outlineEvents = {FTP_Event::DownloadProcessInitiated, FTP_Event::FileDownloadComplete,
                         FTP_Event::DownloadProcessComplete,  FTP_Event::DownloadProcessCancelled,
                         FTP_Event::UploadProcessInitiated,   FTP_Event::FileUploadComplete,
                         FTP_Event::FileUploadCancelled,      FTP_Event::UploadProcessComplete,
                         FTP_Event::UploadProcessCancelled,   FTP_Event::DeletionProcessInitiated,
                         FTP_Event::FileDeletionInitiated,    FTP_Event::FileDeletionComplete,
                         FTP_Event::FileDeletionError,        FTP_Event::DeletionProcessComplete,
                         FTP_Event::DirectoryListComplete,    FTP_Event::FileDownloadRefused};
    }

    twtest::TransferHost host;
};

} // namespace

// Duplicate, move and new file against scripted replies: the commands of a
// whole duplicate, and on every error path the failed item's event, the way
// back to the start folder and the end event, with nothing further done.
class TestFtpDuplicateMoveScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Down into the temporary folder under the new name, up into the current
    // folder, the listing; the download shows no end event of its own.
    void duplicateOfAFile()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectDownload("a.bin");
        s.ExpectUploadUpToStor("a copy.bin");
        s.server.expectActiveReceive("STOR a copy.bin");
        s.ExpectListing(FileLine("a.bin") + FileLine("a copy.bin"));

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Duplicate(Entry(u"a.bin"_qs, false, 5), u"a copy.bin"_qs, QString(), QString()); },
            FTP_Event::UploadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(s.Commands(), (QList<QByteArray>{"TYPE I", "SIZE a.bin", "PORT", "RETR a.bin",
                                                  "TYPE I", "SIZE a copy.bin", "PORT", "STOR a copy.bin",
                                                  "PORT", "TYPE A", "LIST -al"}));
        QCOMPARE(s.server.dataReceived(), QByteArray("12345"));
        QCOMPARE(run.outline, (QStringList{
                                  u"DownloadProcessInitiated"_qs,
                                  u"FileDownloadComplete: a.bin | /home/u | <tmp>/a copy.bin | true | "_qs,
                                  u"UploadProcessInitiated"_qs,
                                  u"FileUploadComplete: <tmp>/a copy.bin | /home/u | true |  | <none>"_qs,
                                  u"DirectoryListComplete"_qs,
                                  u"UploadProcessComplete: true"_qs,
                              }));
    }

    // A refused "RETR" in the start folder: the failure, then the download's
    // one end event, which says so; nothing goes up.
    void refusedDownloadOfADuplicate()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE a.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expect("RETR a.bin", "550 Permission denied.\r\n");

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Duplicate(Entry(u"a.bin"_qs, false, 5), u"a copy.bin"_qs, QString(), QString()); },
            FTP_Event::DownloadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(run.outline, (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadComplete: a.bin | /home/u | <none> | false | Permission denied."_qs,
                                           u"DownloadProcessComplete: false"_qs}));
    }

    // A refusal inside the folder being moved: the failure, the way back to
    // the start folder and the end event; nothing is uploaded or deleted.
    void refusedDownloadInsideAMovedFolder()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("F", "/home/u/F");
        s.ExpectListing(FileLine("x.bin"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x.bin", "213 5\r\n");
        s.server.expectPort();
        s.server.expect("RETR x.bin", "550 Permission denied.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Move(Entry(u"F"_qs, true), u"/home/u/dest"_qs, true, QString()); },
            FTP_Event::DownloadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(run.outline, (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadComplete: F | /home/u | <none> | true | "_qs,
                                           u"FileDownloadComplete: x.bin | /home/u/F | <none> | false | Permission denied."_qs,
                                           u"DownloadProcessComplete: false"_qs}));
        QCOMPARE(s.Commands().mid(s.Commands().size() - 2), (QList<QByteArray>{"CWD /home/u", "PWD"}));
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/u"_qs);
    }

    // An entry of a moved folder that cannot be stored locally fails on its
    // own; the copy would be incomplete, so nothing goes up and nothing is deleted.
    void moveOfAFolderWithAnEntryNotFetched()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("F", "/home/u/F");
        s.ExpectListing(FileLine("a\\b"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Move(Entry(u"F"_qs, true), u"/home/u/dest"_qs, true, QString()); },
            FTP_Event::DownloadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(run.outline, (QStringList{u"DownloadProcessInitiated"_qs,
                                           u"FileDownloadComplete: F | /home/u | <none> | true | "_qs,
                                           u"FileDownloadRefused: a\\b | /home/u/F | "_qs + FTP_NotOneLocalEntry(),
                                           u"FileDownloadComplete: F | /home/u | <none> | true | "_qs,
                                           u"DownloadProcessComplete: false"_qs}));
    }

    // A refused "STOR" of a duplicate: the failure, the listing of the current
    // folder, then the upload's one end event, which says so.
    void refusedUploadOfADuplicate()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectDownload("a.bin");
        s.ExpectUploadUpToStor("a copy.bin");
        s.server.expect("STOR a copy.bin", "553 Could not create file.\r\n");
        s.ExpectListing(FileLine("a.bin"));

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Duplicate(Entry(u"a.bin"_qs, false, 5), u"a copy.bin"_qs, QString(), QString()); },
            FTP_Event::UploadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(run.outline.mid(2), (QStringList{
                                         u"UploadProcessInitiated"_qs,
                                         u"FileUploadComplete: <tmp>/a copy.bin | /home/u | false | Could not create file. | <none>"_qs,
                                         u"DirectoryListComplete"_qs,
                                         u"UploadProcessComplete: false"_qs,
                                     }));
    }

    // A refused upload of a move goes back to the start folder and ends
    // there; the source is not deleted.
    void refusedUploadOfAMove()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectDownload("m.bin");
        s.ExpectCwd("dest", "/home/u/dest");
        s.ExpectUploadUpToStor("m.bin");
        s.server.expect("STOR m.bin", "553 Could not create file.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Move(Entry(u"m.bin"_qs, false, 5), u"/home/u/dest"_qs, true, QString()); },
            FTP_Event::UploadProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        // Anything further would go out now; a raw command shows the connection idle.
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());

        QCOMPARE(s.Outline().mid(2), (QStringList{
                                         u"UploadProcessInitiated"_qs,
                                         u"FileUploadComplete: <tmp>/m.bin | /home/u/dest | false | Could not create file. | <none>"_qs,
                                         u"UploadProcessComplete: false"_qs,
                                     }));
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/u"_qs);
    }

    // The copy arrived, the deletion of the source is refused: the failure,
    // the listing of the start folder and the deletion's end event.
    void refusedDeletionOfAMove()
    {
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectDownload("m.bin");
        s.ExpectCwd("dest", "/home/u/dest");
        s.ExpectUploadUpToStor("m.bin");
        s.server.expectActiveReceive("STOR m.bin");
        s.ExpectCwd("/home/u", "/home/u");
        s.server.expect("DELE m.bin", "550 Permission denied.\r\n");
        s.ExpectListing(FileLine("m.bin"));

        const twtest::ScriptedRun run = s.Scenario(
            [&] { s.connection->Move(Entry(u"m.bin"_qs, false, 5), u"/home/u/dest"_qs, true, QString()); },
            FTP_Event::DeletionProcessComplete);
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));

        QCOMPARE(run.outline.mid(2), (QStringList{
                                         u"UploadProcessInitiated"_qs,
                                         u"FileUploadComplete: <tmp>/m.bin | /home/u/dest | true |  | <none>"_qs,
                                         u"UploadProcessComplete: true"_qs,
                                         u"DeletionProcessInitiated"_qs,
                                         u"FileDeletionInitiated: m.bin"_qs,
                                         u"FileDeletionError: m.bin | Permission denied."_qs,
                                         u"DirectoryListComplete"_qs,
                                         u"DeletionProcessComplete"_qs,
                                     }));
    }

    // Arguments that cannot go out as they are, copy names that would not make
    // one entry of the temporary folder, and a move that would delete its own
    // copy fail at once: nothing is sent.
    void refusedArguments_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("events");
        const QString refusal = u"Command refused: it holds a line break."_qs;
        const QStringList downloadRefused{u"FileDownloadComplete: a | /home/u | <none> | false | "_qs,
                                          u"DownloadProcessComplete: false"_qs};
        for (const auto& [name, value] : {std::pair{"CR LF", u"x\r\nDELE y"_qs}, std::pair{"NUL", u"x"_qs + QChar(0)}}) {
            const QString shown = QString(value).replace(u'\r', u"\\r"_qs).replace(u'\n', u"\\n"_qs);
            QTest::addRow("duplicate, new name, %s", name) << 0 << value << downloadRefused;
            QTest::addRow("duplicate, folder, %s", name)
                << 1 << value
                << QStringList{u"FileDownloadComplete: a | "_qs + shown + u" | <none> | false | "_qs,
                               u"DownloadProcessComplete: false"_qs};
            QTest::addRow("move, destination, %s", name) << 2 << value << downloadRefused;
            QTest::addRow("new file, %s", name)
                << 3 << value
                << QStringList{u"FileUploadComplete: <none> | /home/u | false | "_qs + refusal + u" | <none>"_qs,
                               u"UploadProcessComplete: false"_qs};
        }
        QTest::addRow("duplicate, new name with a folder") << 0 << u"sub/a"_qs << downloadRefused;
        QTest::addRow("duplicate, new name ..") << 0 << u".."_qs << downloadRefused;
        QTest::addRow("move into its own folder") << 4 << u"/home/u/"_qs << downloadRefused;
        QTest::addRow("move into itself") << 4 << u"a"_qs << downloadRefused;
        QTest::addRow("move into a folder inside it") << 4 << u"/home/U/a/sub"_qs << downloadRefused;
        QTest::addRow("new file, name with a folder")
            << 3 << u"../x"_qs
            << QStringList{u"FileUploadComplete: <none> | /home/u | false | The name does not make a single file: \"../x\". | <none>"_qs,
                           u"UploadProcessComplete: false"_qs};
    }

    void refusedArguments()
    {
        QFETCH(int, operation);
        QFETCH(QString, value);
        QFETCH(QStringList, events);
        Chain s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        switch (operation) {
        case 0: s.connection->Duplicate(Entry(u"a"_qs, false, 5), value, QString(), QString()); break;
        case 1: s.connection->Duplicate(Entry(u"a"_qs, false, 5), u"b"_qs, value, QString()); break;
        case 2: s.connection->Move(Entry(u"a"_qs, false, 5), value, true, QString()); break;
        case 4: s.connection->Move(Entry(u"a"_qs, true), value, true, QString()); break;
        default: s.connection->NewFile(value); break;
        }
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), QList<QByteArray>{"NOOP"});
        QCOMPARE(s.Outline(), events);
        QCOMPARE(twtest::Tree(s.host.Folder_Temporary().NativePath()), (QMap<QString, QByteArray>()));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDuplicateMoveScripted)
#include "tst_ftp_duplicate_move_scripted.moc"
