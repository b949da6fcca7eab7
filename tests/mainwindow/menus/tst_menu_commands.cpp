/*
 * Runs menu commands against a real main window and checks what they leave behind: the calls
 * recorded by the connection, the status text and process number, the dialogs asked for and the
 * state of the lists. A fresh fixture is built before each data row, and many tests then bring the
 * window to a connected remote page. Dialog answers have to be scripted before the command is run,
 * because the dialog opens and is answered inside that call. Some commands go through the router
 * by name, others straight to the window's handler or action method, which leaves the router out
 * of the check.
 */
#include "menu_window_fixture.h"

#include "dialogs/name_prompt.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/push_button.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

// How a name prompt is answered.
enum class TstMenuCommandsAnswer { Ok, Cancel, CloseBox };

} // namespace

// The metatype is needed to carry the enum through a test data column, and the macro has to stand
// at global scope, so it follows the unnamed namespace.
Q_DECLARE_METATYPE(TstMenuCommandsAnswer)

class TstMenuCommands : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that the whole window can be built and destroyed around each data row; no
    // selection, page or recorded call passes from one row to the next.
    std::unique_ptr<MenuWindowFixture> f;

    Dlg_Main& w() const { return f->w(); }
    // Reads the first connection the factory made, also after a command has opened a second one.
    // Tests that open another connection have to look through factory.connections to see its
    // calls.
    QStringList& calls() const { return f->connection().calls; }
    static tw::MenuItem& item(QStringView name) { return MenuWindowFixture::item(name); }
    // The window on the remote page with a file, a folder and another file, the remote list focused.
    void remotePage()
    {
        // The window is shown first because a list can take the keyboard focus only in a visible
        // window. Listing also clears the recorded calls, so what a test finds later comes from
        // its own command. The rows are 0 a.txt, 1 docs (a folder) and 2 z.txt.
        QVERIFY(f->window.show());
        f->connectAndList({{u"a.txt"_qs}, {u"docs"_qs, true}, {u"z.txt"_qs}});
        QVERIFY(f->focusList(MenuWindowFocus::Files));
    }
    // Only registers the answer; nothing runs until a command opens the prompt. The handler copies
    // its captures because it is called after this function has returned.
    void answerPrompt(TstMenuCommandsAnswer answer, const QString& typed,
                      const std::function<void()>& meanwhile = {})
    {
        f->modal.OnDialog<NameFieldPrompt>([=](NameFieldPrompt& prompt) {
            // Runs while the prompt is still open and before it is answered, so the window can
            // change underneath a waiting command.
            if (meanwhile)
                meanwhile();
            switch (answer) {
            case TstMenuCommandsAnswer::Ok:
                QTest::keyClicks(prompt.ED_Name().get(), typed);
                prompt.PB_Ok()->Push();
                return;
            case TstMenuCommandsAnswer::Cancel:
                prompt.PB_Cancel()->Push();
                return;
            case TstMenuCommandsAnswer::CloseBox:
                prompt.Close();
                return;
            }
        });
    }

