/*
 * Runs the remote file list's menu commands against a pyftpdlib server started by the test, and
 * checks each result where it lands: on the server's disk, in the rows of the list or in the saved
 * account. One long slot does it all on one connection, so a later step finds the files and the
 * selection that earlier steps left. A menu, dialog or message box is answered by a script that
 * has to be set before the press that opens it. The window, server and connection come from the
 * base class and are taken down in a fixed order after the slot.
 */
#include "context_menus_fixture.h"
#include "mainwindow/shell/server_window_run.h"

#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kTstCmServersWaitMs = 30000;

} // namespace

class TstContextMenusServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstContextMenusServers() : TstServerWindowRun(kTstCmServersWaitMs) {}

private:
    std::unique_ptr<tw::test::ScriptedModal> modal;
    FTP_ServerPtr record;

    tw::ListBox& files() const { return *w().LB_Files(); }
    // Polls the window's idle flag until it is set or the time limit runs out; false means the
    // limit was reached.
    bool waitUntilIdle() const
    {
        return twtest::WaitUntil([&] { return w().Status_Idle; }, kTstCmServersWaitMs);
    }
    // Chooses an item of the remote list's menu, opened from the path bar's action button.
    void choose(const QString& text)
    {
        // The answer is set before the press, as the press is what opens the menu. The text is
        // captured by value because the lambda runs after this statement is over.
        modal->OnPopUp([text](QMenu& menu) { return ContextMenusFixture::item(menu, text); });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
    }
    // New Folder or New File, answering the name prompt with typed.
    void create(bool folder, const QString& typed)
    {
        // Two answers are needed here, one for the menu and one for the dialog its item opens, and
        // both must be in place before the bar is pressed.
        modal->OnPopUp([folder](QMenu& menu) {
            return ContextMenusFixture::item(menu, folder ? u"New Folder"_qs : u"New File"_qs);
        });
        // Both dialogs are handled as their common NameFieldPrompt, so one answer serves folder
        // and file alike.
        auto answer = [typed](NameFieldPrompt& d) {
            QTest::keyClicks(d.AnswerField().get(), typed);
            d.PB_Ok()->Push();
        };
        if (folder)
            modal->OnDialog<Dlg_NewDirectory>(answer);
        else
            modal->OnDialog<Dlg_NewFile>(answer);
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
    }

