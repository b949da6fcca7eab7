/*
 * Runs the engine's rename, folder creation, raw command, deletion, permission and folder size
 * operations against live servers. A test starts a session, lays out files in the server's folder
 * on disk, and then connects; an operation is called on the connection and the test waits for the
 * event that ends it. The checks then read the recorded events, the commands sent and the disk.
 * Clearing the handler between two operations keeps the commands and events of the first out of
 * the checks on the second. Where a run walks into subfolders, the test also checks that the
 * current path is back at the start folder.
 */
#include "engine/ftp_directory_item.h"
#include "real_session.h"

#include <QDirIterator>
#include <QtTest>

#include "support/test_main.h"

using twtest::AddServers;
using twtest::RecordingHandler;

namespace {

using Server = twtest::ServerKind;

bool WriteFile(const QString& path, qsizetype size)
{
    return twtest::WriteFile(path, QByteArray(size, 'x'));
}

// Walks all levels, hidden files included, and leaves links out, so the sum is an independent
// figure to hold against the total that the engine works out from server listings.
qint64 BytesBelow(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// The owner, group and other bits, without the user's copy of the owner's.
constexpr int kOwnerGroupOther = 0x7077;

QString Join(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

FTP_DirectoryItem ServerFolder(const QString& name)
{
    FTP_DirectoryItem item;
    item.Name = name;
    item.Folder = true;
    return item;
}

// One of the two real servers, plain FTP, passive, logged in and listed.
using Site = twtest::RealSession;

} // namespace

// The operations of the engine that change things on the server, against
// pyftpdlib and vsftpd, checked on the wire and on disk.
class TestFtpOperationsServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data", so the two must be
    // renamed together. The rows fill the "server" column that QFETCH reads, and the test runs
    // once for each row.
    void renameNewFolderAndRawCommands_data() { AddServers(); }

    void renameNewFolderAndRawCommands()
    {
        QFETCH(Server, server);
        Site s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"old.txt"_qs), 3) && WriteFile(s.Disk(u"taken.txt"_qs), 4));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->Rename(u"old.txt"_qs, u"new name.txt"_qs, 2, nullptr);
        QVERIFY2(s.WaitFor(FTP_Event::FileRenamingComplete), qPrintable(s.Log()));
        // The new name is probed with SIZE before anything is renamed. Here the probe finds no
        // such file, so RNFR and RNTO follow.
        QCOMPARE(s.Commands(), (QStringList{u"TYPE I"_qs, u"SIZE new name.txt"_qs, u"RNFR old.txt"_qs,
                                            u"RNTO new name.txt"_qs}));
        QVERIFY(QFile::exists(s.Disk(u"new name.txt"_qs)) && !QFile::exists(s.Disk(u"old.txt"_qs)));

        // Onto a name that exists: asked, refused, nothing renamed.
        s.handler->clear();
        s.connection->Rename(u"new name.txt"_qs, u"taken.txt"_qs, 3, nullptr);
        QVERIFY2(s.WaitFor(FTP_Event::FileRenamingCancelled), qPrintable(s.Log()));
        // The engine announces the clash first and cancels when the handler does not agree to
        // overwrite. The number passed to Rename, here 3, comes back in both events.
        QCOMPARE(s.handler->lines({FTP_Event::FileRenamingOverwrite, FTP_Event::FileRenamingCancelled}),
                 (QStringList{u"FileRenamingOverwrite: new name.txt | taken.txt | 3 | <none>"_qs,
                              u"FileRenamingCancelled: new name.txt | taken.txt | 3 | <none>"_qs}));
        QCOMPARE(s.Commands(), (QStringList{u"TYPE I"_qs, u"SIZE taken.txt"_qs}));
        // The two files were written with 3 and 4 bytes, so a size of 4 proves that the old
        // content is still there and was not replaced by the renamed file.
        QCOMPARE(QFileInfo(s.Disk(u"taken.txt"_qs)).size(), 4);
        QVERIFY(QFile::exists(s.Disk(u"new name.txt"_qs)));

        s.handler->clear();
        s.connection->CreateDirectory(u"made here"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryCreationComplete), qPrintable(s.Log()));
        QVERIFY(QFileInfo(s.Disk(u"made here"_qs)).isDir());
        // The new folder must already have been reported as a list item when the completion event
        // arrives, so the engine has to refresh the listing before it declares the creation
        // finished.
        QVERIFY(s.handler->lines({FTP_Event::DirectoryListItem}).contains(u"DirectoryListItem: made here"_qs));
        QCOMPARE(s.handler->lines().filter(u"DirectoryCreation"_qs),
                 (QStringList{u"DirectoryCreationInitiated: made here"_qs,
                              u"DirectoryCreationComplete: made here"_qs}));

        s.handler->clear();
        // Creating the same folder again makes the server refuse, and this has to surface as an
        // error event without a completion event.
        s.connection->CreateDirectory(u"made here"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryCreationError), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::DirectoryCreationComplete), 0);

        s.handler->clear();
        s.connection->SendCommand(u"NOOP"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::CommandResponse), qPrintable(s.Log()));
        // The expected text holds a backslash followed by the letter r, not a real carriage
        // return, because the recorded line shows control characters in escaped form.
        QCOMPARE(s.handler->lines({FTP_Event::CommandSent}), QStringList{u"CommandSent: > NOOP\\r | FTP_CMD"_qs});
        QCOMPARE(s.handler->count(FTP_Event::CommandError), 0);

        s.handler->clear();
        s.connection->SendCommand(u"XYZZY"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::CommandError), qPrintable(s.Log()));
        // Only the first two digits are compared, which leaves room for servers that answer an
        // unknown command with different codes of the 50x group.
        QVERIFY2(s.handler->lastArgs(FTP_Event::CommandError).startsWith(u"50"_qs), qPrintable(s.Log()));
    }

    // The folder of the worked example: F holds a, a folder m with x, and z,
    // listed in that order by both servers (they sort their listings).
    void recursiveDeletion_data() { AddServers(); }

    void recursiveDeletion()
    {
        QFETCH(Server, server);
        Site s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"F/a"_qs), 1) && WriteFile(s.Disk(u"F/m/x"_qs), 2)
                && WriteFile(s.Disk(u"F/z"_qs), 3) && WriteFile(s.Disk(u"kept"_qs), 4));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->Delete(u"F"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));

        // Joining "/" and "F" plainly would give "//F", while the server reports "/F", so a root
        // home is replaced by an empty string first. The closing RMD of F is built from the start
        // folder by a plain join instead, so with home "/" the expected command is "RMD //F".
        const QString f = Join(s.home == u"/"_qs ? QString() : s.home, u"F"_qs);
        const QStringList listing = {u"PASV"_qs, u"TYPE A"_qs, u"LIST -al"_qs};
        // Rows are worked from the last to the first: the listing a, m, z gives DELE z, then a
        // descent into m, then DELE a. A subfolder is emptied, removed by its full path and left
        // with a CWD to its parent before the parent's remaining rows go on. F itself goes last,
        // followed by the return to the start folder and a fresh listing.
        const QStringList expected = QStringList{u"CWD F"_qs, u"PWD"_qs} + listing
            + QStringList{u"DELE z"_qs, u"PWD"_qs, u"CWD m"_qs, u"PWD"_qs} + listing
            + QStringList{u"DELE x"_qs, u"PWD"_qs, u"RMD "_qs + Join(f, u"m"_qs), u"CWD "_qs + f, u"PWD"_qs,
                          u"DELE a"_qs, u"RMD "_qs + Join(s.home, u"F"_qs), u"CWD "_qs + s.home, u"PWD"_qs}
            + listing;
        QCOMPARE(s.Commands(), expected);
        QVERIFY(!QFileInfo::exists(s.Disk(u"F"_qs)));
        QVERIFY(QFile::exists(s.Disk(u"kept"_qs)));
        QCOMPARE(s.handler->count(FTP_Event::FileDeletionError), 0);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // pyftpdlib applies "SITE CHMOD"; vsftpd refuses it to its anonymous user,
    // which shows the refusal's path on a real server.
    void permissions_data() { AddServers(); }

    void permissions()
    {
        QFETCH(Server, server);
        Site s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(WriteFile(s.Disk(u"c.txt"_qs), 1) && WriteFile(s.Disk(u"P/q.txt"_qs), 1)
                && WriteFile(s.Disk(u"P/R/s.txt"_qs), 1));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->SetPermissions(u"c.txt"_qs, false, u"600"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.Commands().first(), u"SITE CHMOD 600 c.txt"_qs);
        if (server == Server::Vsftpd) {
            // A refused change does not stop the run: the item is reported with "false" as its
            // last field, and the batch still ends with its normal completion event. The recursive
            // part below needs a server that applies the change, so the test stops here.
            QCOMPARE(s.handler->lines({FTP_Event::FileBatchProcessComplete}),
                     QStringList{u"FileBatchProcessComplete: Permissions | c.txt | false | "_qs + s.home
                                 + u" | false"_qs});
            return;
        }
        // Mode 600 becomes read and write for the owner alone. The mask removes Qt's separate user
        // bits, which would otherwise make the comparison fail.
        QCOMPARE(QFile::permissions(s.Disk(u"c.txt"_qs)) & kOwnerGroupOther, QFile::ReadOwner | QFile::WriteOwner);

        s.handler->clear();
        s.connection->SetPermissions(u"P"_qs, true, u"750"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.Log()));
        // Mode 750 spelled out in Qt's flags: 7 is read, write and execute for the owner, 5 is
        // read and execute for the group, 0 leaves the others nothing.
        const QFile::Permissions rwxrx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup;
        for (const QString& path : {u"P"_qs, u"P/q.txt"_qs, u"P/R"_qs, u"P/R/s.txt"_qs})
            QCOMPARE(QFile::permissions(s.Disk(path)) & kOwnerGroupOther, rwxrx);
        // Four items change, P, q.txt, R and s.txt, with one SITE command each, yet six item
        // events are expected. The number of events is therefore not the number of changed items.
        QCOMPARE(s.handler->count(FTP_Event::FileBatchProcessComplete), 6);
        QCOMPARE(s.Commands().filter(u"SITE"_qs).size(), 4);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // The total is the bytes on disk; afterwards the connection keeps
    // absolute paths, and deletion and batch changes still find their folders.
    void folderSizeThenTheOtherRuns_data() { AddServers(); }

    void folderSizeThenTheOtherRuns()
    {
        QFETCH(Server, server);
        Site s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        // The files in T add up to 100 + 10 + 7 + 50 = 167 bytes over three levels. V is an empty
        // folder that must add nothing, and kept lies outside T so that its byte must not be
        // counted.
        QVERIFY(WriteFile(s.Disk(u"T/t1"_qs), 100) && WriteFile(s.Disk(u"T/U/u1"_qs), 10)
                && WriteFile(s.Disk(u"T/U/W/w1"_qs), 7) && WriteFile(s.Disk(u"T/t2"_qs), 50)
                && QDir().mkpath(s.Disk(u"T/V"_qs)) && WriteFile(s.Disk(u"kept/k"_qs), 1));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->FolderSize(ServerFolder(u"T"_qs), nullptr, 5, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::FolderSizeComplete),
                 QString::number(BytesBelow(s.Disk(u"T"_qs))) + u" | <none> | 5"_qs);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
        QVERIFY(s.connection->UseAbsolutePaths);

        if (server == Server::Pyftpdlib) {
            s.handler->clear();
            s.connection->SetPermissions(u"T"_qs, true, u"750"_qs, true, QString());
            QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.Log()));
            // w1 lies three folders deep, so its mode shows that the recursive change still
            // reaches the bottom after the size run switched the connection to absolute paths.
            QCOMPARE(QFile::permissions(s.Disk(u"T/U/W/w1"_qs)) & kOwnerGroupOther,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        }

        s.handler->clear();
        s.connection->Delete(u"T"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::FileDeletionError), 0);
        QVERIFY(!QFileInfo::exists(s.Disk(u"T"_qs)));
        QVERIFY(QFile::exists(s.Disk(u"kept/k"_qs)));
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // An abort lets the command in progress finish and ends the run before its
    // next row, back in the start folder, with the cancelled event.
    void abortsEndWithTheCancelledEvent_data()
    {
        // The numbers select the operation, the trigger event and the expected cancelled event in
        // the test body, so a new row needs its own branch in each of these choices.
        QTest::addColumn<int>("run");
        QTest::newRow("deletion") << 0;
        QTest::newRow("batch change") << 1;
        QTest::newRow("folder size") << 2;
    }

    void abortsEndWithTheCancelledEvent()
    {
        QFETCH(int, run);
        Site s(Server::Pyftpdlib);
        QVERIFY2(s.Start(), qPrintable(s.error));
        for (const QString& name : {u"a1"_qs, u"a2"_qs, u"a3"_qs, u"a4"_qs})
            QVERIFY(WriteFile(s.Disk(u"F/"_qs + name), 1));
        QVERIFY(WriteFile(s.Disk(u"F/G/g"_qs), 1));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        // Abort once the folder has been listed, in the middle of its rows.
        const FTP_Event trigger = run == 0   ? FTP_Event::FileDeletionComplete
                                  : run == 1 ? FTP_Event::FileBatchProcessComplete
                                             : FTP_Event::FolderSizeInitiated;
        // AbortProcess is called from inside the event callback, while the run is still under way.
        // The count check keeps later events of the same kind from aborting again.
        s.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event == trigger && s.handler->count(trigger) == 1)
                s.connection->AbortProcess();
        };
        FTP_Event cancelled = FTP_Event::DeletionProcessCancelled;
        if (run == 0) {
            s.connection->Delete(u"F"_qs, true, QString());
        } else if (run == 1) {
            cancelled = FTP_Event::BatchProcessCancelled;
            s.connection->SetPermissions(u"F"_qs, true, u"700"_qs, true, QString());
        } else {
            cancelled = FTP_Event::FolderSizeCancelled;
            s.connection->FolderSize(ServerFolder(u"F"_qs), nullptr, 1, QString(), QString());
        }
        QVERIFY2(s.WaitFor(cancelled), qPrintable(s.Log()));
        QCOMPARE(s.handler->count(FTP_Event::DeletionProcessComplete), 0);
        QCOMPARE(s.handler->count(FTP_Event::BatchProcessComplete), 0);
        QCOMPARE(s.handler->count(FTP_Event::FolderSizeComplete), 0);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
        // The rows after the abort were not touched.
        QVERIFY(QFile::exists(s.Disk(u"F/a1"_qs)));
        // Empty lists mean that the abort took hold before the first DELE or SITE went out, so the
        // trigger event has to come ahead of any such command.
        QCOMPARE(s.Commands().filter(u"DELE"_qs), QStringList());
        QCOMPARE(s.Commands().filter(u"SITE"_qs), QStringList());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included below, after
// the class definition.
TW_TEST_GUILESS_MAIN(TestFtpOperationsServers)
#include "tst_ftp_operations_servers.moc"
