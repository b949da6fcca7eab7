/*
 * Runs the main window's menu commands against real FTP servers, with and without TLS, and
 * compares the remote list with the files on the server's disk. A test starts its server,
 * connects, queues answers for coming dialogs and chooses commands by name. Network work goes on
 * after a command returns, so a step ends by waiting for a row, an event, a file or the idle state
 * before the next one builds on it. The base class supplies the window, the server, the event spy
 * and several of the waits; the local helpers add selection, menu choice and connecting.
 */
#include "mainwindow/shell/server_window_run.h"

#include "dialogs/name_prompt.h"
#include "engine/server_modes.h"
#include "framework/core/clock.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/push_button.h"
#include "framework/gui/toolbar.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// An upper bound: a wait ends as soon as its condition holds, so a generous value costs time only
// when a test fails.
constexpr int kMenuServersWaitMs = 30000;
const QByteArray kMenuServersBytes = "first line\r\nsecond line\r\n\x00\x01 binary end";

} // namespace

// QObject has to stay the first base, as moc requires. The window helpers are inherited privately
// and serve the test methods only.
class TstMenuServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstMenuServers() : TstServerWindowRun(kMenuServersWaitMs) {}

private:
    std::unique_ptr<tw::test::ScriptedModal> modal;

    // Separate from the completion events: an event can be recorded while the window still counts
    // as busy, so callers wait for both where the next command needs an idle window.
    bool waitIdle() const
    {
        return twtest::WaitUntil([&] { return w().Status_Idle; }, kMenuServersWaitMs);
    }
    void selectRows(const QStringList& names) const
    {
        // Clearing first makes the selection exactly the given names. Rows are looked up by name
        // at the time of the call because a new listing can move them. rowNamed() gives -1 for a
        // missing name, so the rows must have been waited for.
        w().LB_Files()->DeselectAllRows();
        for (const QString& name : names)
            w().LB_Files()->SetSelected(rowNamed(name), true);
    }
    // Chooses an item as the bar does, after its rules ran.
    static bool choose(QStringView name)
    {
        // The enabled state is worked out anew, since it depends on focus, selection and
        // connection, which the tests have just changed. A disabled item is not chosen and gives
        // false, so the tests also check that the command was available.
        tw::Router().Refresh();
        tw::MenuItem* item = Menu_SharedInstance().Find(name);
        return item->Enabled() && tw::Router().Choose(*item);
    }
    void answerName(const QString& typed) const
    {
        modal->OnDialog<NameFieldPrompt>([typed](NameFieldPrompt& prompt) {
            // A null string means Cancel. A string of blanks is not null: it is typed and
            // confirmed, which lets a test tell a refused name from a cancelled prompt.
            if (typed.isNull()) {
                prompt.PB_Cancel()->Push();
                return;
            }
            QTest::keyClicks(prompt.ED_Name().get(), typed);
            prompt.PB_Ok()->Push();
        });
    }
    // The server's row in the list, selected and focused, and connected from the Server menu.
    bool connectFromTheServerMenu(bool tls)
    {
        // The account comes from the server member, so that server must be started before this is
        // called. Failures are returned as false, which lets the caller print the server's log
        // with them.
        const twtest::FtpAccount account = server->account();
        auto record = FTP_ServerPtr::create(u"Menu test"_qs, account.host, account.port, QString(), QString(), true,
                                            account.user, account.password,
                                            qint64(tls ? FTP_Protocol::Ftpes : FTP_Protocol::Plain), QString(),
                                            FTP_Date::create(tw::Clock_Now()), false, QString());
        w().Server_AddToList(record);
        // The new record is expected in the last row. Selection and focus come before the menu is
        // refreshed, because the item's text and state are checked for this row.
        w().LB_Servers()->SetListIndex(w().LB_Servers()->RowCount() - 1);
        w().LB_Servers()->setFocus();
        if (!QTest::qWaitFor([this] { return w().LB_Servers()->hasFocus(); }))
            return false;
        tw::Router().Refresh();
        // The same item also disconnects, so its text confirms that it is about to connect.
        if (Menu_SharedInstance().Find(u"ServerConnectMenu")->Text() != u"Connect")
            return false;
        // Switched on before the connection is made; the wait below counts recorded events.
        env->factory.spy = true;
        if (!choose(u"ServerConnectMenu"))
            return false;
        if (!waitForEvent(FTP_Event::DirectoryListComplete, 1) || !waitIdle())
            return false;
        // Item and directory commands go to the focused list, so the remote list gets the focus
        // for what follows.
        w().LB_Files()->setFocus();
        return QTest::qWaitFor([this] { return w().LB_Files()->hasFocus(); });
    }

