#include "engine/ftp_directory_item.h"
#include "real_session.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"


using twtest::AddServers;
using twtest::Entry;
using twtest::ReadFile;
using twtest::RecordingHandler;
using twtest::WriteFile;

namespace {

using Server = twtest::ServerKind;

// One of the two real servers, plain FTP, passive, logged in and listed; the
// close watchdog ticked quickly, for the many short transfers.
struct DuplicateMoveSite : twtest::RealSession {
    explicit DuplicateMoveSite(Server kind) : RealSession(kind, {.watchdogTickMs = 10}) {}

    // The run's outline: where each part starts and ends.
    QStringList Outline() const
    {
        return handler->lines({FTP_Event::DownloadProcessInitiated, FTP_Event::DownloadProcessComplete,
                               FTP_Event::DownloadProcessCancelled, FTP_Event::UploadProcessInitiated,
                               FTP_Event::UploadProcessComplete, FTP_Event::UploadProcessCancelled,
                               FTP_Event::DeletionProcessInitiated, FTP_Event::DeletionProcessComplete,
                               FTP_Event::DeletionProcessCancelled});
    }
};

const QStringList kCopyOutline{u"DownloadProcessInitiated"_qs, u"UploadProcessInitiated"_qs,
                               u"UploadProcessComplete: true"_qs};
const QStringList kMoveOutline = kCopyOutline + QStringList{u"DeletionProcessInitiated"_qs, u"DeletionProcessComplete"_qs};

} // namespace

