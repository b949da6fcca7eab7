/*
 * Drives the main window's menus, shared shortcuts and toolbar through MenuWindowFixture, and
 * checks which items end up enabled, marked or run. A test fills the server, remote and local
 * lists, picks a panel, rows and a focused list, sets Status_Idle and the toolbar buttons, and
 * then opens menus, sends keys or calls Interface_EnableMenuItems. Items are looked up by name
 * without naming a window, and the transfer mode marks are shared between open windows, which is
 * why the last tests open more than one. Key tests run twice over the same rows, once inside Qt
 * and once through the X server.
 */
#include "menu_window_fixture.h"

#include "app/main.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"
#include "framework/gui/window_geometry.h"
#include "mainwindow/menus/menu_enabling.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"
#include "support/wait_until.h"
#include "support/x_focus.h"

namespace {

// Upper bound, 30 seconds, for each of the two waits in the X server test: getting the window
// focused, and seeing the key's release come back.
constexpr int kMenuWindowXWaitMs = 30000;

// The names come from kMenuEnablingItemNames, the table the enabling code works from, so an item
// added there is watched by these tests without an edit here. The set is built on the first call
// and reused after that.
const QSet<QString>& tstMenuWindow_Managed()
{
    static const QSet<QString> names = [] {
        QSet<QString> all;
        for (const char16_t* name : kMenuEnablingItemNames)
            all.insert(QString::fromUtf16(name));
        return all;
    }();
    return names;
}

} // namespace

// Helpers come first, then the slots. Qt Test runs a slot once for each row of the function with
// the same name plus _data, and calls init and cleanup around each of those runs.
class TstMenuWindow : public QObject {
    Q_OBJECT

private:
    // Replaced in init and dropped in cleanup, so lists, selections and toolbar states do not
    // carry over from one data row to the next.
    std::unique_ptr<MenuWindowFixture> f;

    Dlg_Main& w() const { return f->w(); }
    static tw::MenuItem& item(QStringView name) { return MenuWindowFixture::item(name); }
    void connectAndList(const QList<MenuWindowEntry>& entries) { f->connectAndList(entries); }
    void addLocalRows(const QList<MenuWindowEntry>& entries) { QVERIFY(f->addLocalRows(entries)); }
    void addServerRow(const QString& name) { f->addServerRow(name); }
    static void select(tw::ListBox& list, const QList<int>& rows) { MenuWindowFixture::select(list, rows); }
    tw::ListBox* listFor(MenuWindowFocus focus) const { return f->listFor(focus); }
    void focusList(MenuWindowFocus focus) { QVERIFY(f->focusList(focus)); }
    QMenu* openFromBar(QStringView menuName) const { return f->openFromBar(menuName); }

