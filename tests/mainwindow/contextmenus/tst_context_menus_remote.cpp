/*
 * Drives a main window's context menus from their openers, a right-click or an action button, and
 * checks which lines appear, which command runs and what it sends. Each test queues its answers on
 * the fixture's modal script before it opens the menu, because the menu and any prompt are
 * answered while the opening call is still running. The remote tests then compare the calls
 * recorded by the connection, the status line and the process number; the server tests look at the
 * panel shown and the saved accounts. Several tests change the window while a menu or prompt is
 * up, and expect the chosen command to be dropped.
 */
#include "context_menus_fixture.h"

#include "app/main.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "dialogs/dlg_new_server.h"

#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

using TstCmRemoteEntries = QList<ContextMenusFixture::Entry>;

// The flag marks the folders. Tests rely on the mix: two plain files for the download cases, and
// docs listed ahead of img for the folder size case.
const TstCmRemoteEntries kTstCmRemoteRows{{u"docs"_qs, true}, {u"a.txt"_qs}, {u"b.txt"_qs}, {u"img"_qs, true}};

// The tail of the remote menu, which follows the row commands when a file is selected. Refresh
// comes last, so other tests check the last line to know that they got this menu.
const QStringList kTstCmRemoteFolderCommands{u"New Folder"_qs, u"New File"_qs, u"-"_qs, u"Add to Favorites"_qs,
                                             u"-"_qs, u"Show Invisible Files"_qs, u"Refresh"_qs};

// What a script does to the window while a menu or a prompt is up.
using TstCmRemoteMeanwhile = std::function<void(ContextMenusFixture&)>;

} // namespace

// Lets a test data column hold the function and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TstCmRemoteMeanwhile)

class TstContextMenusRemote : public QObject {
    Q_OBJECT

private:
    // Made anew by init() for every test function and every data row, so accounts, connections and
    // queued answers don't carry over from one to the next.
    std::unique_ptr<ContextMenusFixture> f;

