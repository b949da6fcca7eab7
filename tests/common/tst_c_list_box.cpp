/*
 * Checks which handlers an Edit > Copy command reaches when one of a window's list boxes has the
 * focus. The command goes from the focused cListBox to the window and then to the application, and
 * stops at the first one that answers true. Each stage adds its name to one shared list of calls,
 * so a test can compare the whole path. The early tests call EditCopy_Action directly, while the
 * last one sends real clicks and keys to a shown window.
 */
#include "common/c_list_box.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The Edit menu with its Copy item, as the application's bar has it.
class EditBar final : public tw::MenuBarModel {
public:
    EditBar()
    {
        auto* edit = new tw::MenuItem(QStringLiteral("EditMenu"), QStringLiteral("Edit"));
        Append(edit);
        copy = new tw::MenuItem(QStringLiteral("EditCopy"), QStringLiteral("Copy"));
        copy->SetShortcut(QStringLiteral("Ctrl+C"));
        edit->Append(copy);
    }
    // Kept so that the test can ask for the item's state and find its place in the open menu.
    tw::MenuItem* copy = nullptr;
};

// The application's Copy handler: the end of the chain.
class AppTarget final : public tw::MenuTarget {};

// A window with the three file lists: the remote and the local list copy through
// one window method, the history list has no handler.
class Dlg_Lists final : public tw::WindowBase {
public:
    // Points to the test's own list and has to be set before a Copy arrives, since the handlers
    // write through it.
    QStringList* calls = nullptr;
    bool listsCopy = true;
    // Needed for the history list: without a bound handler there, Copy is enabled only if the
    // window's rules do it.
    bool rulesEnableCopy = false;

    Dlg_Lists() { Super_Constructor(); }

    void Layout() override { resize(400, 300); }
    void CreateControls() override
    {
        int top = 0;
        for (const QString& name : {u"LB_Files"_qs, u"LB_History"_qs, u"LB_Files_Local"_qs}) {
            auto* list = RegisterControl(name, new cListBox);
            list->setGeometry(0, top, 400, 90);
            list->AddRow(name);
            top += 100;
            // Both file lists share one method, which tells them apart by the sender it is given.
            if (name != u"LB_History")
                list->MenuHandler_Copy.Bind(this, &Dlg_Lists::LB_Files_MenuHandler_Copy);
        }
    }
    void AddMenuHandlers() override
    {
        MenuHandlers.Add(QStringLiteral("EditCopy"), [this] {
            *calls << u"window"_qs;
            // Answering false hands the command on, so the application's entry follows the
            // window's.
            return false;
        });
    }
    void Event_MenuBarSelected() override
    {
        if (rulesEnableCopy)
            tw::Router().EnableItem(u"EditCopy");
    }

    bool LB_Files_MenuHandler_Copy(cListBox* sender)
    {
        *calls << sender->objectName();
        return listsCopy;
    }
};

} // namespace

class TestCListBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutHandlerCopyPassesOn()
    {
        cListBox history;
        QVERIFY(!history.EditCopy_Action());
    }

    void handlerResultIsTheAnswer_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("copied") << true;
        QTest::newRow("not copied") << false;
    }
    void handlerResultIsTheAnswer()
    {
        QFETCH(bool, answer);
        cListBox remote;
        cListBox local;
        QList<cListBox*> senders;
        auto handler = [&](cListBox* sender) {
            senders.append(sender);
            return answer;
        };
        remote.MenuHandler_Copy.Bind(handler);
        local.MenuHandler_Copy.Bind(handler);
        QCOMPARE(local.EditCopy_Action(), answer);
        QCOMPARE(remote.EditCopy_Action(), answer);
        // The senders come in the order of the calls, local before remote, which shows that each
        // list passes itself.
        QCOMPARE(senders, (QList<cListBox*>{&local, &remote}));
    }

    void handlerExceptionPassesOut()
    {
        cListBox list;
        list.MenuHandler_Copy.Bind([](cListBox*) -> bool { throw tw::NilObjectException(); });
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.EditCopy_Action());
    }

    void init()
    {
        calls.clear();
        app.MenuHandlers.Add(QStringLiteral("EditCopy"), [this] {
            calls << u"app"_qs;
            return true;
        });
        tw::Router().SetApplication(&app);
        window = new Dlg_Lists;
        window->calls = &calls;
        window->SetMenuBar(bar);
        window->Show();
        // Keyboard focus is given only in an active window, so the focus check in the last test
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup()
    {
        // The QPointer turns null if the window was already deleted.
        if (window)
            window->Close();
        tw::test::settle();
        // The router would otherwise keep pointing to a member of this test object after its end.
        tw::Router().SetApplication(nullptr);
    }

    // Edit > Copy, from the menu or by its key, with the focus in one of the lists.
    void copyGoesToTheFocusedList_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("listsCopy");
        QTest::addColumn<bool>("rulesEnableCopy");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<QStringList>("expected");
        // Four cases, each by menu and by key, make eight rows; the disabled case below is the
        // ninth and uses the key only.
        for (const bool byKey : {false, true}) {
            const char* way = byKey ? "key" : "menu";
            QTest::addRow("%s: remote list copies", way)
                << u"LB_Files"_qs << true << false << true << QStringList{u"LB_Files"_qs};
            QTest::addRow("%s: local list, its own sender", way)
                << u"LB_Files_Local"_qs << true << false << true << QStringList{u"LB_Files_Local"_qs};
            QTest::addRow("%s: a list that does not copy passes on", way)
                << u"LB_Files"_qs << false << false << true << QStringList{u"LB_Files"_qs, u"window"_qs, u"app"_qs};
            QTest::addRow("%s: history list, unbound, passes on", way)
                << u"LB_History"_qs << true << true << true << QStringList{u"window"_qs, u"app"_qs};
        }
        // A disabled item ignores its key, so not even the window or the application is asked.
        QTest::addRow("key: history list, Copy left disabled, nothing runs")
            << u"LB_History"_qs << true << false << false << QStringList{};
    }
    void copyGoesToTheFocusedList()
    {
        QFETCH(QString, focus);
        QFETCH(bool, listsCopy);
        QFETCH(bool, rulesEnableCopy);
        QFETCH(bool, copyEnabled);
        QFETCH(QStringList, expected);
        // The way is taken from the row's name, so a row for the keyboard has to begin with key.
        const bool byKey = QByteArray(QTest::currentDataTag()).startsWith("key");
        window->listsCopy = listsCopy;
        window->rulesEnableCopy = rulesEnableCopy;
        cListBox* list = window->Control<cListBox>(focus).get();
        QVERIFY(list);
        list->setFocus();
        QCOMPARE(QApplication::focusWidget(), list);

        if (byKey) {
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        } else {
            // Opening Edit runs the enabling rules; a click on Copy chooses it.
            QMenuBar* menuBar = window->Bar();
            QAction* editTitle = menuBar->actions().constFirst();
            QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(editTitle).center());
            QMenu* edit = editTitle->menu();
            // The popup may need some turns of the event loop to appear, and its item can be
            // clicked only once it is there.
            QTRY_VERIFY(edit->isVisible());
            QCOMPARE(bar.copy->Enabled(), copyEnabled);
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(bar.copy).center());
            QTRY_VERIFY(!edit->isVisible());
        }
        // Covers the key as well, where no menu was opened to run the rules in view of the test.
        QCOMPARE(bar.copy->Enabled(), copyEnabled);
        QCOMPARE(calls, expected);
    }

private:
    EditBar bar;
    AppTarget app;
    QPointer<Dlg_Lists> window;
    QStringList calls;
};

TW_TEST_MAIN(TestCListBox)
#include "tst_c_list_box.moc"