private slots:
    // Done once, ahead of the tests, so that the trust is in place before the first TLS
    // connection.
    void initTestCase() { QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made"); }
    void init()
    {
        // No server is made here, as the tests differ in its kind and options.
        env = std::make_unique<TstEngineEventsWindow>();
        modal = std::make_unique<tw::test::ScriptedModal>();
    }
    void cleanup()
    {
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        modal.reset();
        // The window goes before the server, so the client side is taken down while its server
        // still exists. A test that left the server member empty is fine, as resetting an empty
        // pointer does nothing.
        env.reset();
        server.reset();
        tw::test::settle();
    }

    void aFolderMadeAndListedOverFtpes()
    {
        server = std::make_unique<twtest::RealServer>(twtest::ServerKind::Vsftpd, twtest::RealServerOptions{.tls = true});
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(env->fixture.show());
        QVERIFY2(connectFromTheServerMenu(true), qPrintable(server->log()));
        QVERIFY(w().FTP_CurrentConnection()->IsConnected());

        answerName(u"made"_qs);
        QVERIFY(choose(u"DirectoryNewMenu"));
        QVERIFY2(waitForRow(u"made"_qs), qPrintable(server->log()));
        // The row shows what the client believes; the disk shows what the server did.
        QVERIFY(QFileInfo(disk(u"made"_qs)).isDir());

        // Written straight to the server's folder, past the client, so the row can come only from
        // a new listing.
        QVERIFY(twtest::WriteFile(disk(u"later.txt"_qs), "later"));
        QVERIFY(choose(u"DirectoryRefreshMenu"));
        QVERIFY2(waitForRow(u"later.txt"_qs), qPrintable(server->log()));

        // While connected, this item closes the connection. The open button becoming available
        // marks the end of that, and the list must then be empty.
        QVERIFY(choose(u"ServerConnectMenu"));
        QTRY_VERIFY(w().ToolbarMain()->OpenButton->Enabled());
        QCOMPARE(w().LB_Files()->RowCount(), 0);
    }

    void aLongDownloadStopsOnlyOnOk()
    {
        twtest::PyftpdlibServer slow({.bandwidthLimit = 65536});
        QVERIFY2(slow.start(), qPrintable(slow.errorString()));
        // 4194304 bytes are 64 times the bandwidth limit of 65536, which keeps the download
        // running while both questions are asked and answered.
        constexpr qint64 kSize = 4 * 1024 * 1024;
        QFile big(QDir(slow.rootPath()).filePath(u"big.bin"_qs));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kSize));
        big.close();
        QVERIFY(env->fixture.show());
        const twtest::FtpAccount account = slow.account();
        auto record = FTP_ServerPtr::create(u"Slow"_qs, account.host, account.port, QString(), QString(), true,
                                            account.user, account.password, qint64(FTP_Protocol::Plain), QString(),
                                            FTP_Date::create(tw::Clock_Now()), false, QString());
        env->factory.spy = true;
        // Connected directly, because connectFromTheServerMenu() reads its account from the server
        // member, which this test does not set.
        w().FTP_OpenConnection(record, -1)->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(slow.log()));
        QVERIFY(waitIdle());
        w().Interface_SelectPanel(2);
        w().LB_Files()->setFocus();
        QTRY_VERIFY(w().LB_Files()->hasFocus());
        selectRows({u"big.bin"_qs});
        QTemporaryDir local;
        const QString saved = local.filePath(u"big.bin"_qs);
        modal->OnFileDialog([&](const tw::FileDialogRequest&) { return std::optional(tw::FolderItem(saved)); });
        QVERIFY(choose(u"TransferDownloadMenu"));
        // Bytes on disk prove that the transfer is under way; aborting earlier could meet a
        // download that has not begun.
        QVERIFY2(twtest::WaitUntil([&] { return QFileInfo(saved).size() > 0; }, kMenuServersWaitMs),
                 qPrintable(slow.log()));

        modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerCancel; });
        QVERIFY(choose(u"TransferAbortMenu"));
        // Growth beyond this size shows that data still arrives after Cancel. An unchanged size
        // alone could not tell a slow transfer from a stopped one.
        const qint64 sizeAtCancel = QFileInfo(saved).size();
        QVERIFY(twtest::WaitUntil([&] { return QFileInfo(saved).size() > sizeAtCancel; }, kMenuServersWaitMs));
        QVERIFY(!w().Status_Idle);

        modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        QVERIFY(choose(u"TransferAbortMenu"));
        QVERIFY2(waitIdle(), qPrintable(slow.log()));
        // Idle is reached by finishing as well as by stopping. No completion event and a file
        // shorter than kSize together show that it was stopped.
        QCOMPARE(spy().count(FTP_Event::FileDownloadComplete), 0);
        QVERIFY(QFileInfo(saved).size() < kSize);
        // The slow server is local to this test and goes away on return, before cleanup() releases
        // the window, so the connection is closed here.
        w().FTP_CurrentConnection()->CloseConnection(true);
    }

    void theMenusWorkOnARealServer()
    {
        server = std::make_unique<twtest::RealServer>(twtest::ServerKind::Pyftpdlib, twtest::RealServerOptions{.tls = false});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // The files are in place before connecting, so the first listing already has them. The
        // docs tree holds 1000 + 536 = 1536 bytes at two depths, for the size check further down.
        QVERIFY(twtest::WriteFile(disk(u"a.txt"_qs), kMenuServersBytes));
        QVERIFY(twtest::WriteFile(disk(u".hidden"_qs), "dot"));
        QVERIFY(QDir(server->root()).mkpath(u"docs/sub"_qs));
        QVERIFY(twtest::WriteFile(disk(u"docs/one.bin"_qs), QByteArray(1000, 'x')));
        QVERIFY(twtest::WriteFile(disk(u"docs/sub/two.bin"_qs), QByteArray(536, 'y')));
        QTemporaryDir local;
        QVERIFY(local.isValid());
        QVERIFY(env->fixture.show());
        QVERIFY2(connectFromTheServerMenu(false), qPrintable(server->log()));
        QVERIFY(waitForRow(u"a.txt"_qs));
        // The starting point for the later switch: the hidden file exists on the server but has no
        // row yet.
        QCOMPARE(rowNamed(u".hidden"_qs), -1);

        // New folder and new file: the name trimmed; Cancel and blanks send nothing.
        answerName(u"  x  "_qs);
        QVERIFY(choose(u"DirectoryNewMenu"));
        QVERIFY2(waitForRow(u"x"_qs), qPrintable(server->log()));
        QVERIFY(QFileInfo(disk(u"x"_qs)).isDir());
        // Counted after x was made, so that the cancelled prompt must leave the number as it is.
        const int made = spy().count(FTP_Event::DirectoryCreationInitiated);
        answerName(QString());
        QVERIFY(choose(u"DirectoryNewMenu"));
        answerName(u"   "_qs);
        QVERIFY(choose(u"ItemNewMenu"));
        QCOMPARE(spy().count(FTP_Event::DirectoryCreationInitiated), made);
        answerName(u" new.txt "_qs);
        QVERIFY(choose(u"ItemNewMenu"));
        // The file is awaited on the server's disk first and in the list second, since the listing
        // follows the creation.
        QVERIFY2(waitForDisk(u"new.txt"_qs), qPrintable(server->log()));
        QVERIFY(waitForRow(u"new.txt"_qs));

        // The size of a folder tree against the bytes on disk.
        selectRows({u"docs"_qs});
        QVERIFY(choose(u"DirectoryCalculateSizeMenu"));
        QVERIFY2(waitForEvent(FTP_Event::FolderSizeComplete, 1), qPrintable(server->log()));
        QVERIFY(waitIdle());
        // 1536 bytes are 1.5 KB and show rounded to a whole number, as in the local list. Counting
        // docs without its subfolder would leave out 536 bytes.
        QCOMPARE(w().LB_Files()->Cell(rowNamed(u"docs"_qs), 2), u"2 KB"_qs);

        // Invisible files shown, and the server's setting written to the accounts file.
        const QString accounts = App().Folder_Prefs.NativePath() + u"/Accounts.ini"_qs;
        // Read before the command, as the comparison needs the old content. The file must exist by
        // now, or opening it fails. The test asks only that the bytes differ, not where.
        QFile before(accounts);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray beforeBytes = before.readAll();
        before.close();
        QVERIFY(choose(u"ServerShowInvisibleFiles"));
        QVERIFY2(waitForRow(u".hidden"_qs), qPrintable(server->log()));
        QFile after(accounts);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() != beforeBytes);
        QVERIFY(w().Status_ShowInvisibleFiles);

        // Into a folder, back, forward and home.
        const QString home = w().CurrentPath;
        w().FTP_ChangeDirectory(home + u"/docs"_qs, true);
        // one.bin is only in docs and a.txt only in the start folder, so either row tells which
        // listing has arrived. Without these waits the next command could run on the old folder.
        QVERIFY(waitForRow(u"one.bin"_qs));
        QVERIFY(choose(u"DirectoryBackMenu"));
        QVERIFY(waitForRow(u"a.txt"_qs));
        QCOMPARE(w().CurrentPath, home);
        QVERIFY(choose(u"DirectoryForwardMenu"));
        QVERIFY(waitForRow(u"one.bin"_qs));
        QVERIFY(choose(u"DirectoryHomeDirectoryMenu"));
        QVERIFY(waitForRow(u"a.txt"_qs));
        QCOMPARE(w().CurrentPath, home);

        // Download of one row to the name the save dialog gives, then of two into a folder.
        selectRows({u"a.txt"_qs});
        const QString saved = local.filePath(u"saved.txt"_qs);
        // One selected row must ask for a file name, two for a folder. Another kind of dialog gets
        // no path, so nothing is saved and the wait below fails.
        modal->OnFileDialog([&](const tw::FileDialogRequest& request) {
            return request.kind == tw::FileDialogRequest::Kind::Save ? std::optional(tw::FolderItem(saved))
                                                                       : std::nullopt;
        });
        QVERIFY(choose(u"TransferDownloadMenu"));
        // The content is compared and not the mere existence, because the file appears before its
        // last bytes do.
        QVERIFY2(twtest::WaitUntil([&] { return twtest::ReadFile(saved) == kMenuServersBytes; }, kMenuServersWaitMs),
                 qPrintable(server->log()));
        QVERIFY(waitIdle());
        QDir(local.path()).mkpath(u"both"_qs);
        selectRows({u"a.txt"_qs, u"new.txt"_qs});
        modal->OnFileDialog([&](const tw::FileDialogRequest& request) {
            return request.kind == tw::FileDialogRequest::Kind::SelectFolder
                       ? std::optional(tw::FolderItem(local.filePath(u"both"_qs)))
                       : std::nullopt;
        });
        QVERIFY(choose(u"TransferDownloadMenu"));
        // Idle is part of the condition, so that both downloads are over before a.txt is compared.
        QVERIFY2(twtest::WaitUntil([&] { return QFileInfo::exists(local.filePath(u"both/new.txt"_qs)) && w().Status_Idle; },
                                   kMenuServersWaitMs),
                 qPrintable(server->log()));
        QCOMPARE(twtest::ReadFile(local.filePath(u"both/a.txt"_qs)), kMenuServersBytes);

        // Upload of the local list's selection. The transfers' windows took the activation.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        const QString upload = local.filePath(u"up.bin"_qs);
        QVERIFY(twtest::WriteFile(upload, kMenuServersBytes + "uploaded"));
        tw::ListBox& localList = *w().LB_Files_Local();
        localList.AddRow(u"up.bin"_qs);
        // The row is made by hand, not by listing a folder. Its text is just a name; the full path
        // travels as a folder item in the tag of the first cell.
        localList.SetCellTag(localList.LastIndex(), 0, QVariant::fromValue(tw::FolderItem(upload)));
        localList.SetListIndex(localList.LastIndex());
        localList.setEnabled(true);
        localList.setFocus();
        QTRY_VERIFY(localList.hasFocus());
        w().Interface_SetFocusedControl(&localList);
        QVERIFY(choose(u"TransferUploadMenu"));
        QVERIFY2(waitForRow(u"up.bin"_qs), qPrintable(server->log()));
        // The added text makes this content differ from a.txt, so a mix-up of the two files would
        // show.
        QCOMPARE(twtest::ReadFile(disk(u"up.bin"_qs)), kMenuServersBytes + "uploaded");

        // Rename in place from the Item menu.
        w().LB_Files()->setFocus();
        QTRY_VERIFY(w().LB_Files()->hasFocus());
        selectRows({u"up.bin"_qs});
        QVERIFY(choose(u"ItemRenameMenu"));
        QTRY_VERIFY(w().LB_Files()->IsEditing());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        // Selects the whole name first, so the typed text replaces it whatever the editor had
        // marked. Return then commits the edit.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, u"renamed.bin"_qs);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY2(waitForDisk(u"renamed.bin"_qs), qPrintable(server->log()));
        QVERIFY(waitForRow(u"renamed.bin"_qs));

        // Delete after the question.
        selectRows({u"renamed.bin"_qs});
        modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        QVERIFY(choose(u"ItemDeleteMenu"));
        // Passing false waits for the file to be gone, on the disk and then in the list.
        QVERIFY2(waitForDisk(u"renamed.bin"_qs, false), qPrintable(server->log()));
        QVERIFY(waitForRow(u"renamed.bin"_qs, false));

        // Ctrl+U disconnects.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
        QTRY_VERIFY(w().ToolbarMain()->OpenButton->Enabled());
        QVERIFY(!w().ToolbarMain()->CloseButton->Enabled());
        QCOMPARE(w().LB_Files()->RowCount(), 0);
    }
};

TW_TEST_MAIN(TstMenuServers)
#include "tst_menu_servers.moc"
