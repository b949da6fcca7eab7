/*
 * Compares the editor's shared menu bar with a written-out listing, then checks what its items do
 * in real windows. openKind() opens a picture, a syntax editor or a plain field; the tests then
 * set focus, selection or find settings and have the router refresh the items or run a command.
 * Item states depend on the frontmost window and on its focused control, so the tests bring the
 * window to the front and wait for the focus before they read a state or send a key. Windows share
 * the bar's items, so a state is read after a refresh made for the window under test.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "editor/menu_edit.h"
#include "framework/gui/menu_router.h"

#include <QClipboard>
#include <QMenuBar>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Gives the last field of a listing line. Whatever is neither of the two special classes counts as
// "item", including separators and top-level menus.
QString menuKindOf(const tw::MenuItem& item)
{
    if (qobject_cast<const QuitMenuItem*>(&item))
        return u"quit"_qs;
    if (qobject_cast<const ApplicationMenuItem*>(&item))
        return u"application"_qs;
    return u"item"_qs;
}

// Counts the steps up to the top: FileMenu has no parent and gives 0, EditFindMenu gives 1, and
// EditFindAsMenu inside it gives 2.
int menuDepthOf(const tw::MenuItem& item)
{
    int depth = 0;
    for (const tw::MenuItem* up = item.ParentItem(); up; up = up->ParentItem())
        ++depth;
    return depth;
}

// The bar as the tables give it: depth, name, caption, shortcut, auto-enable, kind.
const QStringList kMenuGolden{
    u"0 FileMenu|File||off|item"_qs,
    u"1 FileClose|Close|Ctrl+W|on|item"_qs,
    u"1 UntitledItem3|-||on|item"_qs,
    u"1 FileSave|Save|Ctrl+S|off|item"_qs,
    u"1 FileSaveAs|Save As...|Ctrl+Shift+S|off|item"_qs,
    u"1 UntitledSeparator13|-||on|item"_qs,
    u"1 FilePageSetup|Page Setup...||on|item"_qs,
    u"1 FilePrint|Print...|Ctrl+P|off|item"_qs,
    u"1 UntitledSeparator12|-||on|item"_qs,
    u"1 FileQuit|Exit|Ctrl+Q|on|quit"_qs,
    u"0 EditMenu|Edit||off|item"_qs,
    u"1 EditUndo|Undo|Ctrl+Z|off|item"_qs,
    u"1 EditRedo|Redo|Ctrl+Shift+Z|off|item"_qs,
    u"1 UntitledMenu1|-||off|item"_qs,
    u"1 EditCut|Cut|Ctrl+X|on|item"_qs,
    u"1 EditCopy|Copy|Ctrl+C|on|item"_qs,
    u"1 EditPaste|Paste|Ctrl+V|on|item"_qs,
    u"1 EditClear|Clear||on|item"_qs,
    u"1 UntitledSeparator|-||on|item"_qs,
    u"1 EditSelectAllMenu|Select All|Ctrl+A|on|item"_qs,
    u"1 EditSelectNoneMenu|Select None|Ctrl+Shift+A|on|item"_qs,
    u"1 UntitledItem2|-||on|item"_qs,
    u"1 EditFindMenu|Find||on|item"_qs,
    u"2 EditFindAsMenu|Find...|Ctrl+F|off|item"_qs,
    u"2 EditFindNextMenu|Find Next|Ctrl+G|off|item"_qs,
    u"2 EditFindPreviousMenu|Find Previous|Ctrl+Shift+G|off|item"_qs,
    u"2 EditUseSelectionForFindMenu|Use Selection for Find|Ctrl+E|off|item"_qs,
    u"2 EditJumpToSelectionMenu|Jump to Selection|Ctrl+J|off|item"_qs,
    u"1 EditPreferences|Preferences...||off|item"_qs,
    u"0 HelpMenu|Help||on|item"_qs,
    u"1 HelpAppMenu|Tarnwell Help|Ctrl+?|on|item"_qs,
    u"1 HelpWhatsNewMenu|What's new?||on|item"_qs,
    u"1 HelpSeparator1|-||on|item"_qs,
    u"1 HelpHomePageMenu|Corvane Home Page||on|item"_qs,
    u"1 HelpSupportMenu|Contact Support||on|item"_qs,
    u"1 HelpSeparator2|-||on|item"_qs,
    u"1 AppleAboutMenu|About Tarnwell...||on|application"_qs,
};

// The names the window itself must handle. Their order does not matter, because the test sorts
// both sides. EditUndo is not among them, although it can be chosen while the syntax editor has
// the focus.
const QStringList kMenuBound{u"FileClose"_qs,
                             u"FileSave"_qs,
                             u"EditSelectAllMenu"_qs,
                             u"EditSelectNoneMenu"_qs,
                             u"FilePrint"_qs,
                             u"EditFindAsMenu"_qs,
                             u"EditFindNextMenu"_qs,
                             u"EditFindPreviousMenu"_qs,
                             u"EditUseSelectionForFindMenu"_qs,
                             u"FileSaveAs"_qs,
                             u"EditClear"_qs,
                             u"EditCopy"_qs,
                             u"EditCut"_qs,
                             u"EditPaste"_qs};

// The three things an editor window can show, used as a test column and as the argument of
// openKind().
enum class MenuWindow { Picture, Syntax, Plain };

// What the rules left on the items they set: Save, Save As, Print, then the
// four find items, each "1" or "0".
QString menuStates(const Dlg_Edit& e)
{
    // The string has ten digits, as Cut, Copy and Paste follow the find items. Each digit's place
    // comes from the order of this list, so a change here means changing the expected strings too.
    // "1111000111" reads: Save, Save As, Print and Find on, the other three find items off, the
    // clipboard items on.
    QString states;
    for (const tw::MenuItem* item : {&e.FileSave(), &e.FileSaveAs(), &e.FilePrint(), &e.EditFindAsMenu(),
                                     &e.EditFindNextMenu(), &e.EditFindPreviousMenu(),
                                     &e.EditUseSelectionForFindMenu(), &e.EditCut(), &e.EditCopy(), &e.EditPaste()})
        states += item->Enabled() ? u'1' : u'0';
    return states;
}

} // namespace

// Lets the enum travel through addColumn() and QFETCH. The macro has to stand at global scope,
// after the enum is complete.
Q_DECLARE_METATYPE(MenuWindow)

// The editor's menu bar: one shared bar built from its tables, the items by
// name, the commands bound to them and the rules that enable them.
class TstDlgEditMenu : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

    // Opens one window of the given kind; callers check the result for null. The contents are
    // short and fixed because the tests count on exact offsets in them.
    Dlg_Edit* openKind(MenuWindow kind)
    {
        switch (kind) {
        case MenuWindow::Picture:
            return fixture->openPicture(u"p.png"_qs, QSize(30, 30));
        case MenuWindow::Syntax:
            return fixture->open(u"s.html"_qs, "<p>one two</p>\n");
        case MenuWindow::Plain:
            // Has to come before the open, which picks the view. The syntax case sets nothing and
            // relies on the new fixture's preference.
            App().Prefs_UseHTMLSyntaxEditor = 0;
            return fixture->open(u"p.txt"_qs, "one two\n");
        }
        return nullptr;
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // The captions with "%1" are filled as a window opens.
    void theBarIsBuiltFromItsTables()
    {
        QVERIFY(fixture->open(u"golden.txt"_qs, "g"));
        QStringList listing;
        // The first arg() fills in the depth and the second replaces the other five places in one
        // pass, so a percent sign in a caption is not taken for a place. ForEachItem() must visit
        // a menu before its children, as the golden list is compared in order.
        Menu_Edit_SharedInstance().ForEachItem([&listing](tw::MenuItem& item) {
            listing << QStringLiteral("%1 %2|%3|%4|%5|%6")
                           .arg(menuDepthOf(item))
                           .arg(item.Name(), item.Text(), item.Shortcut(), item.AutoEnabled ? u"on"_qs : u"off"_qs,
                                menuKindOf(item));
            QVERIFY(item.Visible());
        });
        QCOMPARE(listing, kMenuGolden);
        // The three menus are the depth 0 lines of the listing: File, Edit and Help.
        QCOMPARE(Menu_Edit_SharedInstance().Menus().size(), 3);
        // Find() gives null for a name the bar does not have.
        for (const char16_t* absent : {u"EditDelete", u"EditSelectAll", u"EditFind", u"EditReplace", u"EditGotoLine"})
            QVERIFY(!Menu_Edit_SharedInstance().Find(absent));
    }

    // A second window builds nothing: both show the one bar's menus.
    void everyWindowShowsTheOneBar()
    {
        Dlg_Edit* first = fixture->open(u"one.txt"_qs, "1");
        Dlg_Edit* second = fixture->open(u"two.txt"_qs, "2");
        QVERIFY(first && second);
        const Menu_Edit* shared = &Menu_Edit_SharedInstance();
        QCOMPARE(&Menu_Edit_SharedInstance(), shared);
        // Each window has a bar widget of its own, but both hold the same QAction pointers, so a
        // change to an item shows in both windows.
        QVERIFY(first->Bar() && second->Bar() && first->Bar() != second->Bar());
        QCOMPARE(first->Bar()->actions(), second->Bar()->actions());
        QCOMPARE(first->Bar()->actions().size(), 3);
    }

    // The included list expands X once per item, and each expansion checks that the window's
    // accessor returns the very object the shared bar finds under that name. An item added to the
    // tables needs an entry in that list, a line in kMenuGolden and a higher count here.
    void eachItemIsReachedByItsAccessor()
    {
        Dlg_Edit* e = fixture->open(u"items.txt"_qs, "i");
        QVERIFY(e);
        int count = 0;
#define X(name, type)                                                     \
    QCOMPARE(&e->name(), Menu_Edit_SharedInstance().Find(u"" #name)); \
    ++count;
#include "editor/dlg_edit_menu_items.inc"
#undef X
        // The same number as the lines of kMenuGolden: 10 for File, 19 for Edit and 8 for Help.
        QCOMPARE(count, 37);
        QVERIFY(qobject_cast<QuitMenuItem*>(&e->FileQuit()));
        QVERIFY(qobject_cast<ApplicationMenuItem*>(&e->AppleAboutMenu()));
    }

    // Walks the shared bar and asks the window's handler table about each name, so it finds the
    // commands bound in this window rather than the items that happen to be enabled.
    void theWindowBindsItsFourteenCommands()
    {
        Dlg_Edit* e = fixture->open(u"bound.txt"_qs, "b");
        QVERIFY(e);
        QStringList bound;
        Menu_Edit_SharedInstance().ForEachItem([e, &bound](tw::MenuItem& item) {
            if (e->MenuHandlers.Has(item.Name()))
                bound << item.Name();
        });
        // A copy is sorted because the list is const and the bar's order differs from it, for
        // example in where FileSaveAs comes.
        QStringList expected = kMenuBound;
        expected.sort();
        bound.sort();
        QCOMPARE(bound, expected);
    }

    // Each row differs from a neighbour in little, so that a wrong digit points to one rule. The
    // clipboard digits stay 1 throughout, even for a picture.
    void theRulesSetTheItemsByWhatTheWindowShows_data()
    {
        QTest::addColumn<MenuWindow>("kind");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("states");
        // Save, Save As, Print, Find..., Next, Previous, Use Selection, Cut, Copy, Paste.
        QTest::newRow("picture") << MenuWindow::Picture << true << false << QString() << false << u"0000000111"_qs;
        QTest::newRow("syntax editor, idle") << MenuWindow::Syntax << true << false << QString() << false
                                             << u"1111000111"_qs;
        // Being busy turns off only Save; Save As, Print and Find stay on.
        QTest::newRow("syntax editor, busy") << MenuWindow::Syntax << false << false << QString() << false
                                             << u"0111000111"_qs;
        // There is a selection, yet Use Selection stays off, because the window has no find
        // settings.
        QTest::newRow("plain, no record") << MenuWindow::Plain << true << false << QString() << true
                                          << u"1111000111"_qs;
        // With find settings, the selection turns on Use Selection, while Next and Previous still
        // wait for a search text. The next row is the reverse: the search "two" turns those on,
        // and without a selection Use Selection is off.
        QTest::newRow("plain, empty search, a selection") << MenuWindow::Plain << true << true << QString() << true
                                                          << u"1111001111"_qs;
        QTest::newRow("plain, a search, no selection") << MenuWindow::Plain << true << true << u"two"_qs << false
                                                       << u"1111110111"_qs;
    }
    void theRulesSetTheItemsByWhatTheWindowShows()
    {
        QFETCH(MenuWindow, kind);
        QFETCH(bool, idle);
        QFETCH(bool, record);
        QFETCH(QString, search);
        QFETCH(bool, selection);
        QFETCH(QString, states);
        Dlg_Edit* e = openKind(kind);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        // Idle state, find settings and selection are all set before the refresh, which applies
        // the rules to them.
        fixture->w().Status_Idle = idle;
        if (record)
            e->FindSettings = FindSettingsPtr::create(e->ED_Text().get(), search, true, false, false, 0, 0, 0,
                                                      QString());
        if (selection) {
            // Selects "one", the first three characters of "one two\n".
            e->ED_Text()->SetSelectionStart(0);
            e->ED_Text()->SetSelectionLength(3);
        }
        tw::Router().Refresh();
        QCOMPARE(menuStates(*e), states);
    }

    // Undo and Redo come only from the syntax editor; Jump to Selection never
    // is enabled here, Preferences always.
    void theItemsNoRuleSets()
    {
        Dlg_Edit* e = openKind(MenuWindow::Syntax);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        e->GSE_Edit()->setFocus();
        // Undo and Redo follow the focused editor, so the focus must have arrived before the
        // refresh.
        QTRY_VERIFY(e->GSE_Edit()->hasFocus());
        tw::Router().Refresh();
        // Loading leaves nothing to undo; the inserted letter below is the first step that can be
        // taken back.
        QVERIFY(!e->EditUndo().Enabled() && !e->EditRedo().Enabled());
        e->GSE_Edit()->InsertText(u"x"_qs);
        tw::Router().Refresh();
        QVERIFY(e->EditUndo().Enabled());
        QVERIFY(!e->EditJumpToSelectionMenu().Enabled());
        QVERIFY(e->EditPreferences().Enabled());
        // Choosing the item by name takes back that one insertion, so the loaded text must return
        // exactly.
        QVERIFY(tw::Router().ChooseByName(u"EditUndo"));
        QCOMPARE(e->GSE_Edit()->Text(), u"<p>one two</p>\n"_qs);
    }

    // Cut, Copy, Paste and Clear belong to the focused control: with none
    // focused nothing happens.
    void theClipboardCommandsNeedAFocusedText()
    {
        Dlg_Edit* e = openKind(MenuWindow::Syntax);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        // The clipboard text and the full selection give every command something to act on. If one
        // got through, Cut or Copy would replace "pasted", and Cut, Paste or Clear would change
        // the text.
        QApplication::clipboard()->setText(u"pasted"_qs);
        e->GSE_Edit()->SelectAllText();
        QWidget* focused = QApplication::focusWidget();
        // There may be no focused widget at all, in which case nothing needs clearing.
        if (focused)
            focused->clearFocus();
        QVERIFY(!e->Focus());
        for (const char16_t* name : {u"EditCut", u"EditCopy", u"EditPaste", u"EditClear"})
            QVERIFY(!tw::Router().ChooseByName(name));
        QCOMPARE(e->GSE_Edit()->Text(), u"<p>one two</p>\n"_qs);
        QCOMPARE(QApplication::clipboard()->text(), u"pasted"_qs);
        QVERIFY(!e->ContentsChanged());
    }

    // Ctrl+A selects the whole text, Ctrl+Shift+A leaves the caret at its end.
    void selectAllAndNoneReachEitherEditor_data()
    {
        QTest::addColumn<MenuWindow>("kind");
        QTest::newRow("syntax editor") << MenuWindow::Syntax;
        QTest::newRow("plain field") << MenuWindow::Plain;
    }
    void selectAllAndNoneReachEitherEditor()
    {
        QFETCH(MenuWindow, kind);
        Dlg_Edit* e = openKind(kind);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        // The two controls have different types, so both are cast to QWidget* to give the
        // conditional one type.
        QWidget* view = kind == MenuWindow::Syntax ? static_cast<QWidget*>(&*e->GSE_Edit())
                                                   : static_cast<QWidget*>(&*e->ED_Text());
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        // Reads the selection afresh on each call, as it is needed after both keys.
        const auto selected = [e, kind] {
            return kind == MenuWindow::Syntax ? e->GSE_Edit()->selectedText() : e->ED_Text()->SelectedText();
        };
        const QString whole = kind == MenuWindow::Syntax ? u"<p>one two</p>\n"_qs : u"one two\n"_qs;
        // The second argument holds only what is pressed besides Ctrl, so {} stands for plain
        // Ctrl+A.
        Editor_CommandKey(Qt::Key_A, {});
        QCOMPARE(selected(), whole);
        Editor_CommandKey(Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(selected().isEmpty());
        if (kind == MenuWindow::Syntax) {
            int line = 0;
            int index = 0;
            e->GSE_Edit()->getCursorPosition(&line, &index);
            QCOMPARE(line, 1);
        } else {
            // The end of "one two\n" is position 8.
            QCOMPARE(e->ED_Text()->SelectionStart(), int(whole.size()));
        }
        // The syntax editor is empty exactly when the plain field is in use, so the keys put no
        // text into the other view.
        QCOMPARE(e->GSE_Edit()->Text().isEmpty(), kind == MenuWindow::Plain);
    }

    // The clipboard keys reach the plain field's own commands through the bar.
    void theClipboardKeysReachThePlainField()
    {
        Dlg_Edit* e = openKind(MenuWindow::Plain);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        UndoableEditField& field = *e->ED_Text();
        field.setFocus();
        QTRY_VERIFY(field.hasFocus());
        // A known text first, so that a copy that does nothing cannot pass for one that works.
        QApplication::clipboard()->setText(u"before"_qs);
        field.SetSelectionStart(0);
        field.SetSelectionLength(3);
        Editor_CommandKey(Qt::Key_C, {});
        QCOMPARE(QApplication::clipboard()->text(), u"one"_qs);
        // Position 4 with length 3 is "two"; cutting it leaves "one " and the line feed.
        field.SetSelectionStart(4);
        field.SetSelectionLength(3);
        Editor_CommandKey(Qt::Key_X, {});
        QCOMPARE(field.Text(), u"one \n"_qs);
        QCOMPARE(QApplication::clipboard()->text(), u"two"_qs);
        field.SetSelectionStart(0);
        // The selection must be empty so that pasting inserts rather than replaces: "two" at
        // position 0 gives "twoone \n".
        field.SetSelectionLength(0);
        Editor_CommandKey(Qt::Key_V, {});
        QCOMPARE(field.Text(), u"twoone \n"_qs);
        QVERIFY(e->ContentsChanged());
    }

    // The main window's inline pane is the same editor control.
    void selectAllAndNoneReachThePane()
    {
        const QString copy = fixture->pathOf(u"pane.txt"_qs);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("pane text\n");
        // Closed before the pane opens the copy, so that all of the text is on disk.
        file.close();
        Dlg_Main& main = fixture->w();
        main.Interface_SelectPanel(2);
        main.File_Edit_Inline_Open(tw::FolderItem(copy));
        QVERIFY(fixture->main->show());
        kits::GraffitiSyntaxEditor& pane = *main.GSE_Edit();
        pane.setFocus();
        QTRY_VERIFY(pane.hasFocus());
        // The main window is told which control has the focus, in addition to Qt's own focus,
        // before the keys are sent.
        main.Interface_SetFocusedControl(&pane);
        Editor_CommandKey(Qt::Key_A, {});
        QCOMPARE(pane.selectedText(), u"pane text\n"_qs);
        Editor_CommandKey(Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(!pane.hasSelectedText());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TW_TEST_MAIN(TstDlgEditMenu)
#include "tst_dlg_edit_menu.moc"
