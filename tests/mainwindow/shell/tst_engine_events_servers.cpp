/*
 * Drives the main window against real FTP servers on the loopback and checks what the window
 * shows, what lands on disk and what the connection log holds. Each test starts a server, puts
 * files under its root, shows the window, opens a connection through it, and then goes from step
 * to step by waiting for the nth engine event of a kind. Answers to dialogs are queued before the
 * command that raises them. The window and its event counts start anew for each data row, while
 * the folder for local files is shared by the rows.
 */
#include "engine_events_fixture.h"
#include "mainwindow/shell/alert_box_look.h"
#include "mainwindow/shell/server_window_run.h"

#include "dialogs/dlg_file_exist_with_resume.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"
#include "startup/resources/resource_accessors.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Upper limit in milliseconds for a single wait, handed to the base class by the constructor; a
// wait ends as soon as its event is there.
constexpr int kTstServersWaitMs = 60000;
// 48 MiB, so that a download is still under way when its first progress event arrives and the test
// aborts it; a small file could be finished by then.
constexpr qsizetype kTstServersBigFile = 48 * 1024 * 1024;

} // namespace

// QObject has to stay the first base, since moc requires it. The private base supplies the waiting
// helpers and takes the time limit.
class TstEngineEventsServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstEngineEventsServers() : TstServerWindowRun(kTstServersWaitMs) {}

private:
    // Lives as long as the test object, so files from one data row are still there in the next;
    // the steps that depend on a local file's content write it anew first.
    QTemporaryDir local;

    // Returns a copy of the item held by the first cell of the row, so it does not depend on the
    // row afterwards. An unknown name gives a default item, not a failure.
    FTP_DirectoryItem itemNamed(const QString& name) const
    {
        const int row = rowNamed(name);
        return row < 0 ? FTP_DirectoryItem() : *w().LB_Files()->CellTag(row, 0).value<FTP_DirectoryItemPtr>();
    }
    QString log() const { return server->log(); }

    // The fixture tree: two files, a taken name, a folder tree of 3,072 bytes and a big file.
    bool plantTree()
    {
        // The chain stops at the first write that fails. The size 300000 and seed 7 of resume.bin
        // are repeated in the resume step and must change together with it.
        return QDir(server->root()).mkpath(u"dir1/sub"_qs) && twtest::WriteFile(disk(u"a.txt"_qs), "hello\n")
            && twtest::WriteFile(disk(u"taken.txt"_qs), "taken\n")
            && twtest::WriteFile(disk(u"up.txt"_qs), "old remote text\n")
            && twtest::WriteFile(disk(u"resume.bin"_qs), twtest::RandomBytes(300000, 7))
            && twtest::WriteFile(disk(u"dir1/f1.bin"_qs), QByteArray(1000, 'x'))
            && twtest::WriteFile(disk(u"dir1/sub/f2.bin"_qs), QByteArray(2072, 'y'))
            && twtest::WriteFile(disk(u"big.bin"_qs), twtest::RandomBytes(kTstServersBigFile, 3));
    }

