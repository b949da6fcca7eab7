/*
 * Checks the rules that turn a window's state into enabled menu items, button states and the text
 * of the Connect item, and those that route a command to the remote or the local list. No window
 * is involved: a row builds a state with a chain of facts starting at st(), the rules compute a
 * result, and helpers flatten it into a sorted list of names and a string of five signs. Most rows
 * differ from a neighbour by one or two facts, so a failure points to the fact that was misread.
 */
#include "mainwindow/menus/menu_command_route.h"
#include "mainwindow/menus/menu_enabling.h"

#include <QtTest>

#include <algorithm>

#include "support/test_main.h"

namespace {

// A state put together one fact at a time, as the rows below read.
struct TstMenuRulesState {
    // Facts a chain does not name keep the defaults of the state, and the rows rely on these:
    // idle, gate open, no list focused and nothing selected.
    MenuEnablingState s;
    // Returning a reference to the object lets the facts be chained. The temporary from st() ends
    // with the full expression, so a chain has to copy the state out with .s, or be copied whole,
    // in the same statement.
    TstMenuRulesState& page(MenuPage p) { s.page = p; return *this; }
    TstMenuRulesState& focus(FocusedList f) { s.focus = f; return *this; }
    TstMenuRulesState& busy() { s.idle = false; return *this; }
    TstMenuRulesState& gateClosed() { s.enableMenuItems = false; return *this; }
    TstMenuRulesState& server() { s.serverRowSelected = true; return *this; }
    TstMenuRulesState& remoteFile() { s.remoteRowSelected = true; return *this; }
    // Sets three flags together, because a folder as the first selected row also means that a row
    // is selected and that the selection holds a folder.
    TstMenuRulesState& remoteFolderFirst() { s.remoteRowSelected = s.firstRemoteRowIsFolder = s.selectionHasAFolder = true; return *this; }
    TstMenuRulesState& local() { s.localRowSelected = true; return *this; }
    // Leaves the first-row flag alone: together with remoteFile() it describes a file first and a
    // folder somewhere after it.
    TstMenuRulesState& folderInSelection() { s.selectionHasAFolder = true; return *this; }
    TstMenuRulesState& open() { s.openButton = true; return *this; }
    TstMenuRulesState& close() { s.closeButton = true; return *this; }
    TstMenuRulesState& abort() { s.abortButton = true; return *this; }
    TstMenuRulesState& back() { s.navBarBack = true; return *this; }
    TstMenuRulesState& forward() { s.navBarForward = true; return *this; }
};

TstMenuRulesState st() { return {}; }

// Buttons as five signs, Download Upload Edit Delete GetInfo: + on, - off, . left alone.
QString tstMenuRules_Buttons(const MenuEnablingResult& r)
{
    // Off and left alone get different signs because they are different results: "-----" switches
    // all five buttons off, "....." writes to none. "-+---" has only Upload on.
    QString signs;
    for (ButtonWrite b : r.buttons)
        signs += b == ButtonWrite::On ? u'+' : b == ButtonWrite::Off ? u'-' : u'.';
    return signs;
}

QStringList tstMenuRules_Enabled(const MenuEnablingResult& r)
{
    QStringList names;
    // The enabled flags and the item names share one index, so position i in both stands for the
    // same item.
    for (std::size_t i = 0; i < kMenuEnablingItemCount; ++i) {
        if (r.enabled[i])
            names << QString::fromUtf16(kMenuEnablingItemNames[i]);
    }
    // Expected lists are joined from several parts, so order must not count. Duplicates are kept:
    // a name expected twice fails the comparison.
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The page-2 items the focused remote list switches on while idle, before the selection's.
const QStringList kTstMenuRulesRemoteIdle{
    u"ItemNewMenu"_qs, u"DirectoryNewMenu"_qs, u"DirectoryHomeDirectoryMenu"_qs, u"DirectoryRefreshMenu"_qs,
    u"DirectoryAddToFavoritesMenu"_qs, u"ServerShowInvisibleFiles"_qs, u"ServerSendFTPCommandMenu"_qs,
    u"TransferUploadMenu"_qs, u"TransferModeAutomaticMenu"_qs, u"TransferModeTextMenu"_qs,
    u"TransferModeBinaryMenu"_qs};
// Back and Forward belong to the fixed set here, while the remote list gets them from its history.
// Showing invisible files, raw commands and the transfer modes are missing because they apply to
// the remote side only.
const QStringList kTstMenuRulesLocalIdle{
    u"ItemNewMenu"_qs, u"DirectoryNewMenu"_qs, u"DirectoryHomeDirectoryMenu"_qs, u"DirectoryBackMenu"_qs,
    u"DirectoryForwardMenu"_qs, u"DirectoryRefreshMenu"_qs, u"TransferUploadMenu"_qs};
// Needs a selected server row and the focus on the server list; with either one missing only
// ServerNewMenu is left.
const QStringList kTstMenuRulesServerRow{u"ServerNewMenu"_qs, u"ServerSettingsMenu"_qs, u"ServerDuplicateMenu"_qs,
                                         u"ServerDeleteMenu"_qs, u"ServerRenameMenu"_qs, u"TransferUploadMenu"_qs};
// Upload is not part of this set: on the server page it depends on a selected server row, so the
// rows add it where one exists.
const QStringList kTstMenuRulesLocalBesideServers{
    u"ServerNewMenu"_qs, u"ItemNewMenu"_qs, u"DirectoryNewMenu"_qs, u"DirectoryHomeDirectoryMenu"_qs,
    u"DirectoryBackMenu"_qs, u"DirectoryForwardMenu"_qs, u"DirectoryRefreshMenu"_qs};
// Edit is kept out because a folder in the selection takes it away, while these five stay on for
// files and folders alike.
const QStringList kTstMenuRulesLocalSelection{u"ItemRenameMenu"_qs, u"ItemDuplicateMenu"_qs, u"ItemDeleteMenu"_qs,
                                              u"DirectoryAddToFavoritesMenu"_qs, u"DirectoryCalculateSizeMenu"_qs};

} // namespace

// Needed for the types to pass through test data columns and be fetched again by the test
// functions.
Q_DECLARE_METATYPE(MenuEnablingState)
Q_DECLARE_METATYPE(ConnectLabel)
Q_DECLARE_METATYPE(MenuPage)
Q_DECLARE_METATYPE(FocusedList)
Q_DECLARE_METATYPE(MenuCommandRoute)

class TstMenuEnablingRules : public QObject {
    Q_OBJECT

private slots:
    // The expected names have to be complete, not just included, so an item that is wrongly
    // switched on fails a row as well as a missing one.
    void itemsButtonsAndConnectFollowTheRules_data()
    {
        QTest::addColumn<MenuEnablingState>("state");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<ConnectLabel>("connect");
        QTest::addColumn<QString>("buttons");
        using P = MenuPage;
        using F = FocusedList;
        const QStringList connect{u"ServerConnectMenu"_qs};
        const QStringList abort{u"TransferAbortMenu"_qs};

        // Even with nothing to enable the buttons are written as off, while the Connect text is
        // left as it was.
        QTest::newRow("no connection button: Connect off and unchanged")
            << st().page(P::ServerSettings).s << QStringList() << ConnectLabel::Unchanged << u"-----"_qs;
        // Open wins over Close when both are on, so the text is Connect; Close by itself gives
        // Disconnect.
        QTest::newRow("Open and Close both on: Connect")
            << st().page(P::ServerSettings).open().close().s << connect << ConnectLabel::Connect << u"-----"_qs;
        QTest::newRow("Close only: Disconnect")
            << st().page(P::History).close().s << connect << ConnectLabel::Disconnect << u"-----"_qs;
        // The focused remote list and its selected file change nothing here: only the remote and
        // the server page look at lists.
        QTest::newRow("settings page while a task runs: only Connect and Abort")
            << st().page(P::ServerSettings).focus(F::Files).remoteFile().close().abort().s << connect + abort
            << ConnectLabel::Disconnect << u"-----"_qs;
        QTest::newRow("history page: nothing, not even New server")
            << st().page(P::History).focus(F::History).server().s << QStringList() << ConnectLabel::Unchanged
            << u"-----"_qs;

        // Being busy outweighs history and selection. Connect and Abort remain because they follow
        // their own buttons and not the idle state.
        QTest::newRow("remote list busy: all off, Back too")
            << st().page(P::Remote).focus(F::Files).remoteFile().busy().back().forward().close().abort().s
            << connect + abort << ConnectLabel::Disconnect << u"-----"_qs;
        // Upload needs no remote selection, only the idle remote list, so its button is the single
        // one on.
        QTest::newRow("remote list idle, nothing selected, history both ways")
            << st().page(P::Remote).focus(F::Files).back().forward().s
            << kTstMenuRulesRemoteIdle + QStringList{u"DirectoryBackMenu"_qs, u"DirectoryForwardMenu"_qs}
            << ConnectLabel::Unchanged << u"-+---"_qs;
        QTest::newRow("remote list idle, one file")
            << st().page(P::Remote).focus(F::Files).remoteFile().s
            << kTstMenuRulesRemoteIdle + QStringList{u"ItemRenameMenu"_qs, u"ItemDuplicateMenu"_qs,
                                                     u"ItemDeleteMenu"_qs, u"ItemEditMenu"_qs,
                                                     u"ItemGetInfoMenu"_qs, u"TransferDownloadMenu"_qs}
            << ConnectLabel::Unchanged << u"+++++"_qs;
        // A folder in front trades Edit for Calculate Size, and the Edit button goes off with its
        // menu item: "++-++".
        QTest::newRow("remote list idle, first row a folder")
            << st().page(P::Remote).focus(F::Files).remoteFolderFirst().s
            << kTstMenuRulesRemoteIdle + QStringList{u"DirectoryCalculateSizeMenu"_qs, u"ItemRenameMenu"_qs,
                                                     u"ItemDuplicateMenu"_qs, u"ItemDeleteMenu"_qs,
                                                     u"ItemGetInfoMenu"_qs, u"TransferDownloadMenu"_qs}
            << ConnectLabel::Unchanged << u"++-++"_qs;
        // Neither Edit nor Calculate Size: the folder in the selection rules out the first, the
        // file in front of it the second.
        QTest::newRow("remote list idle, a file first and a folder after it")
            << st().page(P::Remote).focus(F::Files).remoteFile().folderInSelection().s
            << kTstMenuRulesRemoteIdle + QStringList{u"ItemRenameMenu"_qs, u"ItemDuplicateMenu"_qs,
                                                     u"ItemDeleteMenu"_qs, u"ItemGetInfoMenu"_qs,
                                                     u"TransferDownloadMenu"_qs}
            << ConnectLabel::Unchanged << u"++-++"_qs;
        // The selected remote file does not count while the local list has the focus, so Download,
        // Rename and the other selection items stay off.
        QTest::newRow("local list idle, nothing selected, no history: Back and Forward on")
            << st().page(P::Remote).focus(F::FilesLocal).remoteFile().s << kTstMenuRulesLocalIdle
            << ConnectLabel::Unchanged << u"-+---"_qs;
        QTest::newRow("local list idle, one file")
            << st().page(P::Remote).focus(F::FilesLocal).local().s
            << kTstMenuRulesLocalIdle + kTstMenuRulesLocalSelection + QStringList{u"ItemEditMenu"_qs}
            << ConnectLabel::Unchanged << u"-+++-"_qs;
        // Only Edit is lost. Calculate Size does not ask here whether the folder comes first,
        // unlike in the remote list.
        QTest::newRow("local list idle, a folder among the selection")
            << st().page(P::Remote).focus(F::FilesLocal).local().folderInSelection().s
            << kTstMenuRulesLocalIdle + kTstMenuRulesLocalSelection << ConnectLabel::Unchanged << u"-+-+-"_qs;
        QTest::newRow("local list busy")
            << st().page(P::Remote).focus(F::FilesLocal).local().busy().s << QStringList()
            << ConnectLabel::Unchanged << u"-----"_qs;
        // Both lists have a selection but neither is recorded as focused, so the selections are
        // ignored and Connect alone is on.
        QTest::newRow("remote page before any list had the focus")
            << st().page(P::Remote).remoteFile().local().close().s << connect << ConnectLabel::Disconnect
            << u"-----"_qs;
        QTest::newRow("remote page, server list still focused")
            << st().page(P::Remote).focus(F::Servers).server().remoteFile().s << QStringList()
            << ConnectLabel::Unchanged << u"-----"_qs;

        // The server page does not look at the idle state: a running task leaves the row's
        // commands available.
        QTest::newRow("servers: a row selected and focused, also while busy")
            << st().page(P::Servers).focus(F::Servers).server().busy().open().s << kTstMenuRulesServerRow + connect
            << ConnectLabel::Connect << u"-+++-"_qs;
        QTest::newRow("servers: focused without a selected row")
            << st().page(P::Servers).focus(F::Servers).s << QStringList{u"ServerNewMenu"_qs}
            << ConnectLabel::Unchanged << u"-----"_qs;
        QTest::newRow("servers: a row selected, no list focused yet")
            << st().page(P::Servers).server().s << QStringList{u"ServerNewMenu"_qs} << ConnectLabel::Unchanged
            << u"-----"_qs;
        // Focus decides whose commands are on, so the server row's rename and delete stay off. The
        // row still counts as the target of an upload and switches Upload on, item and button.
        QTest::newRow("servers: a row selected, the local list focused")
            << st().page(P::Servers).focus(F::FilesLocal).server().s
            << kTstMenuRulesLocalBesideServers + QStringList{u"TransferUploadMenu"_qs} << ConnectLabel::Unchanged
            << u"-+---"_qs;
        // The reverse of the row above: no server row, so no Upload, but the local selection
        // brings Edit and Delete. Busy does not matter, whereas on the remote page it switches the
        // local list's items off.
        QTest::newRow("servers: the local list focused with a selection, no server row, busy")
            << st().page(P::Servers).focus(F::FilesLocal).local().busy().s
            << kTstMenuRulesLocalBesideServers + kTstMenuRulesLocalSelection + QStringList{u"ItemEditMenu"_qs}
            << ConnectLabel::Unchanged << u"--++-"_qs;
    }
    void itemsButtonsAndConnectFollowTheRules()
    {
        QFETCH(MenuEnablingState, state);
        QFETCH(QStringList, enabled);
        QFETCH(ConnectLabel, connect);
        QFETCH(QString, buttons);
        const MenuEnablingResult result = MenuEnabling_Compute(state);
        // Checked first because the other fields mean something only when the result is to be
        // applied.
        QVERIFY(result.applies);
        QCOMPARE(tstMenuRules_Enabled(result), sorted(enabled));
        QCOMPARE(result.connect, connect);
        QCOMPARE(tstMenuRules_Buttons(result), buttons);
    }

