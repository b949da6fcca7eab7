/*
 * Runs the remote browser's file commands against a live FTP server and compares the results with
 * the bytes on the server's own disk. For each server kind one long session seeds the server's
 * folder, connects, then downloads, uploads, renames, duplicates, moves, deletes, copies a web
 * address and opens a file inline. The steps build on one another: the uploaded up.bin becomes
 * b.txt and then moves into docs, so their order matters. Between steps the test waits for an
 * engine event, a list row or a disk entry, because the work finishes after the command has
 * returned.
 */
#include "mainwindow/shell/server_window_run.h"

#include "app/file_types.h"
#include "app/preferences_format.h"
#include "dialogs/dlg_move.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Thirty seconds, handed to the base run as its limit for waits.
constexpr int kRemoteServersWaitMs = 30000;
const QByteArray kRemoteServersBytes = "first line\r\nsecond \xE9 line\r\n\x00\x01\x02 binary end";

} // namespace

class TstRemoteBrowserServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstRemoteBrowserServers() : TstServerWindowRun(kRemoteServersWaitMs) {}

private:

    // Looks the row up by name at each call, since row numbers shift as the steps add, rename and
    // remove entries.
    void selectOnly(const QString& name) const { w().LB_Files()->SetListIndex(rowNamed(name)); }

