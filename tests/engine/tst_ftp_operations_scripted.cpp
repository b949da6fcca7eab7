/*
 * Drives an FTP connection through deletions, attribute changes, folder sizes, renames, new
 * folders and raw commands, against a server that answers from a script. A test logs in, queues
 * the commands it expects with their replies, calls the operation, waits for its closing event,
 * then compares the commands sent and the events raised. Script lines are consumed in order, so
 * those an operation needs are queued before it is called. The connection, the script and the
 * recorded events live in a session made inside the test function, so nothing carries over from
 * one test or data row to the next.
 */
#include "engine/ftp_directory_item.h"
#include "operations_session.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::FileLine;
using twtest::FolderLine;
using twtest::OperationsSession;

namespace {

// One success reply serves "DELE", "RMD" and "RNTO" alike. It has the same code as the usual reply
// to "CWD", so the client has to tell them apart by the command it sent.
const QByteArray kDone = "250 Done.\r\n";

// Gives an initiated and a complete event per name, in the order given. A folder that is emptied
// and removed belongs in the list twice: it is reported once when it is entered and once more when
// its "RMD" succeeds.
QStringList Deletion(const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        out << u"FileDeletionInitiated: "_qs + name << u"FileDeletionComplete: "_qs + name;
    return out;
}

// FolderSize takes a listing entry and not a bare name. Name and Folder are set here and the other
// fields keep their defaults, which is enough because the size is summed from the listings of the
// folder.
FTP_DirectoryItem Folder(const QString& name)
{
    FTP_DirectoryItem item;
    item.Name = name;
    item.Folder = true;
    return item;
}

} // namespace