    // Sees the release of one key anywhere in the application.
    struct ReleaseWatch : QObject {
        // The filter sits on the application object, so it sees events on their way to whichever
        // widget receives them. Destroying the watch removes the filter, so it must live as long
        // as the wait that reads seen.
        explicit ReleaseWatch(int key) : key(key) { qApp->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == key)
                seen = true;
            // Returning false lets the event travel on to its target; true would swallow the very
            // key the test is about.
            return false;
        }
        const int key;
        bool seen = false;
    };

    // Each row's page, focus and state, a key pressed by press (false when it
    // could not be), and the one item that key reached, if any.
    void sharedKeyReachesTheFirstEnabledItem(const std::function<bool(QKeyCombination)>& press)
    {
        // The columns are read from the row of the test that is running, so a test that calls this
        // helper must offer these five under the same names and types.
        QFETCH(int, page);
        QFETCH(MenuWindowFocus, focus);
        QFETCH(bool, busy);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, reached);
        QVERIFY(f->window.show());
        addServerRow(u"Alpha"_qs);
        connectAndList({{u"a.txt"_qs}});
        addLocalRows({{u"b.txt"_qs}});
        w().Interface_SelectPanel(page);
        select(*w().LB_Servers(), {0});
        select(*w().LB_Files(), {0});
        select(*w().LB_Files_Local(), {0});
        focusList(focus);
        // Busy is set last, once the lists, selection and focus are in place. The helper asks for
        // no menu refresh afterwards, so a busy row passes only if the key press itself takes the
        // new state into account.
        w().Status_Idle = !busy;
        // The focused list answers first: it notes which item the key reached and ends the command.
        tw::ListBox& focused = *listFor(focus);
        // The handlers below hold a reference to this list, so the key has to be fully dealt with
        // before the helper returns.
        QStringList chosen;
        // Handlers go in for the rivals as well as for the expected item. If Ctrl+D reached
        // ServerDuplicateMenu where ItemDuplicateMenu is due, the wrong name would show up in
        // chosen instead of nothing.
        for (const char16_t* name : {u"ServerNewMenu", u"DirectoryNewMenu", u"DirectoryAddToFavoritesMenu",
                                     u"ItemNewMenu", u"ItemDuplicateMenu", u"ServerDuplicateMenu", u"ItemDeleteMenu",
                                     u"ServerDeleteMenu", u"ServerSettingsMenu", u"FileSaveAs", u"ItemEditMenu",
                                     u"EditUseSelectionForFindMenu"}) {
            const QString itemName = QString::fromUtf16(name);
            // The name is captured by value because itemName ends with each turn of the loop,
            // while the handler runs later.
            focused.MenuHandlers.Add(itemName, [&chosen, itemName] {
                chosen << itemName;
                return true;
            });
        }
        QVERIFY(press(key));
        // The whole list is compared, so a key that runs two items, or one item twice, fails too.
        // An empty reached must become an empty list, since a list holding one empty string would
        // not equal it.
        QCOMPARE(chosen, reached.isEmpty() ? QStringList() : QStringList{reached});
    }

    // A shown menu's picture, beside the window pictures of the build.
    static bool savePicture(QMenu& menu, const QString& name)
    {
        // TW_BUILD_DIR has to be set for the pictures to land in the build tree. mkpath also
        // succeeds when the folder is already there, so repeated calls are fine.
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
        return QDir().mkpath(dir) && menu.grab().toImage().save(dir + u"/menus-"_qs + name + u".png"_qs);
    }
    // The managed items of a shown menu that are enabled, by name.
    static QStringList enabledManaged(const QMenu& menu)
    {
        // Looks only at the menu's own entries. A submenu's items are not included, so the caller
        // passes the submenu separately.
        QStringList names;
        for (QAction* action : menu.actions()) {
            // Separators and plain actions are not tw::MenuItem, so the cast gives null and they
            // are passed over.
            auto* entry = qobject_cast<tw::MenuItem*>(action);
            if (entry && entry->Enabled() && tstMenuWindow_Managed().contains(entry->Name()))
                names << entry->Name();
        }
        return names;
    }