    // Both shortcuts go through the fixture, so they are usable only between init() and cleanup().
    Dlg_Main& w() const { return f->w(); }
    tw::ListBox& files() const { return *w().LB_Files(); }

private slots:
    void init()
    {
        f = std::make_unique<ContextMenusFixture>();
        QVERIFY(f->open());
    }
    void cleanup()
    {
        // What is left over is read while the fixture still exists and checked only after the
        // reset. QVERIFY2 returns on failure, so checking first would skip the teardown.
        const QString left = ContextMenusFixture::leftOver(f->modal);
        f.reset();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    // The action button opens the menu 22 points below the pointer, a
    // right-click at the pointer; dismissing it runs nothing.
    void remoteMenuFromItsOpeners_data()
    {
        // The drop is how far below the pointer the menu is expected, in points: 0 for a
        // right-click and 22 for the button.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("drop");
        QTest::newRow("right-click on the list") << u"right-click"_qs << 0;
        QTest::newRow("the path bar's action button") << u"action"_qs << 22;
    }
    void remoteMenuFromItsOpeners()
    {
        QFETCH(QString, opener);
        QFETCH(int, drop);
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        // Connecting records calls of its own. Clearing them here leaves only what the menu
        // causes, so an empty list at the end means that nothing was sent.
        connection.calls.clear();
        files().setFocus();
        tw::test::settle();
        ContextMenusFixture::selectNamed(files(), {u"a.txt"_qs});
        const int row = ContextMenusFixture::rowOf(files(), u"a.txt"_qs);
        // A known text in the status line: a command that ran would replace it, so finding it
        // unchanged later is a second sign that dismissing did nothing.
        w().Interface_UpdateStatus(u"before"_qs, false);
        ContextMenusFixture::Seen seen;
        ContextMenusFixture::dismissNext(f->modal, seen, u"remote-file"_qs);
        if (opener == u"right-click")
            ContextMenusFixture::rightClick(files(), row);
        else
            ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        // Twelve lines for the selected file, the last a separator, then the seven folder
        // commands: nineteen in all, compared in order.
        QCOMPARE(seen.lines, QStringList({u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"Copy URL"_qs, u"-"_qs,
                                     u"Show/Edit..."_qs, u"Open in Browser"_qs, u"Rename..."_qs, u"Duplicate"_qs,
                                     u"Move..."_qs, u"Delete"_qs, u"-"_qs})
                            + kTstCmRemoteFolderCommands);
        QCOMPARE(seen.drop, QPoint(0, drop));
        QCOMPARE(connection.calls, QStringList());
        QCOMPARE(w().ST_Status()->Text(), u"before"_qs);
        // Opening the menu must leave the selection alone: a.txt is still selected, and it is the
        // only row that is.
        QVERIFY(files().Selected(row));
        QCOMPARE(files().SelCount(), 1);
    }

    // Qt focuses a list before its press arrives: one right-click on another
    // list's rows makes it the focused list and opens its menu.
    void oneRightClickFocusesTheListAndOpensItsMenu()
    {
        // Focus starts on the local list and is verified there, otherwise the later check that the
        // remote list has it could pass without the click moving anything.
        f->connect(0, kTstCmRemoteRows);
        w().LB_Files_Local()->setFocus();
        tw::test::settle();
        QVERIFY(w().LB_Files_Local()->hasFocus());
        QStringList shown;
        // Returning a null action is the same as dismissing the menu, so only its lines are kept.
        f->modal.OnPopUp([&](QMenu& menu) -> QAction* {
            shown = ContextMenusFixture::lines(menu);
            return nullptr;
        });
        // A real mouse event is sent to the viewport at the centre of the first row, so that the
        // press takes Qt's own path through focus and context menu handling.
        const QPoint at = files().visualRect(files().model()->index(0, 0)).center();
        QTest::mouseClick(files().viewport(), Qt::RightButton, {}, at);
        tw::test::settle();
        QVERIFY(files().hasFocus());
        QCOMPARE(shown.last(), u"Refresh"_qs);
    }

    void remoteMenuPictures_data()
    {
        // An empty list of rows stands for no selection. The second column names the picture of
        // the menu for that case.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("picture");
        QTest::newRow("nothing selected") << QStringList{} << u"remote-none"_qs;
        QTest::newRow("a folder") << QStringList{u"docs"_qs} << u"remote-folder"_qs;
    }
    void remoteMenuPictures()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, picture);
        f->connect(0, kTstCmRemoteRows);
        ContextMenusFixture::selectNamed(files(), rows);
        ContextMenusFixture::Seen seen;
        ContextMenusFixture::dismissNext(f->modal, seen, picture);
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        // The folder commands close the menu whether or not a row is selected, so the last line is
        // the same in both cases.
        QCOMPARE(seen.lines.last(), u"Refresh"_qs);
    }

    void remoteCommands_data()
    {
        // Columns: the rows to select, the menu line to choose, the text typed into a prompt, then
        // the expected calls, status text and process number.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("process");
        QTest::newRow("refresh") << QStringList{} << u"Refresh"_qs << QString()
                                 << QStringList{u"ChangeDirectory /pub"_qs} << u"Refreshing the directory..."_qs
                                 << qint64(13);
        // A slash can't stay in a name, so it becomes a space: a/b is created as "a b".
        QTest::newRow("a new folder named a/b is a b")
            << QStringList{u"a.txt"_qs} << u"New Folder"_qs << u"a/b"_qs << QStringList{u"CreateDirectory a b"_qs}
            << u"Creating new folder..."_qs << qint64(14);
        // Outer blanks are trimmed and the slash replaced, so "  n/x.txt " is sent as "n x.txt".
        QTest::newRow("a new file") << QStringList{} << u"New File"_qs << u"  n/x.txt "_qs
                                    << QStringList{u"NewFile n x.txt"_qs} << u"Creating new file..."_qs << qint64(10);
        // Three blanks trim to an empty name, so the command stops before it touches anything: the
        // status stays "before" and the process number stays -1, the values set ahead of the menu.
        QTest::newRow("a blank name sends nothing") << QStringList{} << u"New Folder"_qs << u"   "_qs << QStringList()
                                                    << u"before"_qs << qint64(-1);
        // img is named first here, but docs comes first in the list and is the one measured. The
        // asterisk is a placeholder that the test replaces with the row number.
        QTest::newRow("the first of several, a folder, measured")
            << QStringList{u"img"_qs, u"docs"_qs} << u"Calculate Size"_qs << QString()
            << QStringList{u"FolderSize|docs|*||"_qs}
            << u"Calculating folder size...."_qs << qint64(15);
    }
    void remoteCommands()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        QFETCH(QString, status);
        QFETCH(qint64, process);
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        connection.calls.clear();
        ContextMenusFixture::selectNamed(files(), rows);
        // The folder measured is the first selected row, by its row in the list.
        calls.replaceInStrings(u"*"_qs, QString::number(files().ListIndex()));
        w().Interface_UpdateStatus(u"before"_qs, false);
        // No command in the table sets -1, so a command that starts shows up as its own number and
        // one that stops early leaves -1.
        w().Status_CurrentProcess = -1;
        f->modal.OnPopUp([&](QMenu& menu) { return ContextMenusFixture::item(menu, chosen); });
        // Written against the prompt type that both name dialogs share, so one answer serves New
        // Folder and New File. The text is typed as key presses and confirmed with the OK button.
        auto answer = [typed](NameFieldPrompt& d) {
            QTest::keyClicks(d.AnswerField().get(), typed);
            d.PB_Ok()->Push();
        };
        // An answer is queued only for the dialog that the chosen command opens; Refresh and
        // Calculate Size are expected to open none.
        if (chosen == u"New Folder")
            f->modal.OnDialog<Dlg_NewDirectory>(answer);
        else if (chosen == u"New File")
            f->modal.OnDialog<Dlg_NewFile>(answer);
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        QCOMPARE(connection.calls, calls);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(w().Status_CurrentProcess, process);
    }

    // One row is saved to a file the user names, several into a folder.
    void downloadAsksByTheNumberOfRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("kind");
        QTest::newRow("one file") << QStringList{u"a.txt"_qs} << int(tw::FileDialogRequest::Kind::Save);
        QTest::newRow("two files") << QStringList{u"a.txt"_qs, u"b.txt"_qs}
                                   << int(tw::FileDialogRequest::Kind::SelectFolder);
    }
    void downloadAsksByTheNumberOfRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, kind);
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        connection.calls.clear();
        ContextMenusFixture::selectNamed(files(), rows);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Download"_qs); });
        // Stays -1 if no file dialog is asked for, which matches neither expected kind.
        int asked = -1;
        f->modal.OnFileDialog([&](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
            asked = int(request.kind);
            // No item means the user cancelled, so the test learns which dialog was asked for and
            // the connection must still have no calls.
            return std::nullopt;
        });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        QCOMPARE(asked, kind);
        QCOMPARE(connection.calls, QStringList());
    }

    void renameEditsTheNameInPlace()
    {
        f->connect(0, kTstCmRemoteRows);
        ContextMenusFixture::selectNamed(files(), {u"b.txt"_qs});
        const int row = ContextMenusFixture::rowOf(files(), u"b.txt"_qs);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Rename..."_qs); });
        ContextMenusFixture::rightClick(files(), row);
        // Choosing Rename opens an editor in the list instead of a prompt, and the row that was
        // clicked stays the current one.
        QVERIFY(files().IsEditing());
        QCOMPARE(files().ListIndex(), row);
    }

    // The switch follows the connected server's record and saves it.
    void showInvisibleFilesFollowsTheRecord()
    {
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        // Two passes take the switch on and then off again. In the first the menu shows the line
        // unticked and the value becomes true; in the second it shows [x] and the value goes back
        // to false.
        for (const bool visible : {true, false}) {
            connection.calls.clear();
            QStringList shown;
            f->modal.OnPopUp([&](QMenu& menu) {
                shown = ContextMenusFixture::lines(menu);
                return ContextMenusFixture::item(menu, u"Show Invisible Files"_qs);
            });
            ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
            QVERIFY(shown.contains(visible ? u"Show Invisible Files"_qs : u"Show Invisible Files [x]"_qs));
            // The new value must agree in four places: the server's record, the window's state,
            // the checkbox in the settings and the saved account, where it is field 11, written as
            // 1 or 0.
            QCOMPARE(f->record(0)->HiddenFilesVisible, visible);
            QCOMPARE(w().Status_ShowInvisibleFiles, visible);
            QCOMPARE(w().ServerShowInvisibleFiles()->Checked(), visible);
            QCOMPARE(ContextMenusFixture::accountFields(ContextMenusFixture::alphaID()).value(11),
                     visible ? u"1"_qs : u"0"_qs);
            // Switching asks for the current folder again. The listing is then delivered by hand,
            // so the second pass starts from a filled list.
            QCOMPARE(connection.calls, QStringList{u"ChangeDirectory /pub"_qs});
            f->list(u"/pub"_qs, kTstCmRemoteRows);
        }
    }

    // With no row selected the current folder goes into the server's favourites.
    void addToFavoritesWithNothingSelected()
    {
        f->connect(0, kTstCmRemoteRows);
        ContextMenusFixture::select(files(), {});
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Add to Favorites"_qs); });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        // The folder /pub is added last and without its leading slash, both to the record in
        // memory and to the saved account.
        QCOMPARE(f->record(0)->Paths, (QStringList{u"www"_qs, u"docs"_qs, u"pub"_qs}));
        QCOMPARE(ContextMenusFixture::accountPaths(ContextMenusFixture::alphaID()),
                 (QStringList{u"www"_qs, u"docs"_qs, u"pub"_qs}));
    }

    void busyMenusRunNothing()
    {
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        connection.calls.clear();
        // A busy window still opens the menu, but with its lines switched off. The script returns
        // Refresh all the same, to show that even then nothing is sent.
        w().Status_Idle = false;
        QStringList shown;
        f->modal.OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return ContextMenusFixture::item(menu, u"Refresh"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        // Without this check an empty menu would pass, as the loop below would have nothing to
        // look at.
        QVERIFY(!shown.isEmpty());
        for (const QString& line : shown)
            QVERIFY2(line.endsWith(u" (off)"), qPrintable(line));
        QCOMPARE(connection.calls, QStringList());
    }

    // A command runs only on what the menu was opened on.
    void nothingRunsWhenTheWindowChangedMeanwhile_data()
    {
        QTest::addColumn<TstCmRemoteMeanwhile>("meanwhile");
        // The folder stays /pub but a.txt is gone from the new rows.
        QTest::newRow("the rows were listed again")
            << TstCmRemoteMeanwhile([](ContextMenusFixture& f) { f.list(u"/pub"_qs, {{u"other.txt"_qs}}); });
        QTest::newRow("the selection changed") << TstCmRemoteMeanwhile([](ContextMenusFixture& f) {
            ContextMenusFixture::selectNamed(*f.w().LB_Files(), {u"b.txt"_qs});
        });
        // The same rows under another path: the names alone look unchanged, so the folder has to
        // be compared as well.
        QTest::newRow("another folder was listed")
            << TstCmRemoteMeanwhile([](ContextMenusFixture& f) { f.list(u"/other"_qs, kTstCmRemoteRows); });
        QTest::newRow("the window disconnected")
            << TstCmRemoteMeanwhile([](ContextMenusFixture& f) { f.w().FTP_Disconnect(true); });
        QTest::newRow("the window closed") << TstCmRemoteMeanwhile([](ContextMenusFixture& f) {
            // Queued just before closing, so that a question asked on the way out is answered with
            // OK.
            f.modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
            f.w().Close();
        });
    }
    void nothingRunsWhenTheWindowChangedMeanwhile()
    {
        QFETCH(TstCmRemoteMeanwhile, meanwhile);
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        connection.calls.clear();
        ContextMenusFixture::selectNamed(files(), {u"a.txt"_qs});
        f->modal.OnPopUp([&](QMenu& menu) {
            // Runs after the menu was built for a.txt and before Delete is returned, which is the
            // gap in which the window can change under an open menu.
            meanwhile(*f);
            return ContextMenusFixture::item(menu, u"Delete"_qs);
        });
        ContextMenusFixture::rightClick(files(), ContextMenusFixture::rowOf(files(), u"a.txt"_qs));
        // No question either: an unexpected one fails the test.
        QCOMPARE(connection.calls, QStringList());
    }

    // The same holds after the name prompt.
    void nothingIsCreatedWhenTheWindowChangedDuringThePrompt()
    {
        TstCmConnection& connection = f->connect(0, kTstCmRemoteRows);
        connection.calls.clear();
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"New Folder"_qs); });
        f->modal.OnDialog<Dlg_NewDirectory>([this](Dlg_NewDirectory& d) {
            // The window still matches when New Folder is chosen and changes only once the prompt
            // is up, so a check made straight after the menu wouldn't catch it.
            f->list(u"/elsewhere"_qs, kTstCmRemoteRows);
            QTest::keyClicks(d.AnswerField().get(), u"new"_qs);
            d.PB_Ok()->Push();
        });
        ContextMenusFixture::pressBar(*w().NavBar(), u"action"_qs);
        QCOMPARE(connection.calls, QStringList());
        // 14 is the process number that New Folder sets when it goes through, as in the table of
        // remoteCommands().
        QVERIFY(w().Status_CurrentProcess != 14);
    }

    void serverListMenu_data()
    {
        // The row selected before the menu opens, with -1 for none. Without a row only New
        // Server... is offered; with one, all nine lines are.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("drop");
        const QStringList nine{u"Connect"_qs,  u"-"_qs,           u"New Server..."_qs, u"Duplicate"_qs, u"-"_qs,
                               u"Rename..."_qs, u"Settings..."_qs, u"-"_qs,             u"Delete"_qs};
        QTest::newRow("right-click, no row") << -1 << u"right-click"_qs << QStringList{u"New Server..."_qs} << 0;
        QTest::newRow("right-click, a row") << 0 << u"right-click"_qs << nine << 0;
        QTest::newRow("action button, no row") << -1 << u"action"_qs << QStringList{u"New Server..."_qs} << 22;
        QTest::newRow("action button, a row") << 1 << u"action"_qs << nine << 22;
    }
    void serverListMenu()
    {
        QFETCH(int, selected);
        QFETCH(QString, opener);
        QFETCH(QStringList, lines);
        QFETCH(int, drop);
        w().LB_Servers()->SetListIndex(selected);
        ContextMenusFixture::Seen seen;
        ContextMenusFixture::dismissNext(f->modal, seen, selected < 0 ? u"servers-none"_qs : u"servers-row"_qs);
        if (opener == u"right-click")
            ContextMenusFixture::rightClick(*w().LB_Servers(), 1);
        else
            ContextMenusFixture::pressBar(*w().NavBar_Servers(), u"action"_qs);
        QCOMPARE(seen.lines, lines);
        QCOMPARE(seen.drop, QPoint(0, drop));
        // The click selects nothing: the menu is about the row selected before.
        QCOMPARE(w().LB_Servers()->ListIndex(), selected);
        // Panel 0 still shows and both accounts are still saved, so dismissing neither opened the
        // settings nor added or removed a server.
        QCOMPARE(w().PagePanel1()->Value(), 0);
        QCOMPARE(ContextMenusFixture::accountsLines().size(), 2);
    }

    // The row commands act on the selected row, whatever row was clicked.
    void serverCommandsActOnTheSelectedRow()
    {
        // Beta is selected and the other row is clicked; the settings must open for Beta.
        w().LB_Servers()->SetListIndex(1);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Settings..."_qs); });
        ContextMenusFixture::rightClick(*w().LB_Servers(), 0);
        QCOMPARE(w().PagePanel1()->Value(), 1);
        QCOMPARE(w().ED_Name()->Text(), u"Beta"_qs);

        // Settings left panel 1 showing, so the server list is brought back before the next
        // command.
        w().Interface_SelectPanel(0);
        w().LB_Servers()->SetListIndex(0);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Duplicate"_qs); });
        ContextMenusFixture::rightClick(*w().LB_Servers(), 1);
        QCOMPARE(w().LB_Servers()->RowCount(), 3);
        QCOMPARE(ContextMenusFixture::accountsLines().size(), 3);

        // Beta is looked up by name because the duplicate has just added a row, so its old number
        // may no longer fit.
        w().LB_Servers()->SetListIndex(f->rowNamed(u"Beta"_qs));
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Delete"_qs); });
        // Delete asks first, and OK lets it go on. Beta must then be gone from the list, where a
        // missing name gives -1, and from the saved accounts.
        f->modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        ContextMenusFixture::pressBar(*w().NavBar_Servers(), u"action"_qs);
        QCOMPARE(f->rowNamed(u"Beta"_qs), -1);
        QVERIFY(ContextMenusFixture::accountFields(ContextMenusFixture::betaID()).isEmpty());
    }

    void serverConnectAndNewServer()
    {
        w().LB_Servers()->SetListIndex(1);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Connect"_qs); });
        ContextMenusFixture::rightClick(*w().LB_Servers(), 1);
        // Exactly one connection is made, its only call is Connect, and the window's current
        // server is the selected one, Beta.
        QCOMPARE(f->factory.connections.size(), 1);
        QCOMPARE(f->factory.connections.first()->calls, QStringList{u"Connect"_qs});
        QCOMPARE(w().FTPServer.at(w().FTPServerID)->UniqueID, ContextMenusFixture::betaID());

        // New Server... needs no selected row. Once the name is confirmed, the settings panel
        // opens with Gamma already filled in.
        w().LB_Servers()->SetListIndex(-1);
        f->modal.OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"New Server..."_qs); });
        f->modal.OnDialog<Dlg_NewServer>([](Dlg_NewServer& d) {
            QTest::keyClicks(d.AnswerField().get(), u"Gamma"_qs);
            d.PB_Ok()->Push();
        });
        ContextMenusFixture::pressBar(*w().NavBar_Servers(), u"action"_qs);
        QCOMPARE(w().PagePanel1()->Value(), 1);
        QCOMPARE(w().ED_Name()->Text(), u"Gamma"_qs);
    }

    // A row removed or replaced while the menu is up gets no command.
    void serverCommandsNeedTheSameRow()
    {
        w().LB_Servers()->SetListIndex(0);
        f->modal.OnPopUp([this](QMenu& menu) {
            // The menu was opened for row 0. Moving the selection to row 1 before Settings... is
            // returned is enough to drop the command, so panel 0 stays.
            w().LB_Servers()->SetListIndex(1);
            return ContextMenusFixture::item(menu, u"Settings..."_qs);
        });
        ContextMenusFixture::rightClick(*w().LB_Servers(), 0);
        QCOMPARE(w().PagePanel1()->Value(), 0);
    }

    // Clear resets the form, busy or not, and keeps the name; nothing is saved.
    void clearResetsTheSettingsForm_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::newRow("idle") << true;
        QTest::newRow("busy") << false;
    }
    void clearResetsTheSettingsForm()
    {
        QFETCH(bool, idle);
        // The saved accounts are kept byte for byte and compared at the end, which shows that
        // Clear changes only the form.
        const QByteArray before = ContextMenusFixture::accountsBytes();
        w().Server_Edit(0);
        w().Status_Idle = idle;
        // A port other than the 21 expected after Clear, so that the reset can be seen. The site
        // is checked for the same reason: it must be filled before it can be emptied.
        w().ED_Port()->SetText(u"2121"_qs);
        QCOMPARE(w().ED_Site()->Text(), u"alpha.test"_qs);
        QStringList shown;
        QPoint at;
        QPoint pointer;
        f->modal.OnPopUp([&](QMenu& menu, QPoint position) {
            shown = ContextMenusFixture::lines(menu);
            at = position;
            // The pointer is read while the menu is up, so the offset of 22 is measured from where
            // it was at that moment.
            pointer = QCursor::pos();
            ContextMenusFixture::saveMenuPicture(menu, u"settings"_qs);
            return ContextMenusFixture::item(menu, u"Clear"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Settings(), u"action"_qs);
        QCOMPARE(shown, QStringList{u"Clear"_qs});
        QCOMPARE(at, pointer + QPoint(0, 22));
        QCOMPARE(w().ED_Site()->Text(), QString());
        QCOMPARE(w().ED_User()->Text(), QString());
        QCOMPARE(w().ED_Port()->Text(), u"21"_qs);
        // The name is the one field that survives, and the list of paths comes back with a single
        // row.
        QCOMPARE(w().ED_Name()->Text(), u"Alpha"_qs);
        QCOMPARE(w().LB_Paths()->RowCount(), 1);
        QCOMPARE(ContextMenusFixture::accountsBytes(), before);
    }

    void theHistoryOpensNoMenu()
    {
        // No menu answer is queued in this test, because neither a right-click on an entry nor the
        // bar's action, called directly here, is expected to open one.
        w().Interface_SelectPanel(3);
        w().LB_History()->AddRow(u"entry"_qs);
        ContextMenusFixture::rightClick(*w().LB_History(), 0);
        w().NavBar_History_Action(w().NavBar_History().get(), 0, QString(), QString(), QVariant(), true);
        QVERIFY(f->modal.Consumed());
    }
};

// The moc include after this line is needed because the class with Q_OBJECT is defined in this
// source file and not in a header.
TW_TEST_MAIN(TstContextMenusRemote)
#include "tst_context_menus_remote.moc"