// Copies and moves on the server, made of a download into the temporary
// folder, an upload and, for a move, the deletion of the source; checked on disk.
class TestFtpDuplicateMoveServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duplicate_data() { AddServers(); }

    void duplicate()
    {
        QFETCH(Server, server);
        DuplicateMoveSite s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"report.txt"_qs), "the report\n"));
        QVERIFY(WriteFile(s.Disk(u"D/a.bin"_qs), twtest::RandomBytes(70000, 1)));
        QVERIFY(WriteFile(s.Disk(u"D/sub/b.bin"_qs), twtest::RandomBytes(3000, 2)));
        QVERIFY(QDir().mkpath(s.Disk(u"D/empty"_qs)));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->Duplicate(Entry(u"report.txt"_qs, false, 11), u"report copy.txt"_qs, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        // Text goes up with CR LF line ends, which vsftpd stores as they come.
        QCOMPARE(twtest::Lines(ReadFile(s.Disk(u"report copy.txt"_qs))), QByteArray("the report\n"));
        QCOMPARE(s.Outline(), kCopyOutline);
        // The copy is shown: the current folder was listed again.
        QVERIFY(s.handler->lines({FTP_Event::DirectoryListItem}).contains(u"DirectoryListItem: report copy.txt"_qs));

        // A folder's new name may end in "/": the copy is named without it.
        s.handler->clear();
        s.connection->Duplicate(Entry(u"D"_qs, true), u"D copy/"_qs, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::Tree(s.Disk(u"D copy"_qs)), twtest::Tree(s.Disk(u"D"_qs)));
        QCOMPARE(s.Outline(), kCopyOutline);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);

        // Without the "/" the name still names the folder; its files keep their names.
        s.handler->clear();
        s.connection->Duplicate(Entry(u"D"_qs, true), u"D 2"_qs, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::Tree(s.Disk(u"D 2"_qs)), twtest::Tree(s.Disk(u"D"_qs)));
    }

    void moveAndCopy_data() { AddServers(); }

    void moveAndCopy()
    {
        QFETCH(Server, server);
        DuplicateMoveSite s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"m.txt"_qs), "moved\n"));
        QVERIFY(WriteFile(s.Disk(u"MF/x.bin"_qs), twtest::RandomBytes(5000, 3)));
        QVERIFY(WriteFile(s.Disk(u"MF/y/z.bin"_qs), twtest::RandomBytes(700, 4)));
        // An empty folder is moved too, not only deleted at the source.
        QVERIFY(QDir().mkpath(s.Disk(u"MF/y/empty"_qs)));
        QVERIFY(WriteFile(s.Disk(u"c.txt"_qs), "copied\n"));
        QVERIFY(QDir().mkpath(s.Disk(u"dest"_qs)));
        const QMap<QString, QByteArray> tree = twtest::Tree(s.Disk(u"MF"_qs));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        // Two items moved one after the other: both copied, both sources deleted.
        s.connection->Move(Entry(u"m.txt"_qs, false, 6), s.Remote(u"dest"_qs), true, QString());
        s.connection->Move(Entry(u"MF"_qs, true), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::Lines(ReadFile(s.Disk(u"dest/m.txt"_qs))), QByteArray("moved\n"));
        QCOMPARE(twtest::Tree(s.Disk(u"dest/MF"_qs)), tree);
        QVERIFY(!QFileInfo::exists(s.Disk(u"m.txt"_qs)));
        QVERIFY(!QFileInfo::exists(s.Disk(u"MF"_qs)));
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
        QCOMPARE(s.Outline(), kMoveOutline);

        // A copy into another folder keeps its source and deletes nothing.
        s.handler->clear();
        s.connection->Move(Entry(u"c.txt"_qs, false, 7), s.Remote(u"dest"_qs), false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::Lines(ReadFile(s.Disk(u"dest/c.txt"_qs))), QByteArray("copied\n"));
        QVERIFY(QFile::exists(s.Disk(u"c.txt"_qs)));
        QCOMPARE(s.Outline(), kCopyOutline);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // A source whose copy did not go up (skipped, or a "resume" with nothing
    // left to send) is kept; the source whose copy arrived is deleted.
    void moveKeepsSourcesNotCopied_data()
    {
        QTest::addColumn<qint64>("answer");
        QTest::newRow("skip") << qint64(0);
        QTest::newRow("resume, nothing to resume") << qint64(2);
    }

    void moveKeepsSourcesNotCopied()
    {
        QFETCH(qint64, answer);
        DuplicateMoveSite s(Server::Pyftpdlib);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"s.txt"_qs), "new\n"));
        QVERIFY(WriteFile(s.Disk(u"t.txt"_qs), "free\n"));
        QVERIFY(WriteFile(s.Disk(u"dest/s.txt"_qs), "older one\n"));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));
        s.handler->overwriteAnswer = answer;

        s.connection->Move(Entry(u"s.txt"_qs, false, 4), s.Remote(u"dest"_qs), true, QString());
        s.connection->Move(Entry(u"t.txt"_qs, false, 5), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::FileUploadOverwrite), 1);
        QCOMPARE(ReadFile(s.Disk(u"s.txt"_qs)), QByteArray("new\n"));
        QCOMPARE(ReadFile(s.Disk(u"dest/s.txt"_qs)), QByteArray("older one\n"));
        QVERIFY(!QFileInfo::exists(s.Disk(u"t.txt"_qs)));
        QCOMPARE(ReadFile(s.Disk(u"dest/t.txt"_qs)), QByteArray("free\n"));
        QCOMPARE(s.handler->lines({FTP_Event::FileDeletionInitiated}), QStringList{u"FileDeletionInitiated: t.txt"_qs});
    }

    // The only item of a move skipped: nothing is deleted at all.
    void moveOfASkippedItemDeletesNothing()
    {
        DuplicateMoveSite s(Server::Pyftpdlib);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"s.txt"_qs), "new\n"));
        QVERIFY(WriteFile(s.Disk(u"dest/s.txt"_qs), "older one\n"));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->Move(Entry(u"s.txt"_qs, false, 4), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        // Anything else would go out at once; a listing shows the connection is idle.
        s.connection->ChangeDirectory(s.home);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::DeletionProcessInitiated), 0);
        QCOMPARE(ReadFile(s.Disk(u"s.txt"_qs)), QByteArray("new\n"));
    }

    // A file the upload passes over (a hidden one) is not copied: its folder stays.
    void moveKeepsAFolderWithAnEntryNotCopied()
    {
        DuplicateMoveSite s(Server::Pyftpdlib);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"MF/seen"_qs), "seen\n"));
        QVERIFY(WriteFile(s.Disk(u"MF/.hidden"_qs), "hidden\n"));
        QVERIFY(QDir().mkpath(s.Disk(u"dest"_qs)));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->Move(Entry(u"MF"_qs, true), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        s.connection->ChangeDirectory(s.home);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::DeletionProcessInitiated), 0);
        QVERIFY(QFile::exists(s.Disk(u"dest/MF/seen"_qs)));
        QCOMPARE(ReadFile(s.Disk(u"MF/.hidden"_qs)), QByteArray("hidden\n"));
        QCOMPARE(ReadFile(s.Disk(u"MF/seen"_qs)), QByteArray("seen\n"));
    }

    void newFile_data() { AddServers(); }

    void newFile()
    {
        QFETCH(Server, server);
        DuplicateMoveSite s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));
        // A file of that name left in the temporary folder is emptied first.
        QVERIFY(WriteFile(QDir(s.host.temporary.path()).filePath(u"index.html"_qs), "left over\n"));

        s.connection->NewFile(u"index.html"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::UploadProcessComplete), u"true"_qs);
        QVERIFY(QFileInfo(s.Disk(u"index.html"_qs)).isFile());
        QCOMPARE(QFileInfo(s.Disk(u"index.html"_qs)).size(), 0);
        QVERIFY(s.handler->lines({FTP_Event::DirectoryListItem}).contains(u"DirectoryListItem: index.html"_qs));
    }

    // Once a folder size has made the connection keep absolute paths, a folder
    // download and a move still address each folder by its own path: the
    // trees arrive whole, and no folder is listed inside itself.
    void runsAfterAFolderSize_data() { AddServers(); }

    void runsAfterAFolderSize()
    {
        QFETCH(Server, server);
        DuplicateMoveSite s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"T/t1"_qs), twtest::RandomBytes(100, 5)));
        QVERIFY(WriteFile(s.Disk(u"T/U/u1"_qs), twtest::RandomBytes(10, 6)));
        QVERIFY(WriteFile(s.Disk(u"T/U/W/w1"_qs), twtest::RandomBytes(7, 7)));
        QVERIFY(QDir().mkpath(s.Disk(u"dest"_qs)));
        const QMap<QString, QByteArray> tree = twtest::Tree(s.Disk(u"T"_qs));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->FolderSize(Entry(u"T"_qs, true), nullptr, 1, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.Log()));
        QVERIFY(s.connection->UseAbsolutePaths);

        QTemporaryDir local;
        s.handler->clear();
        s.connection->Download(Entry(u"T"_qs, true), tw::FolderItem(local.path()), QString(), QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QCOMPARE(twtest::Tree(QDir(local.path()).filePath(u"T"_qs)), tree);
        // Three folders, each listed once.
        QCOMPARE(s.handler->count(FTP_Event::DataTransferResponse), 5);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);

        s.handler->clear();
        s.connection->Move(Entry(u"T"_qs, true), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::Tree(s.Disk(u"dest/T"_qs)), tree);
        QVERIFY(!QFileInfo::exists(s.Disk(u"T"_qs)));
        QCOMPARE(s.Outline(), kMoveOutline);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // An abort lets the command in progress finish and ends the running part
    // with its cancelled event; nothing after it happens.
    void abortInTheMiddle_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("download") << 0;
        QTest::newRow("upload") << 1;
        QTest::newRow("deletion") << 2;
    }

    void abortInTheMiddle()
    {
        QFETCH(int, part);
        DuplicateMoveSite s(Server::Pyftpdlib);
        QVERIFY2(s.Start(), qPrintable(s.error));
        for (const QString& name : {u"a1"_qs, u"a2"_qs, u"a3"_qs})
            QVERIFY(WriteFile(s.Disk(u"F/"_qs + name), "data\n"));
        QVERIFY(QDir().mkpath(s.Disk(u"dest"_qs)));
        const QMap<QString, QByteArray> tree = twtest::Tree(s.Disk(u"F"_qs));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        const FTP_Event trigger = part == 0   ? FTP_Event::FileDownloadComplete
                                  : part == 1 ? FTP_Event::FileUploadComplete
                                              : FTP_Event::FileDeletionComplete;
        const FTP_Event cancelled = part == 0   ? FTP_Event::DownloadProcessCancelled
                                    : part == 1 ? FTP_Event::UploadProcessCancelled
                                                : FTP_Event::DeletionProcessCancelled;
        // After the second item of the part (the folder's row is the first),
        // from the event loop, as a user's abort comes.
        s.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event == trigger && s.handler->count(trigger) == 2)
                QTimer::singleShot(0, s.connection.get(), [&] { s.connection->AbortProcess(); });
        };
        s.connection->Move(Entry(u"F"_qs, true), s.Remote(u"dest"_qs), true, QString());
        QVERIFY2(s.WaitFor(cancelled), qPrintable(s.Log()));
        s.handler->onEvent = nullptr;
        const QStringList outline = s.Outline();
        QCOMPARE(outline.constLast(), FTP_EventName(cancelled));
        QCOMPARE(outline.filter(u"Complete"_qs), part == 2 ? QStringList{u"UploadProcessComplete: true"_qs} : QStringList());
        QTRY_COMPARE(s.connection->GetCurrentPath(), s.home);
        // The source keeps what the deletion did not reach.
        QVERIFY(QFileInfo::exists(s.Disk(u"F/a1"_qs)));
        if (part == 0)
            QVERIFY(!QFileInfo::exists(s.Disk(u"dest/F"_qs)));
        if (part == 2)
            QCOMPARE(twtest::Tree(s.Disk(u"dest/F"_qs)), tree);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDuplicateMoveServers)
#include "tst_ftp_duplicate_move_servers.moc"