private slots:
    void initTestCase()
    {
        FileTypeSet_Init();
        // The authority has to be trusted in this process before the TLS row connects. A failure
        // here makes Qt Test skip the test functions.
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
    }
    void init()
    {
        // Runs before each data row, so two server kinds do not share a window.
        env = std::make_unique<TstEngineEventsWindow>();
        env->fixture.bar.app().Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        env->fixture.bar.app().Prefs_ImageFile_Ext = kImageFileExtensions.toString();
    }
    void cleanup()
    {
        // Undoes the test's switch to binary, also after a failed check, since Qt Test still calls
        // cleanup then. The menus are reached through the window, so endRun comes last.
        w().TransferModeAutomaticMenu()->SetChecked(true);
        w().TransferModeBinaryMenu()->SetChecked(false);
        endRun();
    }

    void theBrowserWorksOnARealServer_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<bool>("tls");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib << false;
        QTest::newRow("vsftpd") << twtest::ServerKind::Vsftpd << false;
        // The same server kind as the row above with TLS on, so a failure in this row alone points
        // to the encrypted path.
        QTest::newRow("vsftpd FTPES") << twtest::ServerKind::Vsftpd << true;
    }
    void theBrowserWorksOnARealServer()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(bool, tls);
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{.tls = tls});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // Written straight into the server's root, past the FTP protocol, so the rows seen later
        // must have come through a listing.
        QVERIFY(twtest::WriteFile(disk(u"a.txt"_qs), kRemoteServersBytes));
        QVERIFY(QDir(server->root()).mkpath(u"docs"_qs));
        QVERIFY(QDir(server->root()).mkpath(u"tree/sub"_qs));
        QVERIFY(twtest::WriteFile(disk(u"tree/sub/x.txt"_qs), "x\n"));
        QTemporaryDir local;
        QVERIFY(local.isValid());
        const QString upload = local.filePath(u"up.bin"_qs);
        QVERIFY(twtest::WriteFile(upload, kRemoteServersBytes + "uploaded"));
        // With the mode fixed to binary, a .txt file must arrive byte for byte; a text transfer
        // could change its line ends.
        w().TransferModeAutomaticMenu()->SetChecked(false);
        w().TransferModeBinaryMenu()->SetChecked(true);
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        FTP_ServerPtr record = twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                                   qint64(tls ? FTP_Protocol::Ftpes : FTP_Protocol::Plain));
        record->BaseURL = u"https://www.example.test/"_qs;
        connection = w().FTP_OpenConnection(record, -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(server->log()));
        QVERIFY(waitForRow(u"a.txt"_qs));
        w().Interface_SelectPanel(2);
        tw::test::ScriptedModal modal;

        // Download: the bytes as the server holds them.
        selectOnly(u"a.txt"_qs);
        // A destination is given, so no folder chooser has to be scripted.
        w().File_Download(tw::FolderItem(local.path()), false, false);
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1), qPrintable(server->log()));
        QCOMPARE(twtest::ReadFile(local.filePath(u"a.txt"_qs)), kRemoteServersBytes);

        // Upload of a file chosen in the open-file dialog.
        modal.OnFileDialog([&](const tw::FileDialogRequest&) { return std::optional(tw::FolderItem(upload)); });
        w().File_SelectAndUpload();
        QVERIFY2(waitForRow(u"up.bin"_qs), qPrintable(server->log()));
        QCOMPARE(twtest::ReadFile(disk(u"up.bin"_qs)), kRemoteServersBytes + "uploaded");

        // Rename in place.
        const int row = rowNamed(u"up.bin"_qs);
        // Plays a cell edit through its handlers: focus received opens it, the cell gets the new
        // text, and focus lost sends the rename.
        w().LB_Files_CellFocusReceived(w().LB_Files().get(), row, 0);
        w().LB_Files()->SetCell(row, 0, u"b.txt"_qs);
        w().LB_Files_CellFocusLost(w().LB_Files().get(), row, 0);
        QVERIFY2(waitForDisk(u"b.txt"_qs), qPrintable(server->log()));
        QVERIFY(!QFileInfo::exists(disk(u"up.bin"_qs)));
        QVERIFY(waitForRow(u"b.txt"_qs));

        // Duplicate.
        selectOnly(u"a.txt"_qs);
        w().File_Duplicate();
        QVERIFY2(waitForDisk(u"a Copy.txt"_qs), qPrintable(server->log()));
        QVERIFY(waitForRow(u"a Copy.txt"_qs));
        QCOMPARE(twtest::ReadFile(disk(u"a Copy.txt"_qs)), kRemoteServersBytes);

        // Move into a folder through the destination prompt: first cancelled,
        // then into a folder named relative to the current one (vsftpd's home
        // is not "/").
        selectOnly(u"b.txt"_qs);
        modal.OnDialog<Dlg_Move>([](Dlg_Move& dialog) { dialog.PB_Cancel_Pressed(dialog.PB_Cancel().get()); });
        w().File_Move(QString());
        QVERIFY(QFileInfo::exists(disk(u"b.txt"_qs)));
        modal.OnDialog<Dlg_Move>([](Dlg_Move& dialog) {
            dialog.CB_Destination()->SetText(u"docs"_qs);
            dialog.PB_Ok_Pressed(dialog.PB_Ok().get());
        });
        w().File_Move(QString());
        QVERIFY2(waitForDisk(u"docs/b.txt"_qs), qPrintable(server->log()));
        // False waits for the row to be gone.
        QVERIFY(waitForRow(u"b.txt"_qs, false));
        QCOMPARE(twtest::ReadFile(disk(u"docs/b.txt"_qs)), kRemoteServersBytes + "uploaded");

        // A folder tree deleted after the question.
        selectOnly(u"tree"_qs);
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        w().File_Delete(true);
        // The tree holds a subfolder with a file, and FTP servers commonly refuse to remove a
        // folder that is not empty, so its contents have to go first.
        QVERIFY2(waitForDisk(u"tree"_qs, false), qPrintable(server->log()));
        QVERIFY(waitForRow(u"tree"_qs, false));

        // The web address of a row.
        selectOnly(u"a Copy.txt"_qs);
        w().File_CopyURL();
        // The path below the login folder is joined to BaseURL with the blank written as %20; the
        // login folder itself does not appear.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://www.example.test/a%20Copy.txt"_qs);

        // Shift + double-click: the file in the inline pane.
        selectOnly(u"a.txt"_qs);
        w().File_Edit(true);
        // The pane is switched by the command itself, before the file has arrived.
        QCOMPARE(w().PP_ViewEdit()->Value(), 1);
        // The second such event of the session; the download step gave the first.
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 2), qPrintable(server->log()));
        QCOMPARE(w().ItemFile.Name(), u"a.txt"_qs);
        // Fails if a scripted answer is left over, which would mean a command skipped its dialog.
        QVERIFY(modal.Consumed());
    }
};

TW_TEST_MAIN(TstRemoteBrowserServers)
#include "tst_remote_browser_servers.moc"