    // Open and Abort are set so that an open gate would have switched on Connect and the abort
    // item; with the gate closed neither stage may write anything.
    void aClosedGateWritesNothing()
    {
        const MenuEnablingState state = st().gateClosed().page(MenuPage::Remote).focus(FocusedList::Files).open().abort().s;
        for (const MenuEnablingResult& result : {MenuEnabling_Base(state), MenuEnabling_Compute(state)}) {
            QVERIFY(!result.applies);
            QCOMPARE(result.connect, ConnectLabel::Unchanged);
            QCOMPARE(tstMenuRules_Buttons(result), u"....."_qs);
            QVERIFY(!result.writeShowInvisibleMark);
        }
    }

    void theFirstStepsReadNoSelection()
    {
        // The state has a focused remote list with a folder selected, yet the base stage gives
        // only Connect and Abort and leaves all buttons alone. Items that depend on the focus or
        // selection come from the full computation.
        const MenuEnablingResult base = MenuEnabling_Base(
            st().page(MenuPage::Remote).focus(FocusedList::Files).remoteFolderFirst().close().abort().s);
        QVERIFY(base.applies);
        QCOMPARE(tstMenuRules_Enabled(base), sorted({u"ServerConnectMenu"_qs, u"TransferAbortMenu"_qs}));
        QCOMPARE(base.connect, ConnectLabel::Disconnect);
        QCOMPARE(tstMenuRules_Buttons(base), u"....."_qs);
    }

