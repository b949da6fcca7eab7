/*
 * Checks the shared menu bar and the accessor functions that find its items. The bar is built once
 * and shown by each BarWindow, so windows share the very same items, and a case that changes one
 * puts it back for the cases after it. One part flattens a window's bar into text lines and
 * compares them with a golden listing. The other sets the MenuBar of a Main by hand, because the
 * accessors look only there, and checks the found item, a missing one and one of the wrong class.
 */
#include "app/main.h"
#include "app/menu.h"
#include "app/menu_accessors.h"

#include "framework/core/exceptions.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/window_base.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Names the class of an entry for the listing. An action that none of the four casts accepts
// counts as "plain", so a new item class needs its own test here to show up. qobject_cast also
// accepts subclasses, so a class derived from one of these would have to be asked for before its
// base.
QString kindOf(const QAction* action)
{
    if (qobject_cast<const ApplicationMenuItem*>(action))
        return QStringLiteral("application");
    if (qobject_cast<const QuitMenuItem*>(action))
        return QStringLiteral("quit");
    if (qobject_cast<const cRecentMenuItem*>(action))
        return QStringLiteral("recent");
    if (qobject_cast<const cWindowMenuItem*>(action))
        return QStringLiteral("window");
    return QStringLiteral("plain");
}

// One line per entry as the window's bar shows it: the shown text (with its
// shortcut column), the name, the auto flag and the kind, indented by depth.
void listMenu(const QList<QAction*>& actions, int depth, QStringList& lines)
{
    for (QAction* action : actions) {
        const auto* item = qobject_cast<const tw::MenuItem*>(action);
        // A failed QVERIFY returns from this helper only. The calling test goes on with the lines
        // gathered so far, though it is already marked as failed.
        QVERIFY(item);
        // The text holds its shortcut after a tab, which is made visible as "|". A separator has
        // no text of its own to show and is written "-".
        const QString shown = action->isSeparator() ? QStringLiteral("-") : action->text().replace(u'\t', u'|');
        // For File > New at depth 1 this gives two blanks, "New|Ctrl+N", " FileNew", " - " and
        // "plain", that is "  New|Ctrl+N FileNew - plain". An auto-enabled item has " auto " in
        // place of " - ".
        lines << QString(depth * 2, u' ') + shown + u' ' + item->Name() + (item->AutoEnabled ? QStringLiteral(" auto ") : QStringLiteral(" - ")) +
                     kindOf(action);
        // Going down right after the entry itself puts a submenu's lines directly below their
        // parent, in the order of the golden listing.
        if (action->menu())
            listMenu(action->menu()->actions(), depth + 1, lines);
    }
}

// The eight menus in order, from the tables they are built by.
const char* const kGoldenListing = R"(File FileMenu - plain
  New|Ctrl+N FileNew - plain
  Close|Ctrl+W FileClose auto plain
  - UntitledItem3 auto plain
  Save|Ctrl+S FileSave - plain
  Save As...|Ctrl+Shift+S FileSaveAs - plain
  - UntitledItem1 auto plain
  Open Recent FileMenuRecentLocations - plain
    None RecentLocationNoneMenu - plain
    - RecentLocationsSeparator - plain
    Clear Menu RecentLocationsClearMenu - recent
  - UntitledSeparator13 auto plain
  Page Setup... FilePageSetup auto plain
  Print...|Ctrl+P FilePrint - plain
  - UntitledSeparator12 auto plain
  Exit|Ctrl+Q FileQuit auto quit
Edit EditMenu - plain
  Undo|Ctrl+Z EditUndo - plain
  Redo|Ctrl+Shift+Z EditRedo - plain
  - UntitledMenu1 - plain
  Cut|Ctrl+X EditCut - plain
  Copy|Ctrl+C EditCopy - plain
  Paste|Ctrl+V EditPaste - plain
  Clear EditClear - plain
  - UntitledSeparator auto plain
  Select All|Ctrl+A EditSelectAllMenu auto plain
  Select None|Ctrl+Shift+A EditSelectNoneMenu auto plain
  - UntitledItem2 auto plain
  Find EditFindMenu auto plain
    Find...|Ctrl+F EditFindAsMenu - plain
    Find Next|Ctrl+G EditFindNextMenu - plain
    Find Previous|Ctrl+Shift+G EditFindPreviousMenu - plain
    Use Selection for Find|Ctrl+E EditUseSelectionForFindMenu - plain
    Jump to Selection|Ctrl+J EditJumpToSelectionMenu - plain
  Preferences... EditPreferences - plain