// Deletion, batch changes, folder size, rename and new folder against replies
// scripted to the byte: the exact commands, and on every error path the failed
// item's event, the way back to the start folder and the run's end event.
class TestFtpOperationsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Folder F holds a file a, a folder S with a file x, and a file b, listed
    // in that order: depth first, the entries in reverse, each folder after
    // its contents, and back to the start folder at the end.
    void deletionWalksDepthFirst()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("F", "/home/u/F");
        s.ExpectListing(FileLine("a") + FolderLine("S") + FileLine("b"));
        // The listing gave a, S, b, so b goes first, then S with its contents, then a. A "PWD"
        // follows the deletion of b and that of x, the first after a listing. The deletion of a
        // comes straight after a "CWD" and its "PWD", and has none.
        s.server.expect("DELE b", kDone);
        s.server.expect("PWD", "257 \"/home/u/F\"\r\n");
        s.ExpectCwd("S", "/home/u/F/S");
        s.ExpectListing(FileLine("x"));
        s.server.expect("DELE x", kDone);
        s.server.expect("PWD", "257 \"/home/u/F/S\"\r\n");
        // The connection still stands inside S when S is removed, so the command carries the full
        // path: a bare "S" would mean a folder S within S.
        s.server.expect("RMD /home/u/F/S", kDone);
        // "DELE a" names the file without a path, so the run has to be back in F before it is
        // sent. Without this step the command would be looked up in the removed S.
        s.ExpectCwd("/home/u/F", "/home/u/F");
        s.server.expect("DELE a", kDone);
        s.server.expect("RMD /home/u/F", kDone);
        // F is gone and was the current folder, so the way back to the start folder is by absolute
        // path. The listing after it refreshes what the user sees.
        s.ExpectCwd("/home/u", "/home/u");
        s.ExpectListing();

        s.connection->Delete(u"F"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.server.describe()));

        QCOMPARE(s.Commands(), (QList<QByteArray>{
                                   "CWD F", "PWD", "PORT", "TYPE A", "LIST -al",
                                   "DELE b", "PWD",
                                   "CWD S", "PWD", "PORT", "TYPE A", "LIST -al",
                                   "DELE x", "PWD",
                                   "RMD /home/u/F/S",
                                   "CWD /home/u/F", "PWD", "DELE a",
                                   "RMD /home/u/F",
                                   "CWD /home/u", "PWD", "PORT", "TYPE A", "LIST -al",
                               }));
        // F and S appear twice, first when entered and again when removed. The two listings read
        // during the walk raise no event; the list events here belong to the last listing, which
        // is empty and so has no item line.
        const QStringList events = QStringList{u"DeletionProcessInitiated"_qs}
            + Deletion({u"F"_qs, u"b"_qs, u"S"_qs, u"x"_qs, u"S"_qs, u"a"_qs, u"F"_qs})
            + QStringList{u"DirectoryListInitiated"_qs, u"DirectoryListComplete"_qs, u"DeletionProcessComplete"_qs};
        QCOMPARE(s.Events(), events);
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/u"_qs);
    }

    // A refusal ends the whole run: the failed item is named with the
    // server's words, the rest is dropped, the run goes back and ends as usual.
    void refusedRemovalEndsTheDeletion()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("E", "/home/u/E");
        s.ExpectListing();
        // E was listed as empty and the server still refuses to remove it, so the failure comes at
        // the last step for E, after its entry has already been reported.
        s.server.expect("RMD /home/u/E", "550 Directory not empty.\r\n");
        s.ExpectCwd("/home/u", "/home/u");
        s.ExpectListing(FileLine("later"));

        s.connection->Delete(u"E"_qs, true, QString());
        // Asked for right after the first, this deletion joins the same run: one initiated event
        // covers both and no refusal is expected. Once E fails it is dropped, so no "DELE later"
        // is sent and the file still shows in the final listing.
        s.connection->Delete(u"later"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.server.describe()));

        // The first five commands are the way into E: "CWD", "PWD", "PORT", "TYPE A" and "LIST
        // -al". The same five make up every entry into a folder that is then listed.
        QCOMPARE(s.Commands().mid(5), (QList<QByteArray>{"RMD /home/u/E", "CWD /home/u", "PWD", "PORT", "TYPE A",
                                                         "LIST -al"}));
        // The first pair for E is its entry. The second initiated event is the removal, which ends
        // in an error instead of a complete event; the error holds the reply's text without its
        // code 550.
        const QStringList events = QStringList{u"DeletionProcessInitiated"_qs} + Deletion({u"E"_qs})
            + QStringList{u"FileDeletionInitiated: E"_qs, u"FileDeletionError: E | Directory not empty."_qs,
                          u"DirectoryListInitiated"_qs, u"DirectoryListItem: later"_qs,
                          u"DirectoryListComplete"_qs, u"DeletionProcessComplete"_qs};
        QCOMPARE(s.Events(), events);
    }

    // When the start folder cannot be entered again, the run ends where it is
    // instead of asking for it over and over.
    void refusedWayBackEndsTheDeletionWhereItIs()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("E", "/home/u/E");
        s.ExpectListing();
        s.server.expect("RMD /home/u/E", kDone);
        // A refused "CWD" is not followed by "PWD", since the folder has not changed. The closing
        // listing is still asked for, from wherever the connection stands.
        s.server.expect("CWD /home/u", "550 Permission denied.\r\n");
        s.ExpectListing();

        s.connection->Delete(u"E"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.server.describe()));
        QVERIFY(s.server.waitForScriptDone());

        QCOMPARE(s.Commands().mid(5), (QList<QByteArray>{"RMD /home/u/E", "CWD /home/u", "PORT", "TYPE A",
                                                         "LIST -al"}));
        // The five events skipped are the start of the run, the pair for entering E and the pair
        // for removing it. The error therefore names E although its removal succeeded: what failed
        // is the way back after it.
        QCOMPARE(s.Events().mid(5), (QStringList{u"FileDeletionError: E | Permission denied."_qs,
                                                 u"DirectoryListInitiated"_qs, u"DirectoryListComplete"_qs,
                                                 u"DeletionProcessComplete"_qs}));
        // The script holds "CWD /home/u" once, so a second attempt would find no line for it and
        // be recorded here.
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
    }

    // Once a folder size has been computed the connection keeps absolute
    // paths: a file is still deleted in its own folder, by its full path.
    void deletionAfterAFolderSizeUsesAbsolutePaths()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("/home/u/E", "/home/u/E");
        s.ExpectListing();
        s.ExpectCwd("/home/u", "/home/u");
        s.connection->FolderSize(Folder(u"E"_qs), nullptr, 3, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.server.describe()));
        // The flag outlives the run that set it. The second half of the test rests on this, since
        // it is what turns "DELE a" into "DELE /home/u/a".
        QVERIFY(s.connection->UseAbsolutePaths);

        // The deletion enters the file's folder first, though the size run has just returned
        // there. As the run then ends in its start folder, no further "CWD" comes between the
        // "DELE" and the listing.
        s.ExpectCwd("/home/u", "/home/u");
        s.server.expect("DELE /home/u/a", kDone);
        s.ExpectListing();
        s.connection->Delete(u"a"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.server.describe()));
        // The size run accounts for the seven commands skipped: five to enter and list E, then
        // "CWD" and "PWD" for the way back.
        QCOMPARE(s.Commands().mid(7), (QList<QByteArray>{"CWD /home/u", "PWD", "DELE /home/u/a", "PORT", "TYPE A",
                                                         "LIST -al"}));
    }

    // The folder of the worked example: a file of 100 bytes, a folder G
    // holding 10 bytes, a file of 50 bytes. Two closing rows in a row need
    // one way up.
    void folderSizeWalksTheTree()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("/home/u/F", "/home/u/F");
        s.ExpectListing(FileLine("one", 100) + FolderLine("G") + FileLine("two", 50));
        s.ExpectCwd("/home/u/F/G", "/home/u/F/G");
        s.ExpectListing(FileLine("three", 10));
        // After G the run goes straight to /home/u, without passing through F again: nothing in F
        // is left to list. No listing follows, because a size changes nothing on the server.
        s.ExpectCwd("/home/u", "/home/u");

        s.connection->FolderSize(Folder(u"F"_qs), nullptr, 7, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), (QList<QByteArray>{"CWD /home/u/F", "PWD", "PORT", "TYPE A", "LIST -al",
                                                  "CWD /home/u/F/G", "PWD", "PORT", "TYPE A", "LIST -al",
                                                  "CWD /home/u", "PWD"}));
        // The total is 100 + 10 + 50 = 160. The 7 given with the request comes back in the closing
        // event, so a caller can match the answer to its request.
        QCOMPARE(s.Events(), (QStringList{u"FolderSizeInitiated"_qs, u"FolderSizeComplete: 160 | <none> | 7"_qs}));
    }

    // A folder that cannot be entered: the error, then the way back, then the
    // total reached so far.
    void refusedFolderEndsTheFolderSize()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.ExpectCwd("/home/u/F", "/home/u/F");
        s.ExpectListing(FileLine("one", 100) + FolderLine("G") + FileLine("two", 50));
        s.server.expect("CWD /home/u/F/G", "550 Permission denied.\r\n");
        s.ExpectCwd("/home/u", "/home/u");

        s.connection->FolderSize(Folder(u"F"_qs), nullptr, 7, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.server.describe()));
        // The total is 100 + 50 = 150: the file "two" counts although it is listed after the
        // refused G, and G adds nothing. The error comes before the total, so a receiver must not
        // take the closing event alone as a sign of success.
        QCOMPARE(s.Events(), (QStringList{u"FolderSizeInitiated"_qs, u"FolderSizeError: <none> | 7 | Permission denied."_qs,
                                          u"FolderSizeComplete: 150 | <none> | 7"_qs}));
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/u"_qs);
    }

    // Files given before a folder count towards the same total.
    void folderSizeOfASelection()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        FTP_DirectoryItem file;
        file.Name = u"f"_qs;
        // A file's size is taken from the entry itself, and the script holds no command for it.
        file.Size = 1000;
        s.ExpectCwd("/home/u/F", "/home/u/F");
        s.ExpectListing(FileLine("one", 100));
        s.ExpectCwd("/home/u", "/home/u");
        s.connection->FolderSize(file, nullptr, -1, QString(), QString());
        // Called right after the first, this request adds to the running total instead of starting
        // its own: 1000 from the file and 100 from the listing of F give 1100.
        s.connection->FolderSize(Folder(u"F"_qs), nullptr, -1, QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::FolderSizeComplete), u"1100 | <none> | -1"_qs);

        // The next request starts a new total.
        s.ExpectCwd("/home/u/F", "/home/u/F");
        s.ExpectListing(FileLine("one", 100));
        s.ExpectCwd("/home/u", "/home/u");
        s.connection->FolderSize(Folder(u"F"_qs), nullptr, 2, QString(), QString());
        // The recorded events are not cleared between the two runs, so the wait is for the second
        // closing event; waiting for one would return at once with the first run's. A total
        // carried over would show as 1200 instead of 100.
        QVERIFY2(s.WaitFor(FTP_Event::FolderSizeComplete, 2), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::FolderSizeComplete), u"100 | <none> | 2"_qs);
    }

    // A refused change is told with the server's reply, and the batch goes
    // on: the row's other change, then the next row; a row with a refused
    // change is not reported done, and the run ends once.
    void refusedChangeGoesOnWithTheBatch()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        // The refusals are placed so that both positions are covered: a.txt fails on its first
        // change, b.txt on its second, and c.txt on neither.
        s.server.expect("SITE CHOWN root a.txt", "550 Permission denied.\r\n");
        s.server.expect("SITE CHGRP wheel a.txt", "200 Ok.\r\n");
        s.server.expect("SITE CHOWN root b.txt", "200 Ok.\r\n");
        s.server.expect("SITE CHGRP wheel b.txt", "500 Unknown SITE command.\r\n");
        s.server.expect("SITE CHOWN root c.txt", "200 Ok.\r\n");
        s.server.expect("SITE CHGRP wheel c.txt", "200 Ok.\r\n");
        s.ExpectListing();
        // Three calls in a row make one batch, which ends with one listing. The value is split at
        // the semicolon: "root" goes to "SITE CHOWN" and "wheel" to "SITE CHGRP".
        for (const QString& name : {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs})
            s.connection->SetOwnerAndGroup(name, false, u"root;wheel"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        QCOMPARE(s.Commands(), (QList<QByteArray>{"SITE CHOWN root a.txt", "SITE CHGRP wheel a.txt",
                                                  "SITE CHOWN root b.txt", "SITE CHGRP wheel b.txt",
                                                  "SITE CHOWN root c.txt", "SITE CHGRP wheel c.txt", "PORT",
                                                  "TYPE A", "LIST -al"}));
        // The last field of a row's event is true when both of its changes were taken, so a.txt
        // and b.txt report false and c.txt true. CommandError is in the filter to show that a
        // refused change does not raise it as well.
        QCOMPARE(s.handler->lines({FTP_Event::FileBatchProcessRefused, FTP_Event::FileBatchProcessComplete,
                                   FTP_Event::BatchProcessComplete, FTP_Event::CommandError}),
                 (QStringList{
                     u"FileBatchProcessRefused: a.txt | SITE CHOWN root a.txt | Permission denied."_qs,
                     u"FileBatchProcessComplete: Owner;Group | a.txt | false | /home/u | false"_qs,
                     u"FileBatchProcessRefused: b.txt | SITE CHGRP wheel b.txt | Unknown SITE command."_qs,
                     u"FileBatchProcessComplete: Owner;Group | b.txt | false | /home/u | false"_qs,
                     u"FileBatchProcessComplete: Owner;Group | c.txt | false | /home/u | true"_qs,
                     u"BatchProcessComplete"_qs,
                 }));
    }

    // The server goes after refusing part of a batch: the change it cut is
    // refused with the connection's end, and the batch ends once.
    void batchCutAfterARefusalEndsWithTheConnection()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("SITE CHOWN root a.txt", "550 Permission denied.\r\n");
        // The server takes the second change and closes the connection without a reply, so this
        // change can end only through the disconnect.
        s.server.expectThenDrop("SITE CHGRP wheel a.txt", {});
        s.connection->SetOwnerAndGroup(u"a.txt"_qs, false, u"root;wheel"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::ServiceDisconnected), qPrintable(s.server.describe()));
        // The wait above returns at the disconnect, but the refusal, the row's event and the end
        // of the batch come after it. The pause lets them in, and would also let in a second
        // ending if there were one.
        QTest::qWait(200);
        // BatchProcessCancelled is asked for but not expected: a batch cut by the server ends as
        // complete, with its row marked false. The text of the second refusal comes from the
        // socket, as no reply arrived.
        QCOMPARE(s.handler->lines({FTP_Event::FileBatchProcessRefused, FTP_Event::FileBatchProcessComplete,
                                   FTP_Event::BatchProcessComplete, FTP_Event::BatchProcessCancelled,
                                   FTP_Event::ServiceDisconnected, FTP_Event::CommandError}),
                 (QStringList{u"FileBatchProcessRefused: a.txt | SITE CHOWN root a.txt | Permission denied."_qs,
                              u"ServiceDisconnected: -1"_qs,
                              u"FileBatchProcessRefused: a.txt | SITE CHGRP wheel a.txt | The remote host closed the connection"_qs,
                              u"FileBatchProcessComplete: Owner;Group | a.txt | false | /home/u | false"_qs,
                              u"BatchProcessComplete"_qs}));
    }

    // An item below the connection's folder is named from the folder the run
    // entered for it, so the command reaches it and not a folder below that.
    void batchNamesTheItemFromItsFolder()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/"));
        s.ExpectCwd("code", "/code");
        // The run now stands in /code, so the bare name is the right one. Sent as "code/hello.c"
        // it would mean /code/code/hello.c.
        s.server.expect("SITE CHMOD 600 hello.c", "200 Ok.\r\n");
        s.ExpectCwd("/", "/");
        s.ExpectListing();
        // The last argument is the folder the item lies in, here one below the login folder. The
        // run enters it for the change and returns to "/" before the closing listing.
        s.connection->SetPermissions(u"hello.c"_qs, false, u"600"_qs, false, u"/code"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QCOMPARE(s.handler->lines({FTP_Event::FileBatchProcessComplete}),
                 QStringList{u"FileBatchProcessComplete: Permissions | hello.c | false | /code | true"_qs});
    }

    // Owner and group are two commands per item, each after the other's
    // reply; a server answering a change with "250" is not taken as having
    // changed directory.
    void ownerAndGroupTakeTwoCommands_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("200") << QByteArray("200 SITE command successful.\r\n");
        // "250" is the usual answer to "CWD", after which the client asks for "PWD". If the code
        // alone decided the next step, a "PWD" would turn up between the two changes and the
        // command list below would not match.
        QTest::newRow("250") << QByteArray("250 SITE command successful.\r\n");
    }

    void ownerAndGroupTakeTwoCommands()
    {
        QFETCH(QByteArray, reply);
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        // The script gives just the start of the command, which is enough to match it; the full
        // text with names is checked afterwards in the list of commands.
        s.server.expect("SITE CHOWN", reply);
        s.server.expect("SITE CHGRP", reply);
        s.ExpectListing();
        s.connection->SetOwnerAndGroup(u"a.txt"_qs, false, u"www;staff"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), (QList<QByteArray>{"SITE CHOWN www a.txt", "SITE CHGRP staff a.txt", "PORT",
                                                  "TYPE A", "LIST -al"}));
        QCOMPARE(s.handler->lines({FTP_Event::FileBatchProcessComplete}),
                 QStringList{u"FileBatchProcessComplete: Owner;Group | a.txt | false | /home/u | true"_qs});
    }

    // A failed second change leaves the counter on it; the next batch still
    // starts with its first change.
    void nextBatchStartsWithItsFirstChange()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("SITE CHOWN", "200 Ok.\r\n");
        s.server.expect("SITE CHGRP", "550 No such group.\r\n");
        s.ExpectListing();
        s.connection->SetOwnerAndGroup(u"a.txt"_qs, false, u"www;nogroup"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.server.describe()));
        // The script wants "SITE CHOWN" first again. A batch that went on from the old counter
        // would open with "SITE CHGRP" and leave the owner unchanged.
        s.server.expect("SITE CHOWN", "200 Ok.\r\n");
        s.server.expect("SITE CHGRP", "200 Ok.\r\n");
        s.ExpectListing();
        s.connection->SetOwnerAndGroup(u"a.txt"_qs, false, u"www;staff"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete, 2), qPrintable(s.server.describe()));
        // The first batch sent five commands, its two changes and the three of the listing, so the
        // second batch's changes are the sixth and seventh.
        QCOMPARE(s.Commands().mid(5, 2), (QList<QByteArray>{"SITE CHOWN www a.txt", "SITE CHGRP staff a.txt"}));
    }

    // Before renaming, the client asks for the size of the new name to learn whether it is taken.
    // "550" means there is no such file, so the rename goes on and fails later at "RNTO". "502"
    // leaves the question open, and the rename stops there without sending "RNFR".
    void refusedRenameIsCancelledThenReported_data()
    {
        QTest::addColumn<QByteArray>("sizeReply");
        QTest::addColumn<QByteArray>("rntoReply");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QString>("error");
        QTest::newRow("RNTO refused") << QByteArray("550 Not found.\r\n")
                                      << QByteArray("553 Not allowed.\r\n")
                                      << QList<QByteArray>{"TYPE I", "SIZE b.txt", "RNFR a.txt", "RNTO b.txt"}
                                      << u"Not allowed."_qs;
        QTest::newRow("SIZE unknown") << QByteArray("502 Command not implemented.\r\n") << QByteArray()
                                      << QList<QByteArray>{"TYPE I", "SIZE b.txt"}
                                      << u"Command not implemented."_qs;
    }

    void refusedRenameIsCancelledThenReported()
    {
        QFETCH(QByteArray, sizeReply);
        QFETCH(QByteArray, rntoReply);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QString, error);
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE", sizeReply);
        // An empty reply marks the row in which the rename ends at "SIZE"; lines queued for "RNFR"
        // and "RNTO" would then stay unused.
        if (!rntoReply.isEmpty()) {
            s.server.expect("RNFR", "350 Ready.\r\n");
            s.server.expect("RNTO", rntoReply);
        }
        s.connection->Rename(u"a.txt"_qs, u"b.txt"_qs, 4, nullptr);
        // The error is the last of the three events, after the cancellation, so waiting for it
        // makes sure the whole list is in. It carries the old name and the reason but not the 4
        // passed in, which the two events before it do.
        QVERIFY2(s.WaitFor(FTP_Event::FileRenamingError), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), commands);
        QCOMPARE(s.Events(), (QStringList{u"FileRenamingInitiated: a.txt | b.txt | 4 | <none>"_qs,
                                          u"FileRenamingCancelled: a.txt | b.txt | 4 | <none>"_qs,
                                          u"FileRenamingError: a.txt | "_qs + error + u" | <none>"_qs}));
    }

    // A refused "MKD" ends the operation at once: no listing is scripted or expected, since the
    // folder's contents have not changed.
    void refusedNewFolderIsReportedWithTheServersWords()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("MKD new", "550 File exists.\r\n");
        s.connection->CreateDirectory(u"new"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryCreationError), qPrintable(s.server.describe()));
        QCOMPARE(s.Events(), (QStringList{u"DirectoryCreationInitiated: new"_qs,
                                          u"DirectoryCreationError: new | File exists."_qs}));
    }

    // "250" to "MKD": the folder's path is asked for, and its "257" goes on as a "257" to "MKD" does.
    void newFolderAnsweredWith250()
    {
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        s.server.expect("MKD new", "250 Created.\r\n");
        // The path in this reply is the current folder, not the new one. The closing event still
        // says "new", so the name reported does not come from the reply. That event is raised
        // after the listing that shows the folder.
        s.server.expect("PWD", "257 \"/home/u\"\r\n");
        s.ExpectListing(FolderLine("new"));
        s.connection->CreateDirectory(u"new"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryCreationComplete), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), (QList<QByteArray>{"MKD new", "PWD", "PORT", "TYPE A", "LIST -al"}));
        QCOMPARE(s.Events(), (QStringList{u"DirectoryCreationInitiated: new"_qs, u"DirectoryListInitiated"_qs,
                                          u"DirectoryListItem: new"_qs, u"DirectoryListComplete"_qs,
                                          u"DirectoryCreationComplete: new"_qs}));
    }

    // On a dropped connection the operation logs in again, returns to the
    // folder the user was in and goes on; its first event comes before that.
    void operationsLogInAgainFirst_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("new folder") << false;
        QTest::newRow("rename") << true;
    }

    void operationsLogInAgainFirst()
    {
        QFETCH(bool, rename);
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u/site"));
        s.server.dropClient();
        // The client learns of the drop through its event loop, so the test waits until it has
        // noticed. Clearing the events afterwards keeps those of the disconnect out, and the first
        // event recorded is then the operation's own.
        QVERIFY(twtest::WaitUntil([&] { return !s.connection->IsConnected(); }, 5000));
        s.handler->clear();
        s.server.expect("USER", "331 Password required\r\n");
        s.server.expect("PASS", "230 Logged in\r\n");
        s.server.expect("FEAT", "211 End\r\n");
        s.server.expect("NOOP", "200 NOOP ok\r\n");
        s.server.expect("SYST", "215 UNIX Type: L8\r\n");
        // The new login lands in /home/u, while the user was in /home/u/site. The "CWD" that
        // follows is what makes the bare names "a", "b" and "new" refer to the right folder.
        s.server.expect("PWD", "257 \"/home/u\"\r\n");
        s.ExpectCwd("/home/u/site", "/home/u/site");
        if (rename) {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE b", "550 No such file.\r\n");
            s.server.expect("RNFR a", "350 Ready.\r\n");
            s.server.expect("RNTO b", kDone);
            s.connection->Rename(u"a"_qs, u"b"_qs, 0, nullptr);
            QVERIFY2(s.WaitFor(FTP_Event::FileRenamingComplete), qPrintable(s.server.describe()));
            QCOMPARE(s.Events().first(), u"FileRenamingInitiated: a | b | 0 | <none>"_qs);
        } else {
            // A "257" to "MKD" leads straight to the listing; no "PWD" is needed in between as
            // there is after a "250".
            s.server.expect("MKD new", "257 \"/home/u/site/new\" created.\r\n");
            s.ExpectListing();
            s.connection->CreateDirectory(u"new"_qs);
            QVERIFY2(s.WaitFor(FTP_Event::DirectoryCreationComplete), qPrintable(s.server.describe()));
            QCOMPARE(s.Events().first(), u"DirectoryCreationInitiated: new"_qs);
        }
        QVERIFY(s.server.waitForScriptDone());
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/u/site"_qs);
    }

    // A value that does not survive the trip (CR, LF or NUL) never reaches
    // the server: the operation's error event reports it at once.
    void argumentsWithLineBreaksAreRefused_data()
    {
        // The number picks the call in the switch of the test function, so rows and cases have to
        // be kept in step.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("events");
        const QString refusal = u"Command refused: it holds a line break."_qs;
        // std::pair deduces a plain const char* from each literal, so names of different lengths
        // still give one element type, and the "%s" of addRow gets the pointer it needs.
        for (const auto& [name, value] : {std::pair{"CR LF", u"x\r\nDELE y"_qs}, std::pair{"LF", u"x\ny"_qs},
                                          std::pair{"NUL", u"x"_qs + QChar(0) + u"y"_qs}}) {
            // Recorded event lines show CR and LF as the two-character escapes, so the expected
            // lines are built from the escaped text, while the call gets the raw value. NUL is
            // left as it is.
            const QString shown = QString(value).replace(u'\r', u"\\r"_qs).replace(u'\n', u"\\n"_qs);
            QTest::addRow("rename, %s", name)
                << 0 << value
                << QStringList{u"FileRenamingInitiated: a | "_qs + shown + u" | 1 | <none>"_qs,
                               u"FileRenamingCancelled: a | "_qs + shown + u" | 1 | <none>"_qs,
                               u"FileRenamingError: a | "_qs + refusal + u" | <none>"_qs};
            QTest::addRow("new folder, %s", name)
                << 1 << value
                << QStringList{u"DirectoryCreationInitiated: "_qs + shown,
                               u"DirectoryCreationError: "_qs + shown + u" | "_qs + refusal};
            // The value is refused before the run is announced, so there is no initiated event;
            // the end event still comes, and a caller waiting for it is released.
            QTest::addRow("deletion, %s", name)
                << 2 << value
                << QStringList{u"FileDeletionError: "_qs + shown + u" | "_qs + refusal,
                               u"DeletionProcessComplete"_qs};
            QTest::addRow("permissions, %s", name)
                << 3 << value
                << QStringList{u"FileBatchProcessComplete: Permissions | a | false | /home/u | false"_qs,
                               u"BatchProcessComplete"_qs};
            // "www" on its own would be acceptable, but the bad group stops both changes: no "SITE
            // CHOWN" is sent first. As with the permissions, the row's false is the sole sign of
            // failure, without the reason.
            QTest::addRow("owner and group, %s", name)
                << 4 << value
                << QStringList{u"FileBatchProcessComplete: Owner;Group | a | true | /home/u | false"_qs,
                               u"BatchProcessComplete"_qs};
            QTest::addRow("raw command, %s", name)
                << 5 << value << QStringList{u"CommandError: 501 | "_qs + refusal};
        }
    }

    void argumentsWithLineBreaksAreRefused()
    {
        QFETCH(int, operation);
        QFETCH(QString, value);
        QFETCH(QStringList, events);
        OperationsSession s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/u"));
        switch (operation) {
        case 0: s.connection->Rename(u"a"_qs, value, 1, nullptr); break;
        case 1: s.connection->CreateDirectory(value); break;
        case 2: s.connection->Delete(value, false, QString()); break;
        case 3: s.connection->SetPermissions(u"a"_qs, false, value, false, QString()); break;
        case 4: s.connection->SetOwnerAndGroup(u"a"_qs, true, u"www;"_qs + value, true, QString()); break;
        default: s.connection->SendCommand(value); break;
        }
        // A refused operation sends nothing there would be to wait for, so a "NOOP" serves as a
        // marker. Commands travel in order, so anything the operation had sent would stand before
        // it in the list. That it goes out at all shows that the operation no longer occupies the
        // connection.
        s.server.expect("NOOP", "200 Sync\r\n");
        s.connection->SendCommand(u"NOOP"_qs);
        QVERIFY(s.server.waitForScriptDone());
        QCOMPARE(s.Commands(), QList<QByteArray>{"NOOP"});
        // The script is done once the server has dealt with the "NOOP", but the client may not
        // have read the reply yet, so the comparison is retried while events are processed.
        QTRY_COMPARE(s.handler->lastArgs(FTP_Event::CommandResponse), u"Sync"_qs);
        QCOMPARE(s.Events(), events);
    }
};

// The test class is declared in a source file and not in a header, so the code moc generates for
// it has to be included below, after the class definition.
TW_TEST_GUILESS_MAIN(TestFtpOperationsScripted)
#include "tst_ftp_operations_scripted.moc"
