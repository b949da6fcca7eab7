/*
 * Checks which part of the main window answers a menu command or an engine event. Menu commands go
 * through the router by name, to the focused control or to the window itself, so those tests
 * arrange page, visibility and focus before choosing. Engine events go through the window's FTP
 * handler; the tests count the bound ones, raise the unbound ones and compare a snapshot of the
 * window's state, and raise them all again once the window is gone. A last test pins the state a
 * newly opened window starts with.
 */
#include "mainwindow/layout/main_window_fixture.h"

#include "framework/gui/menu_router.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <QtTest>

#include <memory>
#include <type_traits>

#include "support/test_main.h"

namespace {

// Raises an engine event with empty arguments, as the engine would with
// nothing to report; the answer as given.
template <class R, class... A>
R raiseEmpty(const tw::Event<R(A...)>& event)
{
    // Each parameter type loses its reference and const and is then value-initialised: a const
    // QString& receives an empty QString, an int 0, a bool false. The temporaries live until the
    // call returns.
    return event(std::decay_t<A>{}...);
}

// The events no member of the window answers.
const QStringList kUnbound{u"DataTransferComplete"_qs, u"FileBatchProcessInitiated"_qs,
                           u"FileBatchProcessComplete"_qs, u"FileDeletionInitiated"_qs, u"FileDeletionComplete"_qs};

// What the window's state reads; events that must change nothing leave it so.
QStringList stateOf(const Dlg_Main& w)
{
    // Everything is turned into text so that one list comparison covers it, with flags as 0 or 1.
    // A change in a field that is not listed here goes unnoticed.
    return {QString::number(w.FTPCommandID),     QString::number(w.FTP_Command.size()),
            QString::number(w.Status_CurrentProcess), QString::number(w.Status_Idle),
            w.CurrentPath,                       w.Title(),
            w.ST_Status()->Text(),               w.ST_Items()->Text(),
            QString::number(w.PagePanel1()->Value()), QString::number(w.LB_Files()->isEnabled()),
            QString::number(w.ProgressBar1()->isHidden()), QString::number(w.LB_Files()->RowCount())};
}

} // namespace