Server ServerMenu auto plain
  New...|Ctrl+Shift+N ServerNewMenu - plain
  - UntitledSeparator11 auto plain
  Duplicate|Ctrl+D ServerDuplicateMenu - plain
  Delete|Ctrl+Backspace ServerDeleteMenu - plain
  Rename... ServerRenameMenu - plain
  - UntitledSeparator1 auto plain
  Server Settings...|Ctrl+Shift+S ServerSettingsMenu - plain
  Connection Log|Ctrl+L ServerConnectionLogMenu auto plain
  - UntitledSeparator2 auto plain
  Show Invisible Files|Ctrl+Y ServerShowInvisibleFiles - plain
  Send a FTP Command... ServerSendFTPCommandMenu - plain
  - UntitledSeparator0 auto plain
  Connect|Ctrl+K ServerConnectMenu auto plain
Directory DirectoryMenu auto plain
  New...|Ctrl+Shift+N DirectoryNewMenu - plain
  - UntitledSeparator9 auto plain
  Home Directory|Ctrl+H DirectoryHomeDirectoryMenu - plain
  Back|Ctrl+[ DirectoryBackMenu auto plain
  Forward|Ctrl+] DirectoryForwardMenu auto plain
  - UntitledSeparator6 auto plain
  Add to Favorites|Ctrl+Shift+F DirectoryAddToFavoritesMenu - plain
  Calculate Size DirectoryCalculateSizeMenu - plain
  - UntitledSeparator7 auto plain
  Refresh|Ctrl+R DirectoryRefreshMenu - plain
Item ItemMenu auto plain
  New...|Ctrl+Shift+F ItemNewMenu - plain
  - UntitledSeparator8 auto plain
  Rename... ItemRenameMenu - plain
  Duplicate|Ctrl+D ItemDuplicateMenu - plain
  Delete|Ctrl+Backspace ItemDeleteMenu - plain
  - UntitledSeparator10 auto plain
  Edit...|Ctrl+E ItemEditMenu - plain
  Get Info|Ctrl+I ItemGetInfoMenu - plain
Transfer TransferMenu auto plain
  Mode TransferModeMenu auto plain
    Automatic TransferModeAutomaticMenu - plain
    - UntitledSeparator4 auto plain
    Text TransferModeTextMenu - plain
    Binary TransferModeBinaryMenu - plain
  - UntitledSeparator3 auto plain
  Download TransferDownloadMenu auto plain
  Upload TransferUploadMenu auto plain
  - UntitledSeparator5 auto plain
  Abort|Esc TransferAbortMenu - plain
Window WindowMenu auto plain
  untitled WindowMenuUntitled - window
Help HelpMenu auto plain
  %1 Help|Ctrl+? HelpAppMenu auto plain
  What's new? HelpWhatsNewMenu auto plain
  - HelpSeparator1 auto plain
  %1 Home Page HelpHomePageMenu auto plain
  Contact Support HelpSupportMenu auto plain
  - HelpSeparator2 auto plain
  About %1... AppleAboutMenu auto application
  Check for Updates... AppleCheckForUpdatesMenu auto application)";

// The smallest window that carries the shared bar. It passes the one shared instance, not a bar of
// its own, which is what lets two of these windows be compared item by item.
class BarWindow final : public tw::WindowBase {
public:
    BarWindow()
    {
        Super_Constructor();
        SetMenuBar(Menu_SharedInstance());
    }
};

} // namespace

class TestMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSharedBarIsBuiltOnce()
    {
        // Compares addresses: both calls must return the same object, not two equal ones.
        QCOMPARE(&Menu_SharedInstance(), &Menu_SharedInstance());
    }

    // Shown in a window's bar, the shared bar reads as the eight tables.
    void aWindowShowsTheTables()
    {
        BarWindow window;
        QStringList lines;
        listMenu(window.Bar()->actions(), 0, lines);
        // The raw string ends without a line break, so the split yields no empty last line that
        // would upset the count.
        const QStringList golden = QString::fromUtf8(kGoldenListing).split(u'\n');
        // The lines are compared before the counts, so a missing or extra entry is reported by the
        // first line that differs and not just by two numbers. The count check afterwards catches
        // entries missing or added at the very end.
        for (qsizetype i = 0; i < std::min(lines.size(), golden.size()); ++i)
            QCOMPARE(lines[i], golden[i]);
        QCOMPARE(lines.size(), golden.size());
    }

    void everyItemIsVisibleWithNothingElseSet()
    {
        // A check that fails leaves the lambda for that item only. This reads the shared bar, so a
        // check mark or text left behind by another case would show up here.
        Menu_SharedInstance().ForEachItem([](tw::MenuItem& item) {
            QVERIFY2(item.Visible(), qPrintable(item.Name()));
            QVERIFY2(!item.Checked(), qPrintable(item.Name()));
            QVERIFY2(!item.Tag.isValid(), qPrintable(item.Name()));
            QVERIFY2(item.icon().isNull(), qPrintable(item.Name()));
        });
    }

    void twoWindowsShowTheSameItems()
    {
        BarWindow first;
        BarWindow second;
        QCOMPARE(first.Bar()->actions(), second.Bar()->actions());
        tw::MenuItem* automatic = Menu_SharedInstance().Find(u"TransferModeAutomaticMenu");
        automatic->SetChecked(true);
        // The indexes follow the golden listing: top-level entry 5 is Transfer (File is 0), its
        // entry 0 is Mode, and entry 0 of that is Automatic. A menu inserted before any of them
        // shifts this path.
        const QAction* shown = second.Bar()->actions()[5]->menu()->actions()[0]->menu()->actions()[0];
        QVERIFY(shown->isChecked());
        // The item belongs to the shared bar, so the mark would otherwise stay for later cases.
        automatic->SetChecked(false);
    }

    void accessorsNeedTheApplicationObject()
    {
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, FileNew());
        Main app;
        // An application object alone is not enough: its MenuBar has not been set yet, and that
        // gives the same nil-object failure as having no application.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, FileNew());
    }

    // The accessors read the application's bar only, at any depth, as their kind.
    void accessorsFindTheirItemsInTheApplicationsBar()
    {
        Main app;
        app.MenuBar = &Menu_SharedInstance();
        const Menu& bar = Menu_SharedInstance();
        // The addresses are compared, so the accessor must return the item in the bar itself. The
        // names range from direct entries of a menu, such as TransferAbortMenu, to entries of the
        // Open Recent submenu.
        QCOMPARE(&RecentLocationsClearMenu(), bar.Find(u"RecentLocationsClearMenu"));
        QCOMPARE(&RecentLocationNoneMenu(), bar.Find(u"RecentLocationNoneMenu"));
        QCOMPARE(&RecentLocationsSeparator(), bar.Find(u"RecentLocationsSeparator"));
        QCOMPARE(&WindowMenuUntitled(), bar.Find(u"WindowMenuUntitled"));
        QCOMPARE(&AppleAboutMenu(), bar.Find(u"AppleAboutMenu"));
        QCOMPARE(&FileMenuRecentLocations(), bar.Find(u"FileMenuRecentLocations"));
        QCOMPARE(&TransferAbortMenu(), bar.Find(u"TransferAbortMenu"));

        // Another bar with an item of the same name is not looked at.
        tw::MenuBarModel other;
        auto* menu = new tw::MenuItem(QStringLiteral("FileMenu"), QStringLiteral("File"));
        other.Append(menu);
        menu->Append(new tw::MenuItem(QStringLiteral("FileNew"), QStringLiteral("New")));
        // "other" exists by now and holds a FileNew too, but the application still points to the
        // shared bar.
        QCOMPARE(&FileNew(), bar.Find(u"FileNew"));
        app.MenuBar = &other;
        // The same accessor follows the new pointer at once, so it cannot have kept the item it
        // found before.
        QCOMPARE(&FileNew(), other.Find(u"FileNew"));
        // This bar has only a File menu, and a name that is not found is a nil-object failure.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, WindowMenu());
    }

    void anItemOfAnotherKindIsAnIllegalCast()
    {
        Main app;
        tw::MenuBarModel other;
        auto* menu = new tw::MenuItem(QStringLiteral("WindowMenu"), QStringLiteral("Window"));
        other.Append(menu);
        menu->Append(new tw::MenuItem(QStringLiteral("WindowMenuUntitled"), QStringLiteral("untitled")));
        // Being one of the special classes does not suffice: the accessor wants an
        // ApplicationMenuItem under this name and gets a cWindowMenuItem. The item above fails
        // because it is a plain tw::MenuItem.
        menu->Append(new cWindowMenuItem(QStringLiteral("AppleAboutMenu"), QStringLiteral("About")));
        app.MenuBar = &other;
        // The name is found here but has the wrong class, which is reported differently from a
        // missing item.
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, WindowMenuUntitled());
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, AppleAboutMenu());
    }

    // "&" in a text is shown, not taken as a mnemonic.
    void ampersandsShowAsData()
    {
        BarWindow window;
        tw::MenuItem& item = *Menu_SharedInstance().Find(u"ServerRenameMenu");
        const QString before = item.Text();
        item.SetText(QStringLiteral("R&D > host"));
        // Qt reads a single "&" in an action's text as the mark of a mnemonic and shows "&&" as
        // one "&", so the stored "R&D" has to reach the action as "R&&D".
        QCOMPARE(item.text(), QStringLiteral("R&&D > host"));
        // Puts the shared item's text back, since the golden listing expects "Rename..." there.
        item.SetText(before);
    }
};

TW_TEST_MAIN(TestMenu)
#include "tst_menu.moc"