    void theInvisibleMarkFollowsTheWindowOnTheRemotePage_data()
    {
        QTest::addColumn<MenuPage>("page");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("written");
        QTest::newRow("remote page, shown") << MenuPage::Remote << true << true;
        QTest::newRow("remote page, hidden") << MenuPage::Remote << false << true;
        QTest::newRow("server list keeps the mark") << MenuPage::Servers << true << false;
        QTest::newRow("settings page keeps the mark") << MenuPage::ServerSettings << true << false;
    }
    void theInvisibleMarkFollowsTheWindowOnTheRemotePage()
    {
        QFETCH(MenuPage, page);
        QFETCH(bool, shown);
        QFETCH(bool, written);
        // The remote list is focused in all rows, so the page alone decides whether the mark is
        // written.
        MenuEnablingState state = st().page(page).focus(FocusedList::Files).s;
        state.showInvisibleFiles = shown;
        const MenuEnablingResult result = MenuEnabling_Compute(state);
        QCOMPARE(result.writeShowInvisibleMark, written);
        // An unwritten mark has no value to compare; the flag alone tells that the menu keeps its
        // present mark.
        if (written)
            QCOMPARE(result.showInvisibleMark, shown);
    }

    void ctrlDAndCtrlBackspaceAreNeverBothOn()
    {
        // Ctrl+D is Duplicate on both menus, Ctrl+Backspace Delete on both.
        for (int page = 0; page < 4; ++page) {
            // Four pages, five focus values and sixteen combinations of facts make 320 states, so
            // the rule is checked over the whole grid and not at a few picked points.
            for (FocusedList focus : {FocusedList::None, FocusedList::Servers, FocusedList::Files,
                                      FocusedList::History, FocusedList::FilesLocal}) {
                // Each bit switches on one fact: 5 is 4 + 1, a selected server row together with a
                // selected remote file, and 8 alone is just busy.
                for (int facts = 0; facts < 16; ++facts) {
                    TstMenuRulesState state = st().page(MenuPage(page)).focus(focus);
                    if (facts & 1)
                        state.server();
                    if (facts & 2)
                        state.local();
                    if (facts & 4)
                        state.remoteFile();
                    if (facts & 8)
                        state.busy();
                    const MenuEnablingResult r = MenuEnabling_Compute(state.s);
                    // Qt treats a key shared by two enabled actions as ambiguous and triggers
                    // neither, so at most one of each pair may be on in any state.
                    QVERIFY(!(r.Enabled(MenuEnablingItem::ItemDuplicateMenu) &&
                              r.Enabled(MenuEnablingItem::ServerDuplicateMenu)));
                    QVERIFY(!(r.Enabled(MenuEnablingItem::ItemDeleteMenu) &&
                              r.Enabled(MenuEnablingItem::ServerDeleteMenu)));
                }
            }
        }
    }