class TestDlgMainRouting : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so a copy handler bound for one row is gone in the next.
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void copyGoesToTheFocusedList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("ownerCopies");
        QTest::addColumn<bool>("handled");
        QTest::newRow("history list") << u"LB_History"_qs << false << false;
        QTest::newRow("remote list, owner copies") << u"LB_Files"_qs << true << true;
        QTest::newRow("local list, owner copies") << u"LB_Files_Local"_qs << true << true;
        // The remote list copies the web addresses of its selection.
        QTest::newRow("remote list, as bound") << u"LB_Files"_qs << false << true;
        QTest::newRow("server list") << u"LB_Servers"_qs << false << false;
    }
    void copyGoesToTheFocusedList()
    {
        QFETCH(QString, list);
        QFETCH(bool, ownerCopies);
        QFETCH(bool, handled);
        Dlg_Main& w = fixture->w();
        w.LB_Files()->setEnabled(true);
        int copies = 0;
        if (ownerCopies) {
            // Takes the place of the list's own answer, so that the count shows whether the
            // command reached this list and did so once.
            w.Control<cListBox>(list)->MenuHandler_Copy.Bind([&copies](cListBox*) {
                ++copies;
                return true;
            });
        }
        // The list must be on the visible page to take the focus: 3 for the history, 0 for the
        // servers, 2 for the remote files. The local list is in the right pane, so the left page
        // does not matter to it.
        w.Interface_SelectPanel(list == u"LB_History" ? 3 : list == u"LB_Servers" ? 0 : 2);
        QVERIFY(fixture->show());
        w.Control<QWidget>(list)->setFocus();
        // The router picks its target by the focused control, so the command waits until the
        // router sees the list.
        QTRY_COMPARE(tw::Router().FocusedControl(), w.Control<QWidget>(list).get());
        QCOMPARE(tw::Router().ChooseByName(u"EditCopy"), handled);
        QCOMPARE(copies, ownerCopies ? 1 : 0);
    }

    void theWindowAnswersItsOwnCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("handled");
        QTest::newRow("Untitled") << u"Untitled"_qs << true;
        QTest::newRow("EditCopy") << u"EditCopy"_qs << false;
    }
    void theWindowAnswersItsOwnCommands()
    {
        QFETCH(QString, item);
        QFETCH(bool, handled);
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        // With no control focused, only the window can answer. It takes Untitled without any
        // change of state and turns EditCopy down.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        const QStringList before = stateOf(w);
        QCOMPARE(tw::Router().ChooseByName(item), handled);
        QCOMPARE(stateOf(w), before);
    }

    void theWindowRegistersItsMenuActionsByName()
    {
        // The included list expands X once per action. The empty u"" in front joins with the name
        // made into a string, so the whole becomes one char16_t literal.
        const QStringList names{
#define X(name) u"" #name##_qs,
#include "mainwindow/layout/dlg_main_menu_actions.inc"
#undef X
        };
        // The loop tests only the names it is given, so an entry dropped from the list would pass
        // unseen without this count.
        QCOMPARE(names.size(), 33);
        for (const QString& name : names)
            QVERIFY2(fixture->w().MenuHandlers.Has(name), qPrintable(name));
    }

    void theInlineEditorTakesTheEditCommands()
    {
        Dlg_Main& w = fixture->w();
        w.PP_ViewEdit()->SetValue(1);
        QVERIFY(fixture->show());
        kits::GraffitiSyntaxEditor& editor = *w.GSE_Edit();
        editor.setFocus();
        QTRY_COMPARE(tw::Router().FocusedControl(), &editor);
        editor.SetText(u"first line"_qs);
        editor.selectAll();
        QVERIFY(tw::Router().ChooseByName(u"EditCopy"));
        QCOMPARE(QApplication::clipboard()->text(), u"first line"_qs);
        // Puts the cursor behind the ten characters of "first line", so the typing is added at the
        // end and does not replace the selection made for the copy.
        editor.setCursorPosition(0, 10);
        QTest::keyClicks(&editor, u" typed"_qs);
        QCOMPARE(editor.Text(), u"first line typed"_qs);
        // A single undo takes back the whole typed run, not just its last letter.
        QVERIFY(tw::Router().ChooseByName(u"EditUndo"));
        QCOMPARE(editor.Text(), u"first line"_qs);
        editor.selectAll();
        // EditClear is not taken by anyone here, and the selected text has to survive it.
        QVERIFY(!tw::Router().ChooseByName(u"EditClear"));
        QCOMPARE(editor.Text(), u"first line"_qs);
    }

    void sixtySixEventsAreBound()
    {
        FTP_InterfaceHandler& handler = *fixture->w().FTP_Handler();
        QStringList unbound;
        int bound = 0;
        for (int e = 0; e < FTP_EventCount; ++e) {
            const QString name = FTP_EventName(FTP_Event(e));
            if (handler.IsEventImplemented(name))
                ++bound;
            else
                unbound << name;
        }
        // With the five names below this fixes the total at 71 events. The names are gathered in
        // the order of the event numbers, so kUnbound has to list them in that order too.
        QCOMPARE(bound, 66);
        QCOMPARE(unbound, kUnbound);
    }

    void theUnboundEventsChangeNothing()
    {
        Dlg_Main& w = fixture->w();
        FTP_InterfaceHandler& handler = *w.FTP_Handler();
        const QStringList before = stateOf(w);
        // These five calls mirror kUnbound by hand; binding one of the events means changing both
        // places.
        raiseEmpty(handler.DataTransferComplete);
        raiseEmpty(handler.FileBatchProcessInitiated);
        raiseEmpty(handler.FileBatchProcessComplete);
        raiseEmpty(handler.FileDeletionInitiated);
        raiseEmpty(handler.FileDeletionComplete);
        QCOMPARE(stateOf(w), before);
    }

    void eachWindowHasItsOwnListener()
    {
        Dlg_Main& first = fixture->w();
        std::unique_ptr<Dlg_Main> second(new Dlg_Main);
        // FTP_Handler() gives the general handler type. The cast yields null for any other class,
        // which the check below catches before Window() is used.
        auto* a = dynamic_cast<_wrapper_FTP_Handler*>(first.FTP_Handler().get());
        auto* b = dynamic_cast<_wrapper_FTP_Handler*>(second->FTP_Handler().get());
        QVERIFY(a && b && a != b);
        QCOMPARE(a->Window(), &first);
        QCOMPARE(b->Window(), second.get());
        first.FTPCommandID = 3;
        QCOMPARE(second->FTPCommandID, 0);
    }

    // A connection keeps its listener; the window may close before it.
    void aListenerOutlivingItsWindowAnswersAsUnbound()
    {
        // This shared pointer is taken before the window is deleted and keeps the handler alive
        // afterwards, as a running connection would.
        QSharedPointer<_wrapper_FTP_Handler> handler = fixture->w().FTP_HandlerShared();
        delete fixture->window.data();
        QVERIFY(!handler->Window());
// The included list expands to one call for every engine event, so each is raised on a handler
// without a window. The events that return a value are then checked by their answers: an empty
// type, a null file and Skip.
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments) raiseEmpty(handler->Name);
#include "engine/ftp_events.inc"
        QCOMPARE(handler->Send_TransferType(), QString());
        QVERIFY(handler->Send_FileOpen(QString(), QString(), tw::FolderItem()).IsNull());
        QCOMPARE(handler->Send_FileUploadOverwrite(tw::FolderItem()), FTP_OverwriteAnswerNumber(FTP_OverwriteAnswer::Skip));
    }

    void theFieldsStartAtTheirDefaults()
    {
        const Dlg_Main& w = fixture->w();
        QCOMPARE(w.Status_CurrentProcess, -1);
        QVERIFY(w.Status_EnableMenuItems);
        QVERIFY(w.Status_Idle);
        QVERIFY(!w.Status_LoadingList && !w.Status_WindowIsClosing && !w.gForceSaveList && !w.Status_EditInline);
        QCOMPARE(w.Status_PreviousPanel, 0);
        QCOMPARE(w.FTPCommandID, 0);
        QVERIFY(w.FTP_Command.isEmpty() && w.FTPServer.isEmpty() && w.Dialog_Info.isEmpty() && w.Dialog_Edit.isEmpty());
        QVERIFY(w.Status_Dragged_FolderItems.isEmpty() && w.LocalFileDeletion.isEmpty());
        QVERIFY(!w.ItemEncoding.has_value());
        // The log window is made hidden at opening and bound to the window.
        QVERIFY(!w.Dialog_Log.isNull() && !w.Dialog_Log->isVisible() && w.Status_Window_Log);
        QVERIFY(w.DlgFind.isNull());
        // The opening makes both histories, empty.
        QVERIFY(w.Status_NavigationHistory && w.NavigationHistory_Local);
        QVERIFY(w.Status_NavigationHistory->Count() == 0 && w.NavigationHistory_Local->Count() == 0);
        // Both arrays are empty, so index 0 is already past the end. Reading outside the bounds,
        // on either side, must throw an exception that callers can catch.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, w.FTP_Command[0]);
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, w.FTPServer[-1]);
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainRouting)
#include "tst_dlg_main_routing.moc"