private slots:
    void init() { f = std::make_unique<MenuWindowFixture>(); }
    // Asks the modal driver whether its script was used up, so a test also fails when a dialog it
    // scripted did not come. The check needs the fixture alive and therefore precedes the reset.
    void cleanup()
    {
        QVERIFY2(f->modal.Consumed(), qPrintable(f->modal.Unexpected().join(u", ")));
        f.reset();
    }

    // An empty sent list together with the status "before" and process -1 means that the command
    // changed nothing: the test plants these two values itself before it runs the command.
    void aNamePromptSendsTheTrimmedName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<TstMenuCommandsAnswer>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("process");
        using A = TstMenuCommandsAnswer;
        // Two blanks on each side are typed, and the recorded [x] proves that they were cut off
        // before the name was sent.
        QTest::newRow("folder, blanks around") << u"DirectoryNewMenu"_qs << A::Ok << u"  x  "_qs
                                               << QStringList{u"CreateDirectory [x]"_qs}
                                               << u"Creating new folder..."_qs << qint64(14);
        // Three blanks trim to an empty name, so OK sends nothing and neither the status nor the
        // process number is written.
        QTest::newRow("folder, blanks only") << u"DirectoryNewMenu"_qs << A::Ok << u"   "_qs << QStringList()
                                             << u"before"_qs << qint64(-1);
        QTest::newRow("folder, Cancel") << u"DirectoryNewMenu"_qs << A::Cancel << QString() << QStringList()
                                        << u"before"_qs << qint64(-1);
        // The test leaves "earlier answer" in the application-wide string before each row. A
        // command that read that string without checking how the prompt ended would send it here.
        QTest::newRow("folder, close box after an earlier answer")
            << u"DirectoryNewMenu"_qs << A::CloseBox << QString() << QStringList() << u"before"_qs << qint64(-1);
        QTest::newRow("file, blanks around") << u"ItemNewMenu"_qs << A::Ok << u"  x  "_qs
                                             << QStringList{u"NewFile [x]"_qs} << u"Creating new file..."_qs
                                             << qint64(10);
        QTest::newRow("file, Cancel") << u"ItemNewMenu"_qs << A::Cancel << QString() << QStringList()
                                      << u"before"_qs << qint64(-1);
        QTest::newRow("file, close box after an earlier answer")
            << u"ItemNewMenu"_qs << A::CloseBox << QString() << QStringList() << u"before"_qs << qint64(-1);
    }
    void aNamePromptSendsTheTrimmedName()
    {
        QFETCH(QString, command);
        QFETCH(TstMenuCommandsAnswer, answer);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, status);
        QFETCH(qint64, process);
        remotePage();
        // Known values go in first, so that an untouched status or process number can be told from
        // one the command wrote.
        w().Interface_UpdateStatus(u"before"_qs, false);
        w().Status_CurrentProcess = -1;
        App().Transfer_Str_Data = u"earlier answer"_qs;
        answerPrompt(answer, typed);
        QVERIFY(tw::Router().ChooseByName(command));
        QCOMPARE(calls(), sent);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(w().Status_CurrentProcess, process);
    }

    void aPromptOutlivedByWhatItWasAskedForSendsNothing_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the server list shown") << u"page"_qs;
        QTest::newRow("another connection made current") << u"connection"_qs;
        QTest::newRow("the window closed") << u"close"_qs;
    }
    // The prompt is answered with OK and a valid name in all rows, so only the change made while
    // it was open can be the reason that nothing is sent.
    void aPromptOutlivedByWhatItWasAskedForSendsNothing()
    {
        QFETCH(QString, meanwhile);
        remotePage();
        answerPrompt(TstMenuCommandsAnswer::Ok, u"new"_qs, [this, meanwhile] {
            if (meanwhile == u"page")
                w().Interface_SelectPanel(0);
            else if (meanwhile == u"connection")
                w().FTP_OpenConnection(f->server, -1);
            else
                w().Close();
        });
        // Closing a window that is still connected may ask first, so this row scripts an OK. It
        // has to be in place before the action below, since the close happens inside it.
        if (meanwhile == u"close")
            f->modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        QVERIFY(w().DirectoryNewMenu_Action());
        // Goes through all connections, because the "connection" row opens a second one and the
        // folder must not be created there either. Only CreateDirectory is looked for: opening and
        // closing connections may record calls of their own.
        for (const auto& made : std::as_const(f->factory.connections))
            QVERIFY2(!made->calls.join(u' ').contains(u"CreateDirectory"), qPrintable(made->calls.join(u", ")));
    }

    void itemAndDirectoryCommandsNeedAFileListFocused_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* name : {"DirectoryNewMenu", "DirectoryRefreshMenu", "DirectoryHomeDirectoryMenu",
                                 "DirectoryBackMenu", "DirectoryForwardMenu", "DirectoryAddToFavoritesMenu",
                                 "DirectoryCalculateSizeMenu", "ItemNewMenu", "ItemRenameMenu", "ItemDuplicateMenu",
                                 "ItemDeleteMenu", "ItemEditMenu"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // A remote row is selected on purpose: a command that looked at the selection and not at the
    // focused list would have something to work on.
    void itemAndDirectoryCommandsNeedAFileListFocused()
    {
        QFETCH(QString, command);
        remotePage();
        f->addServerRow(u"Alpha"_qs);
        MenuWindowFixture::select(*w().LB_Files(), {1});
        QVERIFY(f->focusList(MenuWindowFocus::Servers));
        // The page is set last, so the commands meet the remote page with the server list still
        // recorded as focused.
        w().Interface_SelectPanel(2);
        const int before = int(w().Status_CurrentProcess);
        // Takes the handler from the window's own table, so the command has to refuse by itself
        // and cannot lean on a disabled menu item. It still reports the command as handled.
        QVERIFY(w().MenuHandlers.Find(command)->operator()());
        QCOMPARE(calls(), QStringList());
        QCOMPARE(int(w().Status_CurrentProcess), before);
        // Covers rename, which would open a cell editor without recording any call.
        QVERIFY(!w().LB_Files()->IsEditing());
    }

    // The topmost selected row decides. Rows 1 and 2 start with docs and measure it alone; rows 0
    // and 1 start with a.txt, so nothing is measured although a folder is selected too.
    void calculateSizeMeasuresTheFirstSelectedFolderOnly_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("status");
        QTest::newRow("a folder") << QList<int>{1} << QStringList{u"FolderSize|docs|window|1||"_qs}
                                  << u"Calculating folder size...."_qs;
        QTest::newRow("a folder first of three") << QList<int>{1, 2} << QStringList{u"FolderSize|docs|window|1||"_qs}
                                                 << u"Calculating folder size...."_qs;
        QTest::newRow("a file starts nothing") << QList<int>{0, 1} << QStringList() << u"before"_qs;
    }
    void calculateSizeMeasuresTheFirstSelectedFolderOnly()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, sent);
        QFETCH(QString, status);
        remotePage();
        MenuWindowFixture::select(*w().LB_Files(), rows);
        w().Interface_UpdateStatus(u"before"_qs, false);
        w().Status_CurrentProcess = -1;
        QVERIFY(w().DirectoryCalculateSizeMenu_Action());
        QCOMPARE(calls(), sent);
        QCOMPARE(w().ST_Status()->Text(), status);
        // 15 is the process number of a started measurement; -1 is the value planted above, left
        // as it was.
        QCOMPARE(w().Status_CurrentProcess, sent.isEmpty() ? -1 : 15);
    }

    void refreshAndHomeListAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("status");
        QTest::newRow("refresh") << u"DirectoryRefreshMenu"_qs << u"/home/user"_qs
                                 << u"ChangeDirectory /home/user/docs"_qs << u"Refreshing the directory..."_qs;
        // The window lists /home/user/docs in all three rows, so refresh and home cannot be
        // mistaken for each other: refresh asks for docs again, home for the folder above it.
        QTest::newRow("home") << u"DirectoryHomeDirectoryMenu"_qs << u"/home/user"_qs
                              << u"ChangeDirectory /home/user"_qs << u"Changing directory..."_qs;
        // An empty home directory falls back to the root, so the server is not sent an empty path.
        QTest::newRow("home, none found") << u"DirectoryHomeDirectoryMenu"_qs << QString() << u"ChangeDirectory /"_qs
                                          << u"Changing directory..."_qs;
    }
    void refreshAndHomeListAgain()
    {
        QFETCH(QString, command);
        QFETCH(QString, home);
        QFETCH(QString, sent);
        QFETCH(QString, status);
        QVERIFY(f->window.show());
        f->connectAndList({{u"a.txt"_qs}}, u"/home/user/docs"_qs);
        QVERIFY(f->focusList(MenuWindowFocus::Files));
        // Set after the listing, so the row's value is the one the command reads.
        w().Status_HomeDirectory = home;
        QVERIFY(tw::Router().ChooseByName(command));
        QCOMPARE(calls(), QStringList{sent});
        QCOMPARE(w().ST_Status()->Text(), status);
    }

    void showInvisibleFilesStoresAndListsOnTheRemotePageOnly_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("remote page") << 2;
        QTest::newRow("server list") << 0;
    }
    // On both pages the menu mark flips to checked. Only page 2 carries it on to the window's
    // flag, the server record and a new listing; on page 0 all three stay as they were.
    void showInvisibleFilesStoresAndListsOnTheRemotePageOnly()
    {
        QFETCH(int, page);
        remotePage();
        w().Interface_SelectPanel(page);
        // Mark and flag start out equal, so one toggle has a definite result.
        item(u"ServerShowInvisibleFiles").SetChecked(false);
        w().Status_ShowInvisibleFiles = false;
        w().Interface_UpdateStatus(u"before"_qs, false);
        QVERIFY(w().ServerShowInvisibleFiles_Action());
        QVERIFY(item(u"ServerShowInvisibleFiles").Checked());
        const bool remote = page == 2;
        QCOMPARE(w().Status_ShowInvisibleFiles, remote);
        // The connection was opened with this same server record, so the stored setting can be
        // read back here.
        QCOMPARE(f->server->HiddenFilesVisible, remote);
        QCOMPARE(calls(), remote ? QStringList{u"ChangeDirectory /home/user"_qs} : QStringList());
        // The list is fetched again without a status message, unlike the refresh command, which
        // writes one.
        QCOMPARE(w().ST_Status()->Text(), u"before"_qs);
    }

    void theInvisibleMarkShowsTheFrontWindowsSetting()
    {
        remotePage();
        w().Status_ShowInvisibleFiles = true;
        item(u"ServerShowInvisibleFiles").SetChecked(false);
        // The menu item is shared while the flag belongs to the window, and the refresh copies the
        // flag to the mark. Without it the toggle below would go from unchecked to checked and
        // leave the files shown.
        tw::Router().Refresh();
        QVERIFY(item(u"ServerShowInvisibleFiles").Checked());
        // The first toggle then hides them: it is not lost on a mark set by another window.
        QVERIFY(w().ServerShowInvisibleFiles_Action());
        QVERIFY(!w().Status_ShowInvisibleFiles);
    }

    void serverRowCommandsWithoutARowDoNothing_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* name : {"ServerSettingsMenu", "ServerDeleteMenu", "ServerDuplicateMenu", "ServerRenameMenu"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // One row exists but none is selected. Each check rules out a command acting on it anyway: the
    // row count delete and duplicate, the page number settings, the editing state rename.
    void serverRowCommandsWithoutARowDoNothing()
    {
        QFETCH(QString, command);
        QVERIFY(f->window.show());
        f->addServerRow(u"Alpha"_qs);
        w().LB_Servers()->SetListIndex(-1);
        QVERIFY(w().MenuHandlers.Find(command)->operator()());
        QCOMPARE(w().LB_Servers()->RowCount(), 1);
        QCOMPARE(w().PagePanel1()->Value(), 0);
        QVERIFY(!w().LB_Servers()->IsEditing());
    }

    // The connections column counts those made in total, including the one remotePage opens: 2
    // means that a new one was started, 1 that none was.
    void theConnectItemActsByItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("connections");
        QTest::addColumn<QString>("closed");
        // One connection per window: the one still logged in ends first.
        QTest::newRow("Connect starts a new connection") << u"Connect"_qs << 2 << u"CloseConnection"_qs;
        QTest::newRow("Disconnect") << u"Disconnect"_qs << 1 << u"CloseConnection"_qs;
        QTest::newRow("any other text") << u"Connecting"_qs << 1 << QString();
    }
    void theConnectItemActsByItsText()
    {
        QFETCH(QString, text);
        QFETCH(int, connections);
        QFETCH(QString, closed);
        remotePage();
        // The row's tag holds the server record, which gives Connect a server to open.
        f->addServerRow(u"Alpha"_qs);
        w().Interface_SelectPanel(0);
        w().LB_Servers()->SetListIndex(0);
        item(u"ServerConnectMenu").SetText(text);
        QVERIFY(w().ServerConnectMenu_Action());
        QCOMPARE(f->factory.connections.size(), connections);
        // Looks at the first connection only, so for Connect it shows that the old login was
        // closed. The closed column is used just as a yes or no.
        QCOMPARE(calls().contains(u"CloseConnection"_qs), !closed.isEmpty());
    }

    void theConnectionLogIsOneWindow()
    {
        QVERIFY(f->window.show());
        QVERIFY(w().ServerConnectionLogMenu_Action());
        // A guarded pointer turns null when the window is deleted, so a stale address cannot pass
        // for a living log window.
        const QPointer<Dlg_Log> first = w().Dialog_Log;
        QVERIFY(first && first->isVisible());
        QCOMPARE(App().ParentWindow.get(), &w());
        // Hiding keeps the object, so the next command has to show this same window again and not
        // make a second one.
        first->hide();
        QVERIFY(w().ServerConnectionLogMenu_Action());
        QCOMPARE(w().Dialog_Log.data(), first.data());
        QVERIFY(first->isVisible());
        // Deleting leaves nothing to show again. The open flag is cleared by hand with it, and the
        // next command then has to build a new log window.
        delete first.data();
        w().Status_Window_Log = false;
        QVERIFY(w().ServerConnectionLogMenu_Action());
        QVERIFY(w().Dialog_Log && w().Dialog_Log->isVisible());
        delete w().Dialog_Log.data();
    }

    void abortAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("Cancel goes on") << int(tw::msgbox::AnswerCancel) << QStringList();
        QTest::newRow("OK stops") << int(tw::msgbox::AnswerOK) << QStringList{u"AbortProcess"_qs};
    }
    void abortAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, sent);
        remotePage();
        // The row's answer is given only to the abort question; any other text gets -1, so a wrong
        // question does not pass for the right one.
        f->modal.OnMsgBox([answer](const QString& text, int, const QString&) {
            return text == kAlerts::kAlert_AbortCurrentProcess() ? answer : -1;
        });
        QVERIFY(w().TransferAbortMenu_Action());
        QCOMPARE(calls(), sent);
    }

    // The number of selected remote rows picks the dialog: one row, file or folder, asks for a
    // name to save as, while two ask for a folder to hold both.
    void downloadAsksBySelection_data()
    {
        QTest::addColumn<MenuWindowFocus>("focus");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("kind");
        QTest::newRow("one file: save as") << MenuWindowFocus::Files << QList<int>{0}
                                           << int(tw::FileDialogRequest::Kind::Save);
        QTest::newRow("one folder: save as") << MenuWindowFocus::Files << QList<int>{1}
                                             << int(tw::FileDialogRequest::Kind::Save);
        QTest::newRow("two: a folder to put them in") << MenuWindowFocus::Files << QList<int>{0, 2}
                                                      << int(tw::FileDialogRequest::Kind::SelectFolder);
        QTest::newRow("the local list focused: still the remote selection")
            << MenuWindowFocus::FilesLocal << QList<int>{0} << int(tw::FileDialogRequest::Kind::Save);
    }
    void downloadAsksBySelection()
    {
        QFETCH(MenuWindowFocus, focus);
        QFETCH(QList<int>, rows);
        QFETCH(int, kind);
        remotePage();
        QVERIFY(f->addLocalRows({{u"b.txt"_qs}}));
        QVERIFY(f->focusList(focus));
        MenuWindowFixture::select(*w().LB_Files(), rows);
        // Stays -1 if no file dialog opens, which then fails the comparison below.
        int asked = -1;
        // Capturing by reference works because the dialog runs inside the action call, while these
        // locals still exist. The empty result means that the user cancelled, so no transfer may
        // be recorded.
        f->modal.OnFileDialog([&](const tw::FileDialogRequest& request) {
            asked = int(request.kind);
            return std::optional<tw::FolderItem>();
        });
        QVERIFY(w().TransferDownloadMenu_Action());
        QCOMPARE(asked, kind);
        QCOMPARE(calls(), QStringList());
    }

    void selectAllSelectsTheFocusedListOnce_data()
    {
        QTest::addColumn<qint64>("parentLink");
        QTest::addColumn<int>("count");
        QTest::newRow("every row") << qint64(0) << 3;
        // With the preference on, row 0 counts as the link to the parent folder, whatever its
        // name: of three rows, 1 and 2 are selected and a.txt is left out.
        QTest::newRow("the parent row left out") << qint64(1) << 2;
    }
    void selectAllSelectsTheFocusedListOnce()
    {
        QFETCH(qint64, parentLink);
        QFETCH(int, count);
        App().Prefs_ShowParentFolderLinkInList = parentLink;
        remotePage();
        QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
        // The preference belongs to the application and outlives the fixture. It is put back
        // before the comparisons, since a failing one returns at once and would leave it set for
        // later tests.
        App().Prefs_ShowParentFolderLinkInList = 0;
        QCOMPARE(w().LB_Files()->SelCount(), count);
        // The window's own count has to agree with the list, and the lock has to be released
        // again, or the window would go on with a stale selection.
        QCOMPARE(w().Status_SelectedFilesCount, count);
        QVERIFY(!w().isControlLocked);
        QCOMPARE(w().LB_Files()->Selected(0), parentLink == 0);
        QVERIFY(item(u"ItemDeleteMenu").Enabled());
    }

    // The recorded list is analysed, not the field: the field's selection is no rows.
    void selectAllInATextFieldSelectsItsText()
    {
        QVERIFY(f->window.show());
        w().Interface_SelectPanel(1);
        w().ED_Site()->SetText(u"ftp.example.test"_qs);
        w().ED_Site()->setFocus();
        // Focus can arrive through the event loop, so this waits for it; select all would
        // otherwise reach whatever had the focus before.
        QTRY_VERIFY(w().ED_Site()->hasFocus());
        QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
        QCOMPARE(w().ED_Site()->selectedText(), u"ftp.example.test"_qs);
        QVERIFY(!w().isControlLocked);
        QCOMPARE(w().LB_Servers()->SelCount(), 0);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, and the
// generated code needs the full class definition.
TW_TEST_MAIN(TstMenuCommands)
#include "tst_menu_commands.moc"