    // The remote list gets commands only when it is focused on its own page. The local list gets
    // them on all four pages, and any other focus routes to nothing.
    void commandsRouteByPageAndFocus_data()
    {
        QTest::addColumn<MenuPage>("page");
        QTest::addColumn<FocusedList>("focus");
        QTest::addColumn<MenuCommandRoute>("route");
        QTest::newRow("remote page, remote list") << MenuPage::Remote << FocusedList::Files << MenuCommandRoute::Remote;
        QTest::newRow("remote page, local list") << MenuPage::Remote << FocusedList::FilesLocal << MenuCommandRoute::Local;
        QTest::newRow("remote page, server list") << MenuPage::Remote << FocusedList::Servers << MenuCommandRoute::Nothing;
        QTest::newRow("remote page, no list") << MenuPage::Remote << FocusedList::None << MenuCommandRoute::Nothing;
        QTest::newRow("remote page, history") << MenuPage::Remote << FocusedList::History << MenuCommandRoute::Nothing;
        QTest::newRow("server list page, local list") << MenuPage::Servers << FocusedList::FilesLocal << MenuCommandRoute::Local;
        // Focus can stay recorded on the remote list after its page has been left. Routing by
        // focus alone would then run a command on a list the user no longer sees.
        QTest::newRow("server list page, remote list left focused")
            << MenuPage::Servers << FocusedList::Files << MenuCommandRoute::Nothing;
        QTest::newRow("settings page, local list") << MenuPage::ServerSettings << FocusedList::FilesLocal << MenuCommandRoute::Local;
        QTest::newRow("history page, remote list") << MenuPage::History << FocusedList::Files << MenuCommandRoute::Nothing;
        QTest::newRow("history page, local list") << MenuPage::History << FocusedList::FilesLocal << MenuCommandRoute::Local;
    }
    void commandsRouteByPageAndFocus()
    {
        QFETCH(MenuPage, page);
        QFETCH(FocusedList, focus);
        QFETCH(MenuCommandRoute, route);
        // Only page and focus go in: selection and idle state have no part in where a command is
        // sent.
        QCOMPARE(MenuCommand_Route(page, focus), route);
    }
};

// The rules take and return plain values, so these tests create no widgets and need no application
// object.
TW_TEST_APPLESS_MAIN(TstMenuEnablingRules)
#include "tst_menu_enabling_rules.moc"