private slots:
    void init() { f = std::make_unique<MenuWindowFixture>(); }
    void cleanup()
    {
        // Read before the reset because the modal script belongs to the fixture. On failure the
        // message lists what Unexpected() holds, joined by commas.
        QVERIFY2(f->modal.Consumed(), qPrintable(f->modal.Unexpected().join(u", ")));
        f.reset();
    }

    // Row numbers refer to the lists the test fills: remote 0 is "../", 1 a.txt, 2 docs, 3 z.txt;
    // local 0 is b.txt, 1 pics. The parent row counts as a folder.
    void theAnalysisDescribesTheSelection_data()
    {
        QTest::addColumn<MenuWindowFocus>("list");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("name");
        using F = MenuWindowFocus;
        QTest::newRow("remote, nothing") << F::Files << QList<int>{} << 0 << false << QString();
        QTest::newRow("remote, one folder") << F::Files << QList<int>{2} << 1 << true << u"docs"_qs;
        QTest::newRow("remote, one file") << F::Files << QList<int>{1} << 1 << false << u"a.txt"_qs;
        // The name is kept for a single selection only: rows 1, 2 and 3 give a count of 3, the
        // folder flag from docs, and an empty name.
        QTest::newRow("remote, three with a folder clears the name")
            << F::Files << QList<int>{1, 2, 3} << 3 << true << QString();
        // A selection with a gap: rows 0 and 1 form one span and row 3 another. The count must be
        // 3, so an analysis that read only the first span would stop at 2.
        QTest::newRow("remote, two spans") << F::Files << QList<int>{0, 1, 3} << 3 << true << QString();
        QTest::newRow("remote, the parent row alone") << F::Files << QList<int>{0} << 1 << true << u"../"_qs;
        QTest::newRow("local, one file") << F::FilesLocal << QList<int>{0} << 1 << false << u"b.txt"_qs;
        QTest::newRow("local, one folder") << F::FilesLocal << QList<int>{1} << 1 << true << u"pics"_qs;
        QTest::newRow("local, both") << F::FilesLocal << QList<int>{0, 1} << 2 << true << QString();
        // For the server list only the count is filled in; the name stays empty although the row
        // Alpha is selected.
        QTest::newRow("servers count only") << F::Servers << QList<int>{0} << 1 << false << QString();
    }
    void theAnalysisDescribesTheSelection()
    {
        QFETCH(MenuWindowFocus, list);
        QFETCH(QList<int>, rows);
        QFETCH(int, count);
        QFETCH(bool, folder);
        QFETCH(QString, name);
        connectAndList({{u"../"_qs, true}, {u"a.txt"_qs}, {u"docs"_qs, true}, {u"z.txt"_qs}});
        addLocalRows({{u"b.txt"_qs}, {u"pics"_qs, true}});
        addServerRow(u"Alpha"_qs);
        tw::ListBox& analysed = *listFor(list);
        select(analysed, rows);
        // Both fields start with leftovers that the analysis has to overwrite. Without them the
        // row "remote, nothing", which expects false and an empty name, could pass even if nothing
        // was written.
        w().Status_SelectedItemName = u"earlier"_qs;
        w().Status_SelectionHasAFolder = true;
        w().Interface_AnalyseFileSelection(&analysed);
        QCOMPARE(w().Status_SelectedFilesCount, count);
        QCOMPARE(w().Status_SelectionHasAFolder, folder);
        QCOMPARE(w().Status_SelectedItemName, name);
    }

    // Two ways for a row's tag to be wrong: a variant holding a string, and a variant holding
    // nothing. Each must be logged under its own kind of exception.
    void aWronglyTaggedRemoteRowIsLogged_data()
    {
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("kind");
        QTest::newRow("another type") << QVariant(u"text"_qs) << u"Illegal cast Exception"_qs;
        QTest::newRow("no tag") << QVariant() << u"Nil Object Exception"_qs;
    }
    void aWronglyTaggedRemoteRowIsLogged()
    {
        QVERIFY(f->window.show());
        QFETCH(QVariant, tag);
        QFETCH(QString, kind);
        connectAndList({{u"a.txt"_qs}});
        // An enabled Close button is how the window knows it is connected, and it makes the
        // Connect item read "Disconnect" at the end of this test.
        w().ToolbarMain()->CloseButton->SetEnabled(true);
        focusList(MenuWindowFocus::Files);
        // The good tag that listing put on the row is replaced before the row is selected, so the
        // selection is analysed with the wrong tag in place.
        w().LB_Files()->SetCellTag(0, 0, tag);
        select(*w().LB_Files(), {0});
        // Switched on by hand so that finding it off afterwards proves the reset ran, although the
        // call then stopped at the bad tag.
        item(u"ItemNewMenu").SetEnabled(true);
        w().Interface_EnableMenuItems();
        const QStringList lines = f->window.bar.fresh.errorLogLines();
        QVERIFY(!lines.isEmpty());
        // Only the last line is compared, so earlier entries in the log do not matter. The text
        // must end with the class, the method and the kind of exception.
        QVERIFY2(lines.last().endsWith(u" [Dlg_Main] Interface_EnableMenuItems (method) - "_qs + kind),
                 qPrintable(lines.last()));
        // The reset, Abort and Connect were written before the selection was read.
        QVERIFY(!item(u"ItemNewMenu").Enabled());
        QVERIFY(item(u"ServerConnectMenu").Enabled());
        QCOMPARE(item(u"ServerConnectMenu").Text(), u"Disconnect"_qs);
    }

    // Sets states by hand that differ from what the rules would give, then calls the refresh with
    // the gate closed and again with it open. The second half shows that the first call had
    // something to change and held back.
    void aClosedGateChangesNothing()
    {
        QVERIFY(f->window.show());
        connectAndList({{u"a.txt"_qs}});
        focusList(MenuWindowFocus::Files);
        Toolbar_Main& toolbar = *w().ToolbarMain();
        item(u"ItemNewMenu").SetEnabled(false);
        item(u"ServerConnectMenu").SetEnabled(false);
        toolbar.UploadButton->SetEnabled(false);
        toolbar.OpenButton->SetEnabled(true);
        // While this flag is false, Interface_EnableMenuItems must leave menu items and toolbar
        // alike as they are.
        w().Status_EnableMenuItems = false;
        w().Interface_EnableMenuItems();
        QVERIFY(!item(u"ItemNewMenu").Enabled());
        QVERIFY(!item(u"ServerConnectMenu").Enabled());
        QVERIFY(!toolbar.UploadButton->Enabled());
        w().Status_EnableMenuItems = true;
        w().Interface_EnableMenuItems();
        QVERIFY(item(u"ItemNewMenu").Enabled());
        QVERIFY(toolbar.UploadButton->Enabled());
    }

    void recordingTheSameListRefreshesTheBar()
    {
        QVERIFY(f->window.show());
        addServerRow(u"Alpha"_qs);
        select(*w().LB_Servers(), {0});
        w().Interface_SetFocusedControl(&*w().LB_Servers());
        QVERIFY(item(u"ServerSettingsMenu").Enabled());
        // Spoils the state on purpose. Recording the list that is already recorded must still
        // refresh the bar, so an early return for an unchanged list would leave this item off.
        item(u"ServerSettingsMenu").SetEnabled(false);
        w().Interface_SetFocusedControl(&*w().LB_Servers());
        QVERIFY(item(u"ServerSettingsMenu").Enabled());
    }

    void aTextFieldTakingTheFocusKeepsTheList()
    {
        QVERIFY(f->window.show());
        connectAndList({{u"a.txt"_qs}});
        focusList(MenuWindowFocus::Files);
        // ED_Site is on panel 1, so that panel has to be in front before the field can take the
        // keyboard focus.
        w().Interface_SelectPanel(1);
        w().ED_Site()->setFocus();
        // Focus may arrive only after events are processed, so the check retries instead of
        // looking once.
        QTRY_VERIFY(w().ED_Site()->hasFocus());
        // The recorded list is separate from Qt's focus widget: the field now has the keyboard,
        // yet menus still refer to the remote list.
        QVERIFY(w().Interface_FocusedList() == FocusedList::Files);
    }

    // The enabled column names the managed items expected across the four menus. The three
    // transfer mode items are left out here; the test adds them itself where they apply.
    void theBarShowsTheRules_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<MenuWindowFocus>("focus");
        QTest::addColumn<QList<int>>("remoteRows");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("enabled");
        using F = MenuWindowFocus;
        // The items open to an idle, connected window with the remote list focused, whatever is
        // selected. onRow adds those that need a selection. For one file that makes 9 + 5 +
        // ItemEditMenu = 15 names, and 18 with the three modes.
        const QStringList remoteIdle{u"ItemNewMenu"_qs, u"DirectoryNewMenu"_qs, u"DirectoryHomeDirectoryMenu"_qs,
                                     u"DirectoryAddToFavoritesMenu"_qs, u"DirectoryRefreshMenu"_qs,
                                     u"ServerShowInvisibleFiles"_qs, u"ServerSendFTPCommandMenu"_qs,
                                     u"TransferUploadMenu"_qs, u"ServerConnectMenu"_qs};
        const QStringList onRow{u"ItemRenameMenu"_qs, u"ItemDuplicateMenu"_qs, u"ItemDeleteMenu"_qs,
                                u"ItemGetInfoMenu"_qs, u"TransferDownloadMenu"_qs};
        // No remote row is selected, but the test always selects server row 0, which is what
        // enables Duplicate, Delete, Rename and Settings for servers.
        QTest::newRow("server list, a row, not connected")
            << 0 << F::Servers << QList<int>{} << false << false
            << QStringList{u"ServerNewMenu"_qs, u"ServerDuplicateMenu"_qs, u"ServerDeleteMenu"_qs,
                           u"ServerRenameMenu"_qs, u"ServerSettingsMenu"_qs, u"ServerConnectMenu"_qs,
                           u"TransferUploadMenu"_qs};
        QTest::newRow("remote, nothing selected") << 2 << F::Files << QList<int>{} << false << true << remoteIdle;
        QTest::newRow("remote, one file")
            << 2 << F::Files << QList<int>{0} << false << true << remoteIdle + onRow + QStringList{u"ItemEditMenu"_qs};
        // A single folder trades ItemEditMenu for DirectoryCalculateSizeMenu. A file and a folder
        // together, in the next row, get neither.
        QTest::newRow("remote, one folder") << 2 << F::Files << QList<int>{1} << false << true
                                            << remoteIdle + onRow + QStringList{u"DirectoryCalculateSizeMenu"_qs};
        QTest::newRow("remote, a file and a folder") << 2 << F::Files << QList<int>{0, 1} << false << true
                                                     << remoteIdle + onRow;
        // While a command runs only disconnecting and aborting remain, even though a file is
        // selected.
        QTest::newRow("remote, busy")
            << 2 << F::Files << QList<int>{0} << true << true
            << QStringList{u"ServerConnectMenu"_qs, u"TransferAbortMenu"_qs};
        // Row 0 is selected in the remote list, not in the local one. The items that act on a row
        // must therefore stay off, because the focused list decides.
        QTest::newRow("remote page, local list")
            << 2 << F::FilesLocal << QList<int>{0} << false << true
            << QStringList{u"ItemNewMenu"_qs, u"DirectoryNewMenu"_qs, u"DirectoryHomeDirectoryMenu"_qs,
                           u"DirectoryBackMenu"_qs, u"DirectoryForwardMenu"_qs, u"DirectoryRefreshMenu"_qs,
                           u"TransferUploadMenu"_qs, u"ServerConnectMenu"_qs};
        // A selected remote row is not enough: without a focused file list, or on pages 1 and 3
        // below, only the Connect item stays enabled.
        QTest::newRow("remote page, no file list") << 2 << F::None << QList<int>{0} << false << true
                                                   << QStringList{u"ServerConnectMenu"_qs};
        QTest::newRow("settings page") << 1 << F::Files << QList<int>{0} << false << true
                                       << QStringList{u"ServerConnectMenu"_qs};
        QTest::newRow("history page") << 3 << F::Files << QList<int>{0} << false << false
                                      << QStringList{u"ServerConnectMenu"_qs};
    }
    void theBarShowsTheRules()
    {
        QFETCH(int, page);
        QFETCH(MenuWindowFocus, focus);
        QFETCH(QList<int>, remoteRows);
        QFETCH(bool, busy);
        QFETCH(bool, connected);
        QFETCH(QStringList, enabled);
        QVERIFY(f->window.show());
        addServerRow(u"Alpha"_qs);
        connectAndList({{u"a.txt"_qs}, {u"docs"_qs, true}});
        addLocalRows({{u"b.txt"_qs}});
        w().Interface_SelectPanel(page);
        select(*w().LB_Servers(), {0});
        focusList(focus);
        select(*w().LB_Files(), remoteRows);
        w().Status_Idle = !busy;
        // As after a connection started from the selected row: Open off, Close on.
        Toolbar_Main& toolbar = *w().ToolbarMain();
        // These three buttons are inputs to the rules, not results. Open and Close tell whether
        // there is a connection, and so choose between "Connect" and "Disconnect"; Abort goes with
        // TransferAbortMenu.
        toolbar.OpenButton->SetEnabled(!connected);
        toolbar.CloseButton->SetEnabled(connected);
        toolbar.AbortButton->SetEnabled(busy);

        QStringList shown;
        // Each menu is opened from the bar as a user would do it, and the test calls no refresh
        // itself, so the states read here are those a shown menu presents.
        for (const char16_t* menuName : {u"ServerMenu", u"DirectoryMenu", u"ItemMenu", u"TransferMenu"}) {
            QMenu* menu = openFromBar(menuName);
            QVERIFY2(menu, qPrintable(QString::fromUtf16(menuName)));
            shown += enabledManaged(*menu);
            // Pictures are kept for two rows only: all four menus for "remote, one file", such as
            // menus-ItemMenu-one-file.png, and the transfer menu alone for "remote, busy".
            if (QString::fromUtf8(QTest::currentDataTag()) == u"remote, one file" ||
                (QString::fromUtf8(QTest::currentDataTag()) == u"remote, busy" && menuName == std::u16string_view(u"TransferMenu")))
                QVERIFY(savePicture(*menu, QString::fromUtf16(menuName) + (busy ? u"-busy"_qs : u"-one-file"_qs)));
            if (menuName == std::u16string_view(u"TransferMenu")) {
                // The modes sit in a submenu that enabledManaged does not enter, so they are read
                // from it directly, without popping it up.
                QMenu* modes = item(u"TransferModeMenu").menu();
                shown += enabledManaged(*modes);
            }
            menu->close();
            // The menu must be gone before the next one is opened from the bar.
            QTRY_VERIFY(!menu->isVisible());
        }
        // Both lists are sorted before they are compared, so the test fixes which items are
        // enabled and not their order in the menus.
        shown.sort();
        QStringList expected = enabled;
        // A transfer mode can be chosen only on the remote page, with the remote list focused and
        // no command running.
        if (page == 2 && focus == MenuWindowFocus::Files && !busy)
            expected += {u"TransferModeAutomaticMenu"_qs, u"TransferModeTextMenu"_qs, u"TransferModeBinaryMenu"_qs};
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(item(u"ServerConnectMenu").Text(), connected ? u"Disconnect"_qs : u"Connect"_qs);
        // The shortcut changes together with the text: Ctrl+K connects and Ctrl+U disconnects.
        QCOMPARE(item(u"ServerConnectMenu").Shortcut(), connected ? u"Ctrl+U"_qs : u"Ctrl+K"_qs);
        // The toolbar agrees with the items it stands for.
        if (page == 2) {
            QCOMPARE(toolbar.DownloadButton->Enabled(), item(u"TransferDownloadMenu").Enabled());
            QCOMPARE(toolbar.EditButton->Enabled(), item(u"ItemEditMenu").Enabled());
            QCOMPARE(toolbar.DeleteButton->Enabled(), item(u"ItemDeleteMenu").Enabled());
            QCOMPARE(toolbar.GetInfoButton->Enabled(), item(u"ItemGetInfoMenu").Enabled());
            QCOMPARE(toolbar.UploadButton->Enabled(), item(u"TransferUploadMenu").Enabled());
        }
    }

    void theModeChosenFromTheBarLeavesOneMark()
    {
        QVERIFY(f->window.show());
        connectAndList({{u"a.txt"_qs}});
        focusList(MenuWindowFocus::Files);
        // Starts with Text marked, so the click on Binary has a mark to clear as well as one to
        // set.
        item(u"TransferModeTextMenu").SetChecked(true);
        QMenu* menu = openFromBar(u"TransferMenu");
        QVERIFY(menu);
        QMenu* modes = item(u"TransferModeMenu").menu();
        // popup takes global coordinates, so the top right corner of the submenu's entry is mapped
        // from the open menu to the screen.
        modes->popup(menu->mapToGlobal(menu->actionGeometry(&item(u"TransferModeMenu")).topRight()));
        QTRY_VERIFY(modes->isVisible());
        QAction* binary = &item(u"TransferModeBinaryMenu");
        // A real click in the middle of the entry, so the choice takes the path of a user's mouse
        // and not a direct call.
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->actionGeometry(binary).center());
        QTRY_VERIFY(item(u"TransferModeBinaryMenu").Checked());
        QVERIFY(!item(u"TransferModeAutomaticMenu").Checked());
        QVERIFY(!item(u"TransferModeTextMenu").Checked());
        // "I" is FTP's type code for binary and "A" the one for text, as the two-window tests
        // show. Automatic answers with an empty string.
        QCOMPARE(w().FTP_Handler_TransferType(nullptr), u"I"_qs);
    }

    // Each row gives the state and the one item that should answer; an empty name means the key
    // must run nothing. One key can belong to several items, so page, focus and busy state decide
    // between them.
    void sharedKeysReachTheFirstEnabledItem_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<MenuWindowFocus>("focus");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("reached");
        using F = MenuWindowFocus;
        const auto ctrl = [](Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); };
        const auto ctrlShift = [](Qt::Key k) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, k); };
        QTest::newRow("servers, Ctrl+Shift+N") << 0 << F::Servers << false << ctrlShift(Qt::Key_N) << u"ServerNewMenu"_qs;
        QTest::newRow("servers, Ctrl+D") << 0 << F::Servers << false << ctrl(Qt::Key_D) << u"ServerDuplicateMenu"_qs;
        QTest::newRow("servers, Ctrl+Backspace") << 0 << F::Servers << false << ctrl(Qt::Key_Backspace) << u"ServerDeleteMenu"_qs;
        QTest::newRow("servers, Ctrl+Shift+S") << 0 << F::Servers << false << ctrlShift(Qt::Key_S) << u"ServerSettingsMenu"_qs;
        QTest::newRow("servers, Ctrl+E") << 0 << F::Servers << false << ctrl(Qt::Key_E) << QString();
        QTest::newRow("servers, Ctrl+Shift+F") << 0 << F::Servers << false << ctrlShift(Qt::Key_F) << QString();
        // On the server page with the local list focused the answers are mixed: Ctrl+Shift+N still
        // makes a new server, while Ctrl+D and Ctrl+Backspace act on the local file and
        // Ctrl+Shift+S reaches nothing.
        QTest::newRow("beside servers, local, Ctrl+Shift+N") << 0 << F::FilesLocal << false << ctrlShift(Qt::Key_N) << u"ServerNewMenu"_qs;
        QTest::newRow("beside servers, local, Ctrl+Shift+F") << 0 << F::FilesLocal << false << ctrlShift(Qt::Key_F) << u"DirectoryAddToFavoritesMenu"_qs;
        QTest::newRow("beside servers, local, Ctrl+D") << 0 << F::FilesLocal << false << ctrl(Qt::Key_D) << u"ItemDuplicateMenu"_qs;
        QTest::newRow("beside servers, local, Ctrl+Backspace") << 0 << F::FilesLocal << false << ctrl(Qt::Key_Backspace) << u"ItemDeleteMenu"_qs;
        QTest::newRow("beside servers, local, Ctrl+E") << 0 << F::FilesLocal << false << ctrl(Qt::Key_E) << u"ItemEditMenu"_qs;
        QTest::newRow("beside servers, local, Ctrl+Shift+S") << 0 << F::FilesLocal << false << ctrlShift(Qt::Key_S) << QString();
        QTest::newRow("remote, Ctrl+Shift+F") << 2 << F::Files << false << ctrlShift(Qt::Key_F) << u"DirectoryAddToFavoritesMenu"_qs;
        QTest::newRow("remote, Ctrl+Shift+N") << 2 << F::Files << false << ctrlShift(Qt::Key_N) << u"DirectoryNewMenu"_qs;
        QTest::newRow("remote, Ctrl+D") << 2 << F::Files << false << ctrl(Qt::Key_D) << u"ItemDuplicateMenu"_qs;
        QTest::newRow("remote, Ctrl+Backspace") << 2 << F::Files << false << ctrl(Qt::Key_Backspace) << u"ItemDeleteMenu"_qs;
        QTest::newRow("remote, Ctrl+E") << 2 << F::Files << false << ctrl(Qt::Key_E) << u"ItemEditMenu"_qs;
        QTest::newRow("remote, Ctrl+Shift+S") << 2 << F::Files << false << ctrlShift(Qt::Key_S) << QString();
        // The same keys as in the idle remote rows, now with a command running: the items behind
        // them are disabled, so nothing may be chosen.
        QTest::newRow("remote busy, Ctrl+E") << 2 << F::Files << true << ctrl(Qt::Key_E) << QString();
        QTest::newRow("remote busy, Ctrl+Shift+N") << 2 << F::Files << true << ctrlShift(Qt::Key_N) << QString();
        QTest::newRow("remote page, local, Ctrl+Shift+F") << 2 << F::FilesLocal << false << ctrlShift(Qt::Key_F) << u"DirectoryAddToFavoritesMenu"_qs;
        QTest::newRow("remote page, local, Ctrl+Shift+N") << 2 << F::FilesLocal << false << ctrlShift(Qt::Key_N) << u"DirectoryNewMenu"_qs;
    }
    void sharedKeysReachTheFirstEnabledItem()
    {
        // keyClick hands the press and release straight to the focused widget inside this process.
        // It has no way to report a failure, so the function returns true.
        sharedKeyReachesTheFirstEnabledItem([](QKeyCombination key) {
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            return true;
        });
    }

    // The same keys as the X server sends them, through the platform's own key
    // dispatch and the window manager, where Qt drops a key two enabled
    // shortcuts share. Runs on a display of its own only.
    void sharedKeysFromTheXServer_data() { sharedKeysReachTheFirstEnabledItem_data(); }
    void sharedKeysFromTheXServer()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        sharedKeyReachesTheFirstEnabledItem([this](QKeyCombination key) {
            QWidget* const window = &w();
            // xdotool types into whatever window the X server has focused, so ours must hold that
            // focus first. False makes the caller's QVERIFY fail.
            if (!twtest::FocusWindow(*window, kMenuWindowXWaitMs))
                return false;
            // The press is handled before its release arrives: once the release
            // is in, whatever the key was going to run has run.
            ReleaseWatch release(key.key());
            QString keys;
            if (key.keyboardModifiers() & Qt::ControlModifier)
                keys += u"ctrl+"_qs;
            if (key.keyboardModifiers() & Qt::ShiftModifier)
                keys += u"shift+"_qs;
            // Letter values of Qt::Key are the capitals' character codes, so Key_N becomes 'N' and
            // then 'n'. Shift is already written out, so Ctrl+Shift+N gives "ctrl+shift+n" and
            // Ctrl+Backspace gives "ctrl+BackSpace".
            keys += key.key() == Qt::Key_Backspace ? u"BackSpace"_qs : QChar(char16_t(key.key())).toLower();
            // execute blocks until xdotool ends and returns 0 only on success, so a missing
            // program fails the row at once and does not run into the long wait.
            return QProcess::execute(u"xdotool"_qs, {u"key"_qs, keys}) == 0
                && twtest::WaitUntil([&] { return release.seen; }, kMenuWindowXWaitMs);
        });
    }

    // Tab from a local row once round the page: every control it stops at is
    // shown, and Up there changes no remote folder.
    void tabStopsOnlyAtShownControls_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("servers") << 0;
        QTest::newRow("remote") << 2;
    }
    void tabStopsOnlyAtShownControls()
    {
        QFETCH(int, page);
        QVERIFY(f->window.show());
        addServerRow(u"Alpha"_qs);
        // A folder several levels deep, so that going up from it would be a real change of folder
        // and leave a ChangeDirectory line in the recorded calls.
        f->connectAndList({{u"a.txt"_qs}}, u"/home/user/deep"_qs);
        addLocalRows({{u"b.txt"_qs}});
        w().Interface_SelectPanel(page);
        select(*w().LB_Files_Local(), {0});
        focusList(MenuWindowFocus::FilesLocal);
        QWidget* const start = QApplication::focusWidget();
        QStringList stops;
        // Focus is still on the starting widget before the first Tab, hence the i == 0 exception.
        // The limit of 20 ends the loop if Tab never comes back, and the comparison after it then
        // fails.
        for (int i = 0; i < 20 && (i == 0 || QApplication::focusWidget() != start); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            stops << now->objectName();
            // On failure the message lists the stops so far by object name; the last one is the
            // control that was not shown.
            QVERIFY2(tw::ShownInWindow(now), qPrintable(stops.join(u", ")));
            QTest::keyClick(now, Qt::Key_Up);
            // The whole record of calls is searched after each stop, so the first control where Up
            // changes the remote folder is the last name in the message.
            QVERIFY2(!f->connection().calls.join(u' ').contains(u"ChangeDirectory"),
                     qPrintable(stops.join(u", ") + u": "_qs + f->connection().calls.join(u", ")));
        }
        QCOMPARE(QApplication::focusWidget(), start);
    }

    // Both file lists hold a selected row: only the focused list is framed.
    void theFocusedListIsFramed_data()
    {
        QTest::addColumn<MenuWindowFocus>("focus");
        QTest::newRow("remote") << MenuWindowFocus::Files;
        QTest::newRow("local") << MenuWindowFocus::FilesLocal;
    }
    void theFocusedListIsFramed()
    {
        QFETCH(MenuWindowFocus, focus);
        QVERIFY(f->window.show());
        connectAndList({{u"a.txt"_qs}});
        addLocalRows({{u"b.txt"_qs}});
        select(*w().LB_Files(), {0});
        select(*w().LB_Files_Local(), {0});
        focusList(focus);
        tw::test::settle();
        QVERIFY(f->window.savePicture(u"focused-list-"_qs + QString::fromUtf8(QTest::currentDataTag())));
        for (tw::ListBox* list : {&*w().LB_Files(), &*w().LB_Files_Local()}) {
            const QImage image = list->viewport()->grab().toImage();
            const QRgb frame = list->palette().color(QPalette::Active, QPalette::Highlight).rgb();
            // Samples the middle pixel of the viewport's bottom edge, where the frame would be.
            // Comparing two booleans checks both ways: the focused list must show the highlight
            // colour there and the other list must not.
            QCOMPARE(image.pixel(image.width() / 2, image.height() - 1) == frame, list == listFor(focus));
        }
    }

    void onlyTheFrontWindowAnswers()
    {
        QVERIFY(f->window.show());
        // A QPointer turns null when its window is deleted, so the test can ask about the second
        // window after it has been closed.
        QPointer<Dlg_Main> second(MainWindowFixture::designedWindow());
        second->Show();
        QVERIFY(QTest::qWaitForWindowExposed(second.data()));
        second->activateWindow();
        // Activation takes effect through events. The router must already see the second window in
        // front, or FileClose would go to the wrong one.
        QTRY_COMPARE(tw::Router().FrontWindow(), second.data());
        QVERIFY(tw::Router().ChooseByName(u"FileClose"));
        // Either outcome counts as closed: the object is gone, or it still exists and reports
        // itself closed.
        QTRY_VERIFY(!second || second->IsClosed());
        QVERIFY(!w().IsClosed());
        // The marks are the bar's: a mode chosen now answers in the other window too.
        w().activateWindow();
        QTRY_COMPARE(tw::Router().FrontWindow(), &w());
        QVERIFY(tw::Router().ChooseByName(u"TransferModeTextMenu"));
        QCOMPARE(w().FTP_Handler_TransferType(nullptr), u"A"_qs);
        // If closing already destroyed the window the pointer is null, and deleting null does
        // nothing.
        delete second.data();
    }

    void aModeChosenInOneWindowAnswersInTheOther()
    {
        QVERIFY(f->window.show());
        QPointer<Dlg_Main> second(MainWindowFixture::designedWindow());
        // Chosen once while both windows exist; each must then answer "I", because the mark
        // belongs to the shared menu item.
        QVERIFY(tw::Router().ChooseByName(u"TransferModeBinaryMenu"));
        QCOMPARE(second->FTP_Handler_TransferType(nullptr), u"I"_qs);
        QCOMPARE(w().FTP_Handler_TransferType(nullptr), u"I"_qs);
        // A window opened afterwards checks Automatic beside it, and Automatic answers.
        QPointer<Dlg_Main> third(MainWindowFixture::designedWindow());
        // Opening the third window sets Automatic without clearing Binary, so two marks stand side
        // by side. The next line shows which one wins: the answer is empty, not "I".
        QVERIFY(item(u"TransferModeAutomaticMenu").Checked() && item(u"TransferModeBinaryMenu").Checked());
        QCOMPARE(w().FTP_Handler_TransferType(nullptr), QString());
        delete third.data();
        delete second.data();
    }
};

// The test class is declared in this source file, so its generated moc code is included here,
// after the full declaration.
TW_TEST_MAIN(TstMenuWindow)
#include "tst_menu_window.moc"