private slots:
    // Runs once before the tests, because the FTPES rows need the test CA trusted in this process;
    // a failure here keeps the tests from running.
    void initTestCase() { QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made"); }
    // A fresh window for each data row, which is why the tests can wait for event number 1 again.
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    // Qt calls this after a failed check too, so the run is ended even when a test returned early.
    void cleanup() { endRun(); }

    void aSessionThroughTheWindow_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("pyftpdlib plain") << twtest::ServerKind::Pyftpdlib << FTP_Protocol::Plain;
        QTest::newRow("pyftpdlib FTPES") << twtest::ServerKind::Pyftpdlib << FTP_Protocol::Ftpes;
        QTest::newRow("vsftpd FTPES") << twtest::ServerKind::Vsftpd << FTP_Protocol::Ftpes;
    }
    // One connection goes through the whole session, so the steps depend on each other: a later
    // one relies on the rows, the folder and the event counts left by those before it. A failed
    // check returns at once and skips the rest.
    void aSessionThroughTheWindow()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(FTP_Protocol, protocol);
        // Makes the row's tag fit for a picture name: "pyftpdlib plain" becomes "pyftpdlib-plain",
        // which keeps the pictures of the rows apart.
        const QString shot = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{.tls = protocol != FTP_Protocol::Plain});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // Planted before Connect, so that the first listing already holds these names.
        QVERIFY(plantTree());
        QVERIFY(env->fixture.show());
        // Switched on before the connection is opened, as the event counts used from here on are
        // read from the spy.
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                          FTP_StoredProtocol(protocol));
        record->Name = u"Loopback server"_qs;
        tw::test::ScriptedModal script;

        // Connected: the title, the remote page, the plug and the first listing.
        connection = w().FTP_OpenConnection(record, -1);
        QCOMPARE(w().FTPCommandID, 0);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(log()));
        QCOMPARE(w().Title(), u"Loopback server"_qs);
        QCOMPARE(w().PagePanel1()->Value(), 2);
        QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Plugged());
        QVERIFY(w().LB_Files()->isEnabled());
        QVERIFY2(rowNamed(u"a.txt"_qs) >= 0 && rowNamed(u"dir1"_qs) >= 0 && rowNamed(u"big.bin"_qs) >= 0,
                 qPrintable(w().CurrentPath));
        QVERIFY(env->fixture.savePicture(u"engine-events-connected-"_qs + shot));

        // A download onto a part of the file, resumed: the whole file on disk.
        const QString partial = QDir(local.path()).filePath(u"resume.bin"_qs);
        const QByteArray whole = twtest::RandomBytes(300000, 7);
        // The part must be the true beginning of the remote file: bytes 0 to 99,999 of the same
        // seeded sequence. The resume has to add the other 200,000, and a wrong offset would show
        // in the comparison of the whole file.
        QVERIFY(twtest::WriteFile(partial, whole.left(100000)));
        // Queued before the download starts, since the dialog comes up while the test is waiting
        // for the event. The later Consumed() check proves that it really appeared.
        script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Resume()->Push(); });
        // The test calls the connection directly, so it sets the window's process type itself: 0
        // ahead of a download, 5 ahead of the upload.
        w().Status_ProcessType = 0;
        connection->Download(itemNamed(u"resume.bin"_qs), tw::FolderItem(local.path()), QString(), QString(), QString());
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1), qPrintable(log()));
        QVERIFY(script.Consumed());
        QVERIFY(twtest::ReadFile(partial) == whole);
        QCOMPARE(w().Status_CurrentProcess, -1);

        // An upload onto an existing file, replaced.
        const QString upload = QDir(local.path()).filePath(u"up.txt"_qs);
        // 35 bytes against the 16 on the server, so old text left at the front or a cut end would
        // both fail the comparison.
        QVERIFY(twtest::WriteFile(upload, "new local text, longer than before\n"));
        script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Replace()->Push(); });
        w().Status_ProcessType = 5;
        connection->Upload(tw::FolderItem(upload), QString(), true, QString());
        QVERIFY2(waitForEvent(FTP_Event::UploadProcessComplete, 1), qPrintable(log()));
        QVERIFY(script.Consumed());
        QCOMPARE(twtest::ReadFile(disk(u"up.txt"_qs)), QByteArray("new local text, longer than before\n"));

        // A rename onto a taken name: the warning, and the old name back in its row.
        const int aRow = rowNamed(u"a.txt"_qs);
        QVERIFY(aRow >= 0);
        // Puts the new name in the cell first, as an edit would. Without this the row would still
        // read a.txt and the check that the old name came back would prove nothing.
        w().LB_Files()->SetCell(aRow, 0, u"taken.txt"_qs);
        QString warning;
        script.OnMsgBox([&](const QString& text, int, const QString&) {
            warning = text;
            return 2;
        });
        connection->Rename(u"a.txt"_qs, u"taken.txt"_qs, aRow, FTP_Window());
        QVERIFY2(waitForEvent(FTP_Event::FileRenamingCancelled, 1), qPrintable(log()));
        QVERIFY(script.Consumed());
        QCOMPARE(warning, u"File 'taken.txt' already exists. Please choose another name."_qs);
        QCOMPARE(w().LB_Files()->Cell(aRow, 0), u"a.txt"_qs);
        // Looks at the server's disk as well, because the row alone does not tell whether the
        // rename was carried out.
        QVERIFY(QFile::exists(disk(u"a.txt"_qs)));

        // A refused "MKD": the alert.
        script.AnswerMessageDialog(1);
        // The server refuses because dir1 is already part of the planted tree.
        connection->CreateDirectory(u"dir1"_qs);
        QVERIFY2(waitForEvent(FTP_Event::DirectoryCreationError, 1), qPrintable(log()));
        QVERIFY(script.Consumed());
        // Compared letter for letter, so this text has to change together with the window's.
        QCOMPARE(script.MessageDialogs().last().message, u"An error ocurred while creating the folder 'dir1'."_qs);
        QVERIFY(w().LB_Files()->isEnabled());

        // The folder's size in its row.
        const int dirRow = rowNamed(u"dir1"_qs);
        connection->FolderSize(itemNamed(u"dir1"_qs), FTP_Window(&w()), dirRow, QString(), QString());
        QVERIFY2(waitForEvent(FTP_Event::FolderSizeComplete, 1), qPrintable(log()));
        // 1,000 bytes in dir1 plus 2,072 in dir1/sub make 3,072, which is exactly 3 * 1024.
        // Without the subfolder the sum would stay below 1 KB.
        QCOMPARE(w().LB_Files()->Cell(dirRow, 2), u"3 KB"_qs);

        // An abort in the middle of a download; a listing works afterwards.
        const int listings = spy().count(FTP_Event::DirectoryListComplete);
        w().Status_ProcessType = 0;
        connection->Download(itemNamed(u"big.bin"_qs), tw::FolderItem(local.path()), QString(), QString(), QString());
        // The first progress event shows that data is flowing, so the abort hits a running
        // transfer and not one that is still being set up.
        QVERIFY2(waitForEvent(FTP_Event::DataTransferProgress, 1), qPrintable(log()));
        QVERIFY(env->fixture.savePicture(u"engine-events-downloading-"_qs + shot));
        connection->AbortProcess();
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessCancelled, 1), qPrintable(log()));
        QCOMPARE(w().Status_CurrentProcess, -1);
        QCOMPARE(w().ST_Status()->Text(), u"The download has been cancelled."_qs);
        connection->ChangeDirectory(w().CurrentPath);
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, listings + 1), qPrintable(log()));
        QVERIFY(rowNamed(u"a.txt"_qs) >= 0);

        // The server goes: no question; a plain connection shows itself unplugged.
        server.reset();
        // The message is fixed text because log() reads from the server object, which is gone
        // after the reset; calling it from here on would go through a null pointer.
        QVERIFY2(waitForEvent(FTP_Event::ServiceDisconnected, 1), "no disconnection seen");
        // Lets the window work off what the disconnection set going before its state is read.
        tw::test::settle();
        QVERIFY(script.Consumed());
        if (protocol == FTP_Protocol::Plain) {
            QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Unplugged());
            QCOMPARE(w().Status_CurrentProcess, -1);
            QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        }
    }

    // The server ends an idle session (vsftpd over FTPES sends its "421"
    // outside TLS, which reads as a TLS error): the window keeps its folder,
    // says nothing of a server that cannot be found, and the next browse and
    // the next transfer log in again by themselves.
    void anIdleSessionEndedByTheServerLogsInAgain_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("pyftpdlib plain") << twtest::ServerKind::Pyftpdlib << FTP_Protocol::Plain;
        QTest::newRow("pyftpdlib FTPES") << twtest::ServerKind::Pyftpdlib << FTP_Protocol::Ftpes;
        QTest::newRow("vsftpd plain") << twtest::ServerKind::Vsftpd << FTP_Protocol::Plain;
        QTest::newRow("vsftpd FTPES") << twtest::ServerKind::Vsftpd << FTP_Protocol::Ftpes;
    }
    void anIdleSessionEndedByTheServerLogsInAgain()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(FTP_Protocol, protocol);
        // The low idle limit makes the server end the session well within the waiting time,
        // without the test having to do anything for it.
        server = std::make_unique<twtest::RealServer>(
            kind, twtest::RealServerOptions{.tls = protocol != FTP_Protocol::Plain, .idleTimeout = 2});
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(twtest::WriteFile(disk(u"a.txt"_qs), "hello\n"));
        QVERIFY(twtest::WriteFile(disk(u"docs/inside.bin"_qs), "inside"));
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                          FTP_StoredProtocol(protocol));
        tw::test::ScriptedModal script;
        connection = w().FTP_OpenConnection(record, -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(log()));
        // The event and the filled row are waited for separately, since the test goes on to use
        // the row itself.
        QVERIFY(waitForRow(u"docs"_qs));
        const QString home = w().CurrentPath;

        // Idle past the server's limit: the end is seen, and told as nothing worse.
        QVERIFY2(waitForEvent(FTP_Event::ServiceDisconnected, 1), qPrintable(log()));
        tw::test::settle();
        // No answer was queued in this test, so this fails only through a dialog nobody expected;
        // the message then lists what came up.
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(spy().count(FTP_Event::SocketError), 0);
        QCOMPARE(w().PagePanel1()->Value(), 2);
        QCOMPARE(w().CurrentPath, home);
        QVERIFY(rowNamed(u"a.txt"_qs) >= 0);
        QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Unplugged());
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QVERIFY(!w().ToolbarMain()->OpenButton->Enabled());

        // A browse logs in again and lists the folder asked for.
        const int row = rowNamed(u"docs"_qs);
        w().LB_Files()->setFocus();
        // The click goes to the viewport because visualRect() gives viewport coordinates; the
        // centre of the first cell selects the row whatever its height.
        QTest::mouseDClick(w().LB_Files()->viewport(), Qt::LeftButton, {},
                           w().LB_Files()->visualRect(w().LB_Files()->model()->index(row, 0)).center());
        // Waits for the state instead of an event count: the window must be idle and already in
        // the new folder, as either one alone could hold before the listing is done.
        QVERIFY2(twtest::WaitUntil([&] { return w().Status_Idle && w().CurrentPath.endsWith(u"/docs"); }, waitMs()),
                 qPrintable(w().CurrentPath + u'\n' + log()));
        QVERIFY(rowNamed(u"inside.bin"_qs) >= 0);
        QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Plugged());

        // Idle again; then a download logs in again too.
        QVERIFY2(waitForEvent(FTP_Event::ServiceDisconnected, 2), qPrintable(log()));
        // A new, empty folder, so no question about an existing file can come up; the script has
        // no answer for one.
        const QTemporaryDir into;
        w().Status_ProcessType = 0;
        connection->Download(*w().LB_Files()->CellTag(rowNamed(u"inside.bin"_qs), 0).value<FTP_DirectoryItemPtr>(),
                             tw::FolderItem(into.path()), QString(), QString(), QString());
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1), qPrintable(log()));
        QCOMPARE(twtest::ReadFile(QDir(into.path()).filePath(u"inside.bin"_qs)), QByteArray("inside"));
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        // Still 0 over the whole test, which covers both ended sessions and both new logins.
        QCOMPARE(spy().count(FTP_Event::SocketError), 0);
    }

    // A recursive change of permissions that vsftpd refuses for each of its
    // 201 items: one alert, within the screen with its OK button on it, that
    // names the first ones and counts the rest; the log of the connection
    // names every one after the commands it sent.
    void aLongListOfRefusalsFitsTheScreen()
    {
        constexpr int kFiles = 200;
        server = std::make_unique<twtest::RealServer>(twtest::ServerKind::Vsftpd, twtest::RealServerOptions{.tls = true});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // The number is padded to three digits, so i = 7 gives f007.txt. With the folder itself
        // the change covers 200 + 1 = 201 items.
        for (int i = 0; i < kFiles; ++i)
            QVERIFY(twtest::WriteFile(disk(u"many/f%1.txt"_qs.arg(i, 3, 10, QChar(u'0'))), "x"));
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(twtest::MakeAccount(account.host, account.port, account.user,
                                                                account.password, FTP_StoredProtocol(FTP_Protocol::Ftpes)),
                                            -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1) && waitForRow(u"many"_qs), qPrintable(log()));

        tw::test::ScriptedModal script;
        tw::MessageDialogRequest alert;
        AlertBoxLook look;
        // Runs when the alert is raised: it keeps the request for the text checks, shows the box
        // to measure it and save its picture, and returns 1 as the answer.
        script.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            alert = r;
            look = AlertBox_ShowAndMeasure(r, MainWindowFixture::picturePath(u"batch-refusals-vsftpd"_qs));
            return 1;
        });
        const FTP_DirectoryItem many = itemNamed(u"many"_qs);
        w().File_SetPermissions(many.Name, true, u"750"_qs, true, many.Location);
        QVERIFY2(waitForEvent(FTP_Event::BatchProcessComplete, 1), qPrintable(log()));
        // The batch event alone does not show that the alert has been answered, so the test also
        // waits for an idle window and a consumed script before it reads alert and look.
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle && script.Consumed(); }, waitMs()));
        QCOMPARE(script.MessageDialogs().size(), 1);
        QCOMPARE(alert.message, u"The server '127.0.0.1' did not make every change."_qs);
        const QStringList lines = alert.explanation.split(u'\n');
        // One line for each item shown plus the closing line. This check also guards the loop
        // below, as first() needs at least that many lines.
        QCOMPARE(lines.size(), kEngineAlertShownItems + 1);
        for (const QString& line : lines.first(kEngineAlertShownItems))
            QVERIFY2(line.contains(u": SITE CHMOD 750 "_qs) && line.contains(u" was refused: "_qs), qPrintable(line));
        // Were kEngineAlertShownItems 10, the alert would have 11 lines and the last would count
        // 201 - 10 = 191 more.
        QCOMPARE(lines.last(), u"...and %1 more, all of them listed in the connection log."_qs.arg(kFiles + 1 - kEngineAlertShownItems));
        QVERIFY2(look.fitsTheScreen(), qPrintable(u"box %1x%2 at %3,%4, OK at %5,%6, screen %7x%8"_qs
                                                      .arg(look.frame.width()).arg(look.frame.height())
                                                      .arg(look.frame.x()).arg(look.frame.y())
                                                      .arg(look.actionButton.x()).arg(look.actionButton.y())
                                                      .arg(look.screen.width()).arg(look.screen.height())));

        QVERIFY2(w().ConnectionLogFile, "nothing was logged");
        QFile file(w().ConnectionLogFile.NativePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(file.readAll());
        // The leading "> " picks out the commands sent; the refusal lines carry ": SITE CHMOD 750
        // " instead and must not be counted with them.
        QCOMPARE(logged.count(u"> SITE CHMOD 750 "_qs), kFiles + 1);
        QCOMPARE(logged.count(u" was refused: "_qs), kFiles + 1);
        // Also fails when the message is absent: indexOf() then gives -1, which is below the
        // position of the last command.
        QVERIFY(logged.indexOf(alert.message) > logged.lastIndexOf(u"> SITE CHMOD 750 "_qs));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a source file and
// not in a header.
TW_TEST_MAIN(TstEngineEventsServers)
#include "tst_engine_events_servers.moc"