private slots:
    void init()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        modal = std::make_unique<tw::test::ScriptedModal>();
    }
    void cleanup()
    {
        // Read while the modal still exists, but checked only at the end: a failed QVERIFY2
        // returns at once and would skip the rest of the teardown.
        const QString left = ContextMenusFixture::leftOver(*modal);
        // There is no connection yet when the slot failed before opening one.
        if (connection)
            connection->CloseConnection(true);
        connection.reset();
        modal.reset();
        env.reset();
        server.reset();
        tw::test::settle();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    void theRemoteMenusWorkOnARealServer()
    {
        server = std::make_unique<twtest::RealServer>(twtest::ServerKind::Pyftpdlib, twtest::RealServerOptions{});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // The files are put in place before the connection opens, so the first listing already
        // covers them.
        QVERIFY(twtest::WriteFile(disk(u"a.txt"_qs), "to delete"));
        QVERIFY(twtest::WriteFile(disk(u".dot"_qs), "hidden"));
        QVERIFY(QDir(server->root()).mkpath(u"docs"_qs));
        QVERIFY(QDir(server->root()).mkpath(u"tree/sub"_qs));
        // The only file of the tree lies two levels down, so a size that counts just the folder's
        // direct children would miss its 3000 bytes.
        QVERIFY(twtest::WriteFile(disk(u"tree/sub/x.bin"_qs), QByteArray(3000, 'x')));
        QVERIFY(env->fixture.show());

        const twtest::FtpAccount account = server->account();
        record = twtest::MakeAccount(account.host, account.port, account.user, account.password, 0);
        record->Name = u"Local pyftpdlib"_qs;
        record->LastModified = FTP_Date::create(QDateTime::currentDateTime());
        // The identifier is the key by which the saved fields and paths of this account are looked
        // up below.
        record->UniqueID = record->CreateUniqueID();
        w().Server_AddToList(record);
        w().LB_Servers()->SetListIndex(w().LB_Servers()->RowCount() - 1);
        env->factory.spy = true;
        connection = w().FTP_OpenConnection(record, -1);
        connection->Connect();
        // Opened past FTP_Connect, the window is never busy meanwhile: the
        // listing is over only when the engine says so.
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(server->log()));
        QVERIFY2(waitForRow(u"a.txt"_qs), qPrintable(server->log()));
        w().Interface_SelectPanel(2);
        // The dot file is on the disk but has no row, which is the starting point for the Show
        // Invisible Files step.
        QCOMPARE(ContextMenusFixture::rowOf(files(), u".dot"_qs), -1);

        // New Folder: a "/" in the name becomes a blank.
        create(true, u"a/b"_qs);
        QVERIFY2(waitForDisk(u"a b"_qs), qPrintable(server->log()));
        QVERIFY(QFileInfo(disk(u"a b"_qs)).isDir());
        QVERIFY(waitForRow(u"a b"_qs));

        // New File: an empty file uploaded into the folder shown.
        create(false, u"new.txt"_qs);
        QVERIFY2(waitForDisk(u"new.txt"_qs), qPrintable(server->log()));
        QVERIFY(waitForRow(u"new.txt"_qs));
        QCOMPARE(QFileInfo(disk(u"new.txt"_qs)).size(), 0);

        // Calculate Size of a folder tree.
        ContextMenusFixture::selectNamed(files(), {u"tree"_qs});
        choose(u"Calculate Size"_qs);
        QVERIFY2(waitUntilIdle(), qPrintable(server->log()));
        // Column 2 holds the size. The 3000 bytes of x.bin, the tree's only file, appear as 3 KB.
        QCOMPARE(files().Cell(ContextMenusFixture::rowOf(files(), u"tree"_qs), 2), u"3 KB"_qs);

        // Show Invisible Files: the dot file is listed, the flag saved and the bar's mark set.
        ContextMenusFixture::selectNamed(files(), {});
        choose(u"Show Invisible Files"_qs);
        QVERIFY2(waitForRow(u".dot"_qs), qPrintable(server->log()));
        QVERIFY(w().ServerShowInvisibleFiles()->Checked());
        QVERIFY(record->HiddenFilesVisible);
        // Field 11 of the saved account carries the flag: "1" after the first choice, "0" after
        // the second, so both directions are seen to be saved.
        QCOMPARE(ContextMenusFixture::accountFields(record->UniqueID).value(11), u"1"_qs);
        choose(u"Show Invisible Files"_qs);
        QVERIFY2(waitForRow(u".dot"_qs, false), qPrintable(server->log()));
        QVERIFY(!w().ServerShowInvisibleFiles()->Checked());
        QCOMPARE(ContextMenusFixture::accountFields(record->UniqueID).value(11), u"0"_qs);

        // Delete after the question.
        ContextMenusFixture::selectNamed(files(), {u"a.txt"_qs});
        modal->OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Delete"_qs); });
        modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        // With false the helpers wait for the absence of the name, first on the server's disk and
        // then in the list.
        QVERIFY2(waitForDisk(u"a.txt"_qs, false), qPrintable(server->log()));
        QVERIFY(waitForRow(u"a.txt"_qs, false));

        // Add to Favorites, then the favourite leads there, busy meanwhile.
        ContextMenusFixture::selectNamed(files(), {u"docs"_qs});
        choose(u"Add to Favorites"_qs);
        QCOMPARE(record->Paths.size(), 1);
        QVERIFY(record->Paths.first().endsWith(u"docs"));
        QCOMPARE(ContextMenusFixture::accountPaths(record->UniqueID), record->Paths);
        // The favourite's menu item shows the saved path itself, so the path serves as the text to
        // pick.
        const QString favorite = record->Paths.first();
        modal->OnPopUp([favorite](QMenu& menu) { return ContextMenusFixture::item(menu, favorite); });
        ContextMenusFixture::pressBar(*w().NavBar(), u"heading"_qs);
        // Checked straight after the press, without a wait, to catch the busy state before the new
        // listing ends it.
        QVERIFY(!w().Status_Idle);
        QVERIFY2(twtest::WaitUntil([&] { return w().Status_Idle && w().CurrentPath.endsWith(u"/docs"); },
                                   kTstCmServersWaitMs),
                 qPrintable(server->log()));
        // The docs folder was created empty, so no rows means that its own listing replaced the
        // one of the root.
        QCOMPARE(files().RowCount(), 0);
    }
};

TW_TEST_MAIN(TstContextMenusServers)
#include "tst_context_menus_servers.moc"
