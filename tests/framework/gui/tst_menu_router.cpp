/*
 * Checks how menu choices, item enabling and shortcut keys travel through tw::Router() between one
 * menu bar, windows, focused controls and an application target. A choice is offered to the item
 * itself, then to the handlers of the focused control, the window and the application, until one
 * answers true. A refresh resets the items and lets the rules of the same three targets enable
 * more, and a key press goes to the first enabled item in bar order that holds the key. init()
 * builds a new bar and an active window for each test, while the application target is shared by
 * them all, so a test that adds a handler there removes it again.
 */
#include "framework/gui/application.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/shortcut_notation.h"
#include "framework/gui/shortcut_router.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTest>

#include "support/test_main.h"

namespace {

// An item whose own choice is recorded and may end the routing.
class OwnItem final : public tw::MenuItem {
public:
    using MenuItem::MenuItem;
    // Borrowed from the test; while null, the choice is not recorded.
    QStringList* calls = nullptr;
    // The answer given to the router: true ends the routing at the item, false passes the choice
    // on to the handlers.
    bool handles = false;
    bool Event_MenuItemSelected() override
    {
        if (calls)
            *calls << QStringLiteral("own");
        return handles;
    }
};

// One item of the bar: its menu, its own name, the shortcut text given to SetShortcut(), and
// whether it is enabled without a rule.
struct Row {
    const char16_t* menu;
    const char16_t* name;
    const char16_t* shortcut;
    bool autoEnabled;
};

// A bar of the application menu's shape: the items that share the six keys, in
// bar order, and a few more.
const Row kBar[] = {
    {u"FileMenu", u"FileClose", u"Ctrl+W", true},
    {u"FileMenu", u"FileSaveAs", u"Ctrl+Shift+S", false},
    {u"FileMenu", u"FileQuit", u"Ctrl+Q", true},
    {u"EditMenu", u"EditCopy", u"Ctrl+C", false},
    {u"EditMenu", u"EditSelectAllMenu", u"Ctrl+A", true},
    {u"EditMenu", u"EditUseSelectionForFindMenu", u"Ctrl+E", false},
    {u"ServerMenu", u"ServerNewMenu", u"Ctrl+Shift+N", false},
    {u"ServerMenu", u"ServerDuplicateMenu", u"Ctrl+D", false},
    {u"ServerMenu", u"ServerDeleteMenu", u"Ctrl+backspace", false},
    {u"ServerMenu", u"ServerSettingsMenu", u"Ctrl+Shift+S", false},
    {u"ServerMenu", u"ServerConnectionLogMenu", u"Ctrl+L", false},
    {u"DirectoryMenu", u"DirectoryNewMenu", u"Ctrl+Shift+N", false},
    {u"DirectoryMenu", u"DirectoryAddToFavoritesMenu", u"Ctrl+Shift+F", false},
    {u"ItemMenu", u"ItemNewMenu", u"Ctrl+Shift+F", false},
    {u"ItemMenu", u"ItemDuplicateMenu", u"Ctrl+D", false},
    {u"ItemMenu", u"ItemDeleteMenu", u"Ctrl+backspace", false},
    {u"ItemMenu", u"ItemEditMenu", u"Ctrl+E", false},
    {u"ItemMenu", u"ItemGetInfoMenu", u"Ctrl+I", false},
    {u"HelpMenu", u"HelpAppMenu", u"Ctrl+?", true},
    {u"TransferMenu", u"TransferAbortMenu", u"esc", false},
};

// The quit item: its own choice quits.
class QuitItem final : public tw::MenuItem {
public:
    using MenuItem::MenuItem;
    // Passes Quit()'s answer to the router, so true ends the routing here and no window has to
    // bind a handler for quitting.
    bool Event_MenuItemSelected() override { return tw::Application::Quit(); }
};

// Builds the bar from kBar. Table order becomes bar order, which decides between items that share
// a key, so moving a row can change the expected results.
class TestBar final : public tw::MenuBarModel {
public:
    // The bar's only OwnItem, set while the table is read and valid only as long as the bar.
    OwnItem* getInfo = nullptr;
    TestBar()
    {
        for (const Row& r : kBar) {
            const QString menuName = QString::fromUtf16(r.menu);
            // A menu is created at its first row and found again for the later ones.
            tw::MenuItem* menu = Child(menuName);
            if (!menu) {
                // chopped(4) drops the word Menu from the visible title: FileMenu is shown as
                // File.
                menu = new tw::MenuItem(menuName, menuName.chopped(4));
                Append(menu);
            }
            const QString name = QString::fromUtf16(r.name);
            // Two names get classes of their own, and the assignment inside the condition stores
            // getInfo in passing. The plain tw::MenuItem branch gives the whole expression its
            // common pointer type.
            tw::MenuItem* item = name == u"ItemGetInfoMenu" ? (getInfo = new OwnItem(name, name))
                                 : name == u"FileQuit"      ? new QuitItem(name, name)
                                                            : new tw::MenuItem(name, name);
            item->AutoEnabled = r.autoEnabled;
            item->SetShortcut(QString::fromUtf16(r.shortcut));
            menu->Append(item);
        }
    }
};

// The application's handlers and rules.
class AppTarget final : public tw::MenuTarget {
public:
    // Names switched on at each refresh. They have to exist in the bar, because the result of
    // Find() is used directly.
    QStringList enable;
    // Grows with each refresh and is not reset between tests, so tests compare it with a value
    // taken beforehand.
    int rulesRun = 0;
    // Called inside a refresh, after the names are enabled, so that a test can act while the rules
    // are still running.
    std::function<void()> duringRules;
    // Borrowed, and set again by init() because the bar is rebuilt for each test.
    TestBar* bar = nullptr;
    void EnableMenuItems() override
    {
        ++rulesRun;
        for (const QString& name : enable)
            bar->Find(name)->SetEnabled(true);
        if (duringRules)
            duringRules();
    }
};

// A control that takes part in routing, with a key log.
class KeyControl final : public QWidget, public tw::MenuTarget {
public:
    // Key presses that arrived at the control, which are those that no shortcut took.
    QStringList keys;
    QStringList enable;
    void EnableMenuItems() override
    {
        for (const QString& name : enable)
            tw::Router().FindItem(name)->SetEnabled(true);
    }
    KeyControl() { setFocusPolicy(Qt::StrongFocus); }
    void keyPressEvent(QKeyEvent* e) override
    {
        const int k = e->key();
        // QTest sends a separate press for a modifier. Leaving it out makes Ctrl+L one entry
        // instead of two.
        if (k != Qt::Key_Control && k != Qt::Key_Shift && k != Qt::Key_Alt && k != Qt::Key_Meta)
            keys << QKeySequence(e->keyCombination()).toString();
    }
};

// A window with one control that takes part in routing and one text field. Its rules enable the
// items named in enable.
class RouterWindow final : public tw::WindowBase {
public:
    QStringList enable;
    KeyControl* control = nullptr;
    tw::TextField* field = nullptr;
    RouterWindow()
    {
        Super_Constructor();
        resize(400, 300);
    }
    void CreateControls() override
    {
        // control and field are null until this override has run; the tests touch them after
        // Show().
        control = RegisterControl(QStringLiteral("CV_Control"), new KeyControl);
        control->setGeometry(0, 0, 100, 100);
        field = RegisterControl(QStringLiteral("ED_Field"), new tw::TextField);
        field->setGeometry(0, 120, 200, 22);
    }
    void Event_MenuBarSelected() override
    {
        for (const QString& name : enable) {
            // A name that the router cannot find is passed over.
            if (tw::MenuItem* item = tw::Router().FindItem(name))
                item->SetEnabled(true);
        }
    }
};

// Where a window without a handler of its own takes its keys from.
enum class Keys { Bar, Own, Application };

// Binds a handler that notes who was called and returns answer. calls is captured by reference, so
// it must outlive the entry in the table.
void bindRecorder(tw::MenuHandlerTable& table, const QString& name, const QString& who, bool answer, QStringList& calls)
{
    table.Add(name, [&calls, who, answer] {
        calls << who;
        return answer;
    });
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class TestMenuRouter : public QObject {
    Q_OBJECT

private slots:
    // The order matters: the application target gets its bar before the window exists, and the
    // window must be active before its control can hold the focus that routing depends on.
    void init()
    {
        bar = std::make_unique<TestBar>();
        app.bar = bar.get();
        app.enable.clear();
        app.duringRules = {};
        tw::Router().SetApplication(&app);
        window = new RouterWindow;
        window->SetMenuBar(*bar);
        window->Show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->control->setFocus();
        calls.clear();
    }
    void cleanup()
    {
        // A quit test may have closed and deleted the window already, in which case the QPointer
        // is null.
        if (window)
            window->Close();
        // Lets closed windows be deleted before the bar they show is destroyed below.
        tw::test::settle();
        tw::Router().SetApplication(nullptr);
        bar.reset();
    }

    // Each row gives the answer of every stop on the route. The expected list ends at the first
    // stop that answers true, or holds all four when nobody does.
    void choose_routesInOrder_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("controlAnswer");  // -1 unbound, 0 false, 1 true
        QTest::addColumn<int>("windowAnswer");
        QTest::addColumn<int>("appAnswer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("handled");
        QTest::newRow("own selection ends it") << true << 1 << 1 << 1 << QStringList{u"own"_qs} << true;
        QTest::newRow("focused control first") << false << 1 << 1 << 1 << QStringList{u"own"_qs, u"control"_qs} << true;
        QTest::newRow("control passes to window")
            << false << 0 << 1 << 1 << QStringList{u"own"_qs, u"control"_qs, u"window"_qs} << true;
        QTest::newRow("unbound control, window") << false << -1 << 1 << 1 << QStringList{u"own"_qs, u"window"_qs} << true;
        QTest::newRow("window passes to application")
            << false << -1 << 0 << 1 << QStringList{u"own"_qs, u"window"_qs, u"app"_qs} << true;
        QTest::newRow("nobody handles")
            << false << 0 << 0 << 0 << QStringList{u"own"_qs, u"control"_qs, u"window"_qs, u"app"_qs} << false;
    }
    // All stops write to one list, so calls shows who ran and in which order, while Choose()
    // returns whether one of them handled the choice.
    void choose_routesInOrder()
    {
        QFETCH(bool, own);
        QFETCH(int, controlAnswer);
        QFETCH(int, windowAnswer);
        QFETCH(int, appAnswer);
        QFETCH(QStringList, expected);
        QFETCH(bool, handled);
        const QString name = QStringLiteral("ItemGetInfoMenu");
        bar->getInfo->calls = &calls;
        bar->getInfo->handles = own;
        // With -1 the control has no entry for this name, and the choice must pass on to the
        // window just as after false.
        if (controlAnswer >= 0)
            bindRecorder(window->control->MenuHandlers, name, u"control"_qs, controlAnswer == 1, calls);
        bindRecorder(window->MenuHandlers, name, u"window"_qs, windowAnswer == 1, calls);
        bindRecorder(app.MenuHandlers, name, u"app"_qs, appAnswer == 1, calls);
        QCOMPARE(tw::Router().Choose(*bar->getInfo), handled);
        QCOMPARE(calls, expected);
        // app outlives this test and init() does not clear its handlers; those of the window and
        // control go away with the window.
        app.MenuHandlers.Remove(name);
    }

    // With a text field focused and no handler bound, a choice ends in the field's own editing
    // commands.
    void choose_endsWithTheTextWidgetsBuiltIns()
    {
        window->field->setFocus();
        window->field->SetText(QStringLiteral("abc"));
        window->field->selectAll();
        QApplication::clipboard()->clear();
        QVERIFY(tw::Router().ChooseByName(u"EditCopy"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        tw::Router().Refresh();
        // EditCopy is not auto-enabled and no rule names it, so the selected text is what enables
        // it. Without a selection the next refresh turns it off again.
        QVERIFY(bar->Find(u"EditCopy")->Enabled());
        window->field->deselect();
        tw::Router().Refresh();
        QVERIFY(!bar->Find(u"EditCopy")->Enabled());
        window->field->setCursorPosition(0);
        // kBar has no EditClear, yet the name still reaches the field. With nothing selected the
        // choice counts as handled and abc stays as it is.
        QVERIFY(tw::Router().ChooseByName(u"EditClear"));
        QCOMPARE(window->field->Text(), QStringLiteral("abc"));
        // Selects one character from position 1, the b, so clearing turns abc into ac.
        window->field->setSelection(1, 1);
        QVERIFY(tw::Router().ChooseByName(u"EditClear"));
        QCOMPARE(window->field->Text(), QStringLiteral("ac"));
    }

    // A refresh starts from the AutoEnabled flags and the rules add to them. Nothing is carried
    // over: once the application stops naming ServerNewMenu, the next refresh disables it.
    void refresh_setsAutoEnabledThenRunsTheRules()
    {
        app.enable = {u"ServerNewMenu"_qs};
        window->enable = {u"ItemDuplicateMenu"_qs};
        window->control->enable = {u"EditCopy"_qs};
        tw::Router().Refresh();
        QVERIFY(bar->Find(u"EditCopy")->Enabled());
        QVERIFY(bar->Find(u"ServerNewMenu")->Enabled());
        QVERIFY(bar->Find(u"ItemDuplicateMenu")->Enabled());
        QVERIFY(bar->Find(u"EditSelectAllMenu")->Enabled());
        QVERIFY(!bar->Find(u"ServerDeleteMenu")->Enabled());
        // Menus always open, whatever their own flag.
        QVERIFY(bar->Find(u"FileMenu")->Enabled());
        app.enable.clear();
        window->field->setFocus();
        tw::Router().Refresh();
        QVERIFY(!bar->Find(u"ServerNewMenu")->Enabled());
        // Only the focused control's rules run.
        QVERIFY(!bar->Find(u"EditCopy")->Enabled());
    }

    void refresh_runsBeforeAMenuOpens()
    {
        const int before = app.rulesRun;
        // Qt emits this signal just before a menu pops up. Emitting it directly tests the refresh
        // without opening a popup.
        emit bar->Find(u"ServerMenu")->menu()->aboutToShow();
        QCOMPARE(app.rulesRun, before + 1);
    }

    // The hook asks again during the repeat as well, yet the rules run only twice: the request
    // made in the second run starts no third.
    void refresh_requestedDuringARefresh_repeatsOnce()
    {
        const int before = app.rulesRun;
        app.duringRules = [] { tw::Router().RequestRefresh(); };
        tw::Router().Refresh();
        QCOMPARE(app.rulesRun, before + 2);
    }

    // The rules run before a shortcut fires: a key whose item they enable
    // fires, one they leave disabled reaches the focused control instead.
    void shortcut_firesOnlyWhenTheRulesEnableItsItem_data()
    {
        QTest::addColumn<bool>("enabledByRule");
        QTest::newRow("rules enable it") << true;
        QTest::newRow("rules leave it disabled") << false;
    }
    void shortcut_firesOnlyWhenTheRulesEnableItsItem()
    {
        QFETCH(bool, enabledByRule);
        bindRecorder(window->MenuHandlers, u"ServerConnectionLogMenu"_qs, u"log"_qs, true, calls);
        if (enabledByRule)
            window->enable = {u"ServerConnectionLogMenu"_qs};
        // Left disabled by an earlier refresh: only the rules at the key press count.
        tw::Router().Refresh();
        window->enable = enabledByRule ? QStringList{u"ServerConnectionLogMenu"_qs} : QStringList{};
        QTest::keyClick(window->control, Qt::Key_L, Qt::ControlModifier);
        // The key goes to the item or to the control but not to both, so one of the two lists is
        // empty in each case.
        QCOMPARE(calls, enabledByRule ? QStringList{u"log"_qs} : QStringList{});
        QCOMPARE(window->control->keys, enabledByRule ? QStringList{} : QStringList{u"Ctrl+L"_qs});
    }

    // No rule names this item; its AutoEnabled flag alone lets the key fire.
    void shortcut_ofAnAutoEnabledItem_fires()
    {
        bindRecorder(window->MenuHandlers, u"EditSelectAllMenu"_qs, u"selectAll"_qs, true, calls);
        QTest::keyClick(window->control, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(calls, QStringList{u"selectAll"_qs});
    }

    // Each shared key reaches exactly one item: the first enabled one in bar order.
    void sharedShortcuts_resolveToOneItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("expected");
        // Server stands before Directory in kBar, so ServerNewMenu wins while both are enabled. In
        // the next row it is disabled and the same key passes to DirectoryNewMenu.
        QTest::newRow("Ctrl+Shift+N both") << u"Ctrl+Shift+N"_qs
                                           << QStringList{u"ServerNewMenu"_qs, u"DirectoryNewMenu"_qs} << u"ServerNewMenu"_qs;
        QTest::newRow("Ctrl+Shift+N directory") << u"Ctrl+Shift+N"_qs << QStringList{u"DirectoryNewMenu"_qs}
                                                << u"DirectoryNewMenu"_qs;
        QTest::newRow("Ctrl+Shift+F both") << u"Ctrl+Shift+F"_qs
                                           << QStringList{u"DirectoryAddToFavoritesMenu"_qs, u"ItemNewMenu"_qs}
                                           << u"DirectoryAddToFavoritesMenu"_qs;
        QTest::newRow("Ctrl+Shift+F item") << u"Ctrl+Shift+F"_qs << QStringList{u"ItemNewMenu"_qs} << u"ItemNewMenu"_qs;
        QTest::newRow("Ctrl+D server") << u"Ctrl+D"_qs << QStringList{u"ServerDuplicateMenu"_qs} << u"ServerDuplicateMenu"_qs;
        QTest::newRow("Ctrl+D item") << u"Ctrl+D"_qs << QStringList{u"ItemDuplicateMenu"_qs} << u"ItemDuplicateMenu"_qs;
        QTest::newRow("Ctrl+backspace server") << u"Ctrl+backspace"_qs << QStringList{u"ServerDeleteMenu"_qs}
                                               << u"ServerDeleteMenu"_qs;
        QTest::newRow("Ctrl+backspace item") << u"Ctrl+backspace"_qs << QStringList{u"ItemDeleteMenu"_qs}
                                             << u"ItemDeleteMenu"_qs;
        QTest::newRow("Ctrl+Shift+S settings") << u"Ctrl+Shift+S"_qs << QStringList{u"ServerSettingsMenu"_qs}
                                               << u"ServerSettingsMenu"_qs;
        // FileSaveAs stands first in the bar, so it takes the key from ServerSettingsMenu, which
        // won in the row above while it was the only one enabled.
        QTest::newRow("Ctrl+Shift+S both") << u"Ctrl+Shift+S"_qs
                                           << QStringList{u"FileSaveAs"_qs, u"ServerSettingsMenu"_qs} << u"FileSaveAs"_qs;
        QTest::newRow("Ctrl+E item edit") << u"Ctrl+E"_qs << QStringList{u"ItemEditMenu"_qs} << u"ItemEditMenu"_qs;
        // Two items hold Ctrl+E and both are disabled, so the key resolves to nothing.
        QTest::newRow("Ctrl+E none") << u"Ctrl+E"_qs << QStringList{} << QString();
    }
    // Checks the result twice, by asking Resolve() directly and by a simulated key press.
    void sharedShortcuts_resolveToOneItem()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, enabled);
        QFETCH(QString, expected);
        window->enable = enabled;
        // Each item records its own name, so a wrong or a second receiver would show up in calls.
        bar->ForEachItem([this](tw::MenuItem& item) {
            bindRecorder(window->MenuHandlers, item.Name(), item.Name(), true, calls);
        });
        // The first combination is enough here, as no key in this table is one that gives two.
        const QKeyCombination combination = tw::Shortcut_Keys(key).first();
        // enable was changed after the window was shown and no refresh is requested here, so
        // Resolve() has to apply the rules before it picks an item.
        tw::MenuItem* resolved = window->Shortcuts()->Resolve(combination);
        QCOMPARE(resolved ? resolved->Name() : QString(), expected);
        QTest::keyClick(window->control, combination.key(), combination.keyboardModifiers());
        QCOMPARE(calls, expected.isEmpty() ? QStringList{} : QStringList{expected});
    }

    // Qt treats a key held by two active shortcuts as ambiguous and activates neither normally.
    // Each distinct key therefore has one QShortcut per window, and the items keep their own
    // QAction shortcut empty.
    void everyKey_isRegisteredOnce_andNoActionHoldsOne()
    {
        QSet<QKeyCombination> distinct;
        bar->ForEachItem([&](tw::MenuItem& item) {
            QVERIFY(item.shortcut().isEmpty());
            // An item can hold two combinations, as Ctrl+? does, and several items can share one,
            // so the set counts keys rather than items.
            for (const QKeyCombination k : item.ShortcutKeys())
                distinct.insert(k);
        });
        const QList<QShortcut*> shortcuts = window->findChildren<QShortcut*>();
        QCOMPARE(shortcuts.size(), distinct.size());
        QSet<QKeyCombination> registered;
        for (QShortcut* s : shortcuts)
            registered.insert(s->key()[0]);
        QCOMPARE(registered, distinct);
        QCOMPARE(window->Shortcuts()->ShortcutCount(), distinct.size());
    }

    void notation_data()
    {
        QTest::addColumn<QString>("notation");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        const auto ctrl = Qt::ControlModifier;
        QTest::newRow("letter") << u"Ctrl+Shift+S"_qs << QList{QKeyCombination(ctrl | Qt::ShiftModifier, Qt::Key_S)};
        QTest::newRow("backspace") << u"Ctrl+backspace"_qs << QList{QKeyCombination(ctrl, Qt::Key_Backspace)};
        QTest::newRow("esc alone") << u"esc"_qs << QList{QKeyCombination(Qt::Key_Escape)};
        QTest::newRow("bracket") << u"Ctrl+["_qs << QList{QKeyCombination(ctrl, Qt::Key_BracketLeft)};
        // Many keyboards need Shift to type a question mark, so the press may or may not carry
        // that modifier. The lists are compared in order, with the plain form first.
        QTest::newRow("question mark, with and without Shift")
            << u"Ctrl+?"_qs
            << QList{QKeyCombination(ctrl, Qt::Key_Question), QKeyCombination(ctrl | Qt::ShiftModifier, Qt::Key_Question)};
        // An empty notation gives an empty list, not a combination without a key.
        QTest::newRow("none") << QString() << QList<QKeyCombination>{};
    }
    void notation()
    {
        QFETCH(QString, notation);
        QFETCH(QList<QKeyCombination>, keys);
        QCOMPARE(tw::Shortcut_Keys(notation), keys);
    }

    // Presses the second combination of Ctrl+?. The item is auto-enabled, so no rule is needed,
    // and its handler sits on the application.
    void questionMarkShortcut_firesFromTheShiftedPress()
    {
        bindRecorder(app.MenuHandlers, u"HelpAppMenu"_qs, u"help"_qs, true, calls);
        QTest::keyClick(window->control, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(calls, QStringList{u"help"_qs});
        app.MenuHandlers.Remove(u"HelpAppMenu"_qs);
    }

    // The window takes the bar's keys without showing the bar. Ctrl+A fires because this window
    // has a handler for it; Ctrl+L stays with the control although the application enables and
    // handles its item.
    void windowWithoutBar_takesOnlyTheKeysItBinds()
    {
        auto* small = new RouterWindow;
        small->UseShortcutsOf(*bar);
        bindRecorder(small->MenuHandlers, u"EditSelectAllMenu"_qs, u"selectAll"_qs, true, calls);
        bindRecorder(app.MenuHandlers, u"ServerConnectionLogMenu"_qs, u"log"_qs, true, calls);
        app.enable = {u"ServerConnectionLogMenu"_qs};
        small->Show();
        QVERIFY(QTest::qWaitForWindowActive(small));
        small->control->setFocus();
        QTest::keyClick(small->control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(small->control, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(calls, QStringList{u"selectAll"_qs});
        QCOMPARE(small->control->keys, QStringList{u"Ctrl+L"_qs});
        small->Close();
        app.MenuHandlers.Remove(u"ServerConnectionLogMenu"_qs);
    }

    // Close and Quit reach a window that shows the bar, one that takes only
    // its keys, and one that names no keys and takes the application's, none
    // binding a handler: Close closes the front window, Quit every window.
    void closeAndQuit_reachEveryWindow_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("quit");
        // Three sources of keys with two keys each give six rows.
        for (const auto& [keys, tag] : {std::pair{Keys::Bar, "bar"}, std::pair{Keys::Own, "own keys"},
                                        std::pair{Keys::Application, "application's keys"}}) {
            QTest::addRow("Ctrl+W, %s", tag) << keys << false;
            QTest::addRow("Ctrl+Q, %s", tag) << keys << true;
        }
    }
    void closeAndQuit_reachEveryWindow()
    {
        QFETCH(Keys, keys);
        QFETCH(bool, quit);
        // A window picks up the default keys while it is constructed, so they are set just before
        // and withdrawn right after; windows made later do not get them.
        tw::Router().SetWindowKeys(bar.get());
        QPointer<RouterWindow> front = new RouterWindow;
        tw::Router().SetWindowKeys(nullptr);
        if (keys == Keys::Bar)
            front->SetMenuBar(*bar);
        else if (keys == Keys::Own)
            front->UseShortcutsOf(*bar);
        // In the Application case nothing else supplies the keys, so this proves that the default
        // was taken during construction.
        QVERIFY(front->Shortcuts());
        front->Show();
        QVERIFY(QTest::qWaitForWindowActive(front));
        front->control->setFocus();
        QTest::keyClick(front->control, quit ? Qt::Key_Q : Qt::Key_W, Qt::ControlModifier);
        QVERIFY(front->IsClosed());
        // quit is also the expected value: Ctrl+W leaves the window behind open, Ctrl+Q closes it
        // too.
        QCOMPARE(window->IsClosed(), quit);
        // A closed window is deleted once pending events have run, so the pointer is checked only
        // after settling.
        tw::test::settle();
        QVERIFY(front.isNull());
    }

    // Qt reads a single ampersand in an action's text as a mnemonic mark, so the action's text
    // doubles it while Text() returns the program's string. What follows the tab is shown in the
    // shortcut column; it is only text, as the action itself holds no key.
    void itemText_showsAmpersandsAsData_andTheShortcutColumn()
    {
        tw::MenuItem* item = bar->Find(u"ServerDuplicateMenu");
        item->SetText(QStringLiteral("Tom & Jerry"));
        QCOMPARE(item->Text(), QStringLiteral("Tom & Jerry"));
        QCOMPARE(item->text(), QStringLiteral("Tom && Jerry\t") + QKeySequence(u"Ctrl+D"_qs).toString(QKeySequence::NativeText));
    }

    // A checkable QAction normally flips its mark when triggered. Here the first choice has no
    // handler and the mark stays; the second clears it only because its handler calls
    // SetChecked(false).
    void checkMark_isTheProgramsAndNotToggledByAChoice()
    {
        tw::MenuItem* item = bar->Find(u"ItemGetInfoMenu");
        item->SetChecked(true);
        // A disabled QAction ignores trigger(), so the item is enabled first.
        item->SetEnabled(true);
        item->trigger();
        QVERIFY(item->Checked());
        QVERIFY(item->isChecked());
        window->MenuHandlers.Add(item->Name(), [item] {
            item->SetChecked(false);
            return true;
        });
        item->trigger();
        QVERIFY(!item->Checked());
        QVERIFY(!item->isChecked());
    }

    void sharedBar_showsOneStateInEveryWindow()
    {
        auto* second = new RouterWindow;
        second->SetMenuBar(*bar);
        // Both windows list the very same action objects, so a state set once on an item shows in
        // each of them.
        QCOMPARE(second->Bar()->actions(), window->Bar()->actions());
        tw::MenuItem* item = bar->Find(u"ItemGetInfoMenu");
        item->SetChecked(true);
        // A menu's place in Menus() is also its place among the bar's actions.
        QAction* itemMenu = second->Bar()->actions().at(bar->Menus().indexOf(bar->Child(u"ItemMenu")));
        QVERIFY(itemMenu->menu()->actions().contains(item));
        QVERIFY(item->isChecked());
        second->Close();
    }

    // The typed lookup tells two failures apart: an existing item of another class throws
    // IllegalCastException, an unknown name NilObjectException.
    void itemLookup_byKind()
    {
        QCOMPARE(&bar->Item<OwnItem>(u"ItemGetInfoMenu"), bar->getInfo);
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, bar->Item<OwnItem>(u"ItemEditMenu"));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, bar->Item<tw::MenuItem>(u"NoSuchMenu"));
    }

private:
    // Must outlive the windows that use it, so cleanup() resets it last.
    std::unique_ptr<TestBar> bar;
    // One object for all the tests: init() clears its enable list and hook, but not its handlers.
    AppTarget app;
    // Does not own the window; it turns null when the closed window is deleted.
    QPointer<RouterWindow> window;
    // The recorders hold references to this list, so it is a member rather than a local of each
    // test.
    QStringList calls;
};

// The quit item calls tw::Application::Quit(), so the tests name that application class here.
TW_TEST_MAIN_WITH(TestMenuRouter, tw::Application)

#include "tst_menu_router.moc"
