/*
 * Drives a real tw::WindowBase through a small sample window and checks building, titles, closing,
 * quitting, modality, exception reporting and anchoring. The sample's hooks append to a call list,
 * and the tests compare that list and the control contents with what they expect. Closing and
 * destruction are separate steps: a window closed with DestroyOnClose set goes away only once
 * pending events are processed, so tests watch it through a QPointer and settle before expecting
 * null. Windows on the stack that get closed clear DestroyOnClose first. Code that must act during
 * a modal wait is queued on a timer, or scripted, before ShowModal blocks.
 */
#include "framework/gui/anchor_layout.h"
#include "framework/gui/application.h"
#include "framework/gui/label.h"
#include "framework/gui/list_box.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/push_button.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"
#include "support/test_exception_handler.h"
#include "support/test_system_log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/test_main.h"

namespace {

// A small window built the way the program's windows are.
class Dlg_Sample final : public tw::WindowBase {
public:
    // Hooks append here in the order they run. Construction leaves seven entries (three building
    // steps, three control openings, Event_Opening), so tests that look at closing start reading
    // at index 7.
    QStringList calls;
    // Runs at the start of PB_OK_Pressed, before the greeting is written; left empty, it is
    // skipped.
    std::function<void()> onOK;
    // Handed back by Event_CancelClosing: true keeps the window open.
    bool refuseClosing = false;

    // Called from this class's constructor body because virtual calls made while the base is still
    // being constructed would not reach the overrides below, and the call list they write to would
    // not exist yet.
    Dlg_Sample() { Super_Constructor(); }

    // The accessors look their control up by name on each call, so the strings must match those
    // given to RegisterControl, and the class asked for must fit the control.
    tw::Ref<tw::TextField> ED_Name() const { return Control<tw::TextField>(u"ED_Name"); }
    tw::Ref<tw::Label> ST_Greeting() const { return Control<tw::Label>(u"ST_Greeting"); }
    tw::Ref<tw::ListBox> LB_Names() const { return Control<tw::ListBox>(u"LB_Names"); }
    tw::Ref<tw::PushButton> PB_OK() const { return Control<tw::PushButton>(u"PB_OK"); }
    tw::Ref<tw::PushButton> PB_Cancel() const { return Control<tw::PushButton>(u"PB_Cancel"); }

    void Layout() override
    {
        calls << QStringLiteral("Layout");
        resize(300, 220);
    }
    // Registers the controls under the names the accessors use. The order matters: the Opening
    // events are expected in the order of registration, and only the three controls that bind one
    // leave an entry in the call list.
    void CreateControls() override
    {
        calls << QStringLiteral("CreateControls");
        auto* name = RegisterControl(QStringLiteral("ED_Name"), new tw::TextField);
        name->setGeometry(10, 10, 200, 22);
        name->Events.Opening.Bind([this](tw::TextField*) { calls << QStringLiteral("ED_Name.Opening"); });
        auto* greeting = RegisterControl(QStringLiteral("ST_Greeting"), new tw::Label);
        greeting->setGeometry(10, 40, 280, 20);
        greeting->Events.Opening.Bind([this](tw::Label*) { calls << QStringLiteral("ST_Greeting.Opening"); });
        auto* names = RegisterControl(QStringLiteral("LB_Names"), new tw::ListBox);
        names->setGeometry(10, 120, 280, 90);
        names->Events.Opening.Bind([this](tw::ListBox*) { calls << QStringLiteral("LB_Names.Opening"); });
        // The handler's bool decides whether the list still treats the click as its own: true
        // claims it, so the selection stays as it was.
        names->Events.MouseDown.Bind(this, &Dlg_Sample::LB_Names_MouseDown);
        auto* ok = RegisterControl(QStringLiteral("PB_OK"), new tw::PushButton(QStringLiteral("OK")));
        ok->setGeometry(200, 80, 80, 24);
        // Makes Return pressed in the text field press this button.
        ok->Default = true;
        ok->Events.Pressed.Bind(this, &Dlg_Sample::PB_OK_Pressed);
        auto* cancel = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(QStringLiteral("Cancel")));
        cancel->setGeometry(110, 80, 80, 24);
        // Makes Escape press this button, and also a close request that reaches the window while
        // it has no close box.
        cancel->Cancel = true;
        // This closes the window from inside one of its own controls' handlers, which works
        // because destruction waits until the handler has returned.
        cancel->Events.Pressed.Bind([this](tw::PushButton*) { Close(); });
    }
    void AddMenuHandlers() override { calls << QStringLiteral("AddMenuHandlers"); }
    void Event_Opening() override { calls << QStringLiteral("Event_Opening"); }
    // Logs before answering, so a refused close leaves an entry too, and the entry tells a quit
    // from an ordinary close.
    bool Event_CancelClosing(bool appQuitting) override
    {
        calls << (appQuitting ? QStringLiteral("CancelClosing(quit)") : QStringLiteral("CancelClosing"));
        return refuseClosing;
    }
    void Event_Closing() override { calls << QStringLiteral("Event_Closing"); }

    // onOK may close the window, yet the lines after it still use the controls. They depend on the
    // window outliving a running handler. With an empty name the greeting becomes "Hello, " and no
    // row is added.
    void PB_OK_Pressed(tw::PushButton*)
    {
        if (onOK)
            onOK();
        ST_Greeting()->SetText(QStringLiteral("Hello, ") + ED_Name()->Text());
        if (!ED_Name()->Text().isEmpty())
            LB_Names()->AddRow(ED_Name()->Text());
    }

    // A right click on a name offers to greet or forget it.
    bool LB_Names_MouseDown(tw::ListBox* sender, int x, int y)
    {
        // A negative row means the point hits no row. That case and a plain left click return
        // false, leaving the click to the list's own selection.
        const int row = sender->RowFromXY(x, y);
        if (!sender->IsContextualClick() || row < 0)
            return false;
        // Read before the menu opens, since the action texts and the greeting need the name
        // whichever entry is chosen.
        const QString name = sender->Cell(row, 0);
        QMenu menu;
        QAction* greet = menu.addAction(QStringLiteral("Greet ") + name);
        QAction* forget = menu.addAction(QStringLiteral("Forget ") + name);
        // Going through tw::Modal() lets a scripted driver answer in place of a user. The click
        // position is relative to the list, so it is mapped to the screen first. An answer that is
        // neither action, null included, changes nothing, and the click still counts as claimed.
        QAction* chosen = tw::Modal().PopUp(menu, sender->mapToGlobal(QPoint(x, y)));
        if (chosen == greet)
            ST_Greeting()->SetText(QStringLiteral("Hello again, ") + name);
        else if (chosen == forget)
            sender->RemoveRow(row);
        return true;
    }
};

// Closes the window from a nested loop, as a modal dialog's loop inside a
// handler may deliver a close; answers the window's dispatch depth afterwards,
// -1 when it is gone.
int closeInANestedLoop(const QPointer<Dlg_Sample>& w)
{
    // The timer queues the close before the loop starts, so it is delivered inside loop.exec(),
    // which returns once the lambda quits the loop. Capturing by reference works because this
    // function does not return before then.
    QEventLoop loop;
    QTimer::singleShot(0, w.data(), [&] {
        w->Close();
        loop.quit();
    });
    loop.exec();
    // Gives a destruction that was queued too early the chance to happen here, where the QPointer
    // would show it as -1. Called from one handler, the expected answer is 1.
    tw::test::settle();
    return w ? w->DispatchDepth() : -1;
}

} // namespace

// Lets tw::Modality be held in a QVariant, which the test data column and its QFETCH need.
Q_DECLARE_METATYPE(tw::Modality)

class TestWindowBase : public QObject {
    Q_OBJECT

private slots:
    // Gives each test an empty list and a fresh log feeding it, so entry counts do not carry over
    // from an earlier test.
    void init()
    {
        logged.clear();
        systemLog_ = std::make_unique<twtest::TestSystemLog>([this](const QString& text) { logged << text; });
    }
    void cleanup()
    {
        systemLog_.reset();
        // Lets windows still awaiting destruction go before the next test starts.
        tw::test::settle();
    }

    void construction_runsTheStepsInTheFixedOrder()
    {
        auto* w = new Dlg_Sample;
        // Controls open only after the menu handlers are added, and the window's own opening comes
        // last, so Event_Opening can rely on controls that are already open.
        QCOMPARE(w->calls, (QStringList{u"Layout"_qs, u"CreateControls"_qs, u"AddMenuHandlers"_qs,
                                        u"ED_Name.Opening"_qs, u"ST_Greeting.Opening"_qs, u"LB_Names.Opening"_qs,
                                        u"Event_Opening"_qs}));
        // Construction alone must not show the window; that is left to Show() or ShowModal().
        QVERIFY(!w->isVisible());
        delete w;
    }

    // The title shows the changed mark as the desktop does, and whatever it
    // is given as typed but on one line: line ends at the title's ends are
    // left out, a run of them within shows as one blank. Title() reads back
    // what was set.
    void title_showsTheChangedMarkAndTheTextOnOneLine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("changed");
        QTest::newRow("a path") << u"/pub/a.txt"_qs << u"/pub/a.txt"_qs << u"/pub/a.txt*"_qs;
        // Qt reads [*] in a widget title as the place for the changed mark, and a doubled [*][*]
        // as one literal [*]. Titles that contain it must still appear exactly as given, which is
        // why one, two and three in a row are each tried.
        QTest::newRow("a placeholder in it") << u"/pub/a[*].txt"_qs << u"/pub/a[*].txt"_qs << u"/pub/a[*].txt*"_qs;
        QTest::newRow("one at the end") << u"Site [*]"_qs << u"Site [*]"_qs << u"Site [*]*"_qs;
        QTest::newRow("two in a row") << u"[*][*]"_qs << u"[*][*]"_qs << u"[*][*]*"_qs;
        QTest::newRow("three in a row") << u"[*][*][*]"_qs << u"[*][*][*]"_qs << u"[*][*][*]*"_qs;
        QTest::newRow("half of one") << u"a[*"_qs << u"a[*"_qs << u"a[**"_qs;
        QTest::newRow("a mark of its own") << u"a*"_qs << u"a*"_qs << u"a**"_qs;
        QTest::newRow("LF at the end") << u"Write a Review\n"_qs << u"Write a Review"_qs << u"Write a Review*"_qs;
        QTest::newRow("CR LF at the end") << u"Write a Review\r\n"_qs << u"Write a Review"_qs
                                          << u"Write a Review*"_qs;
        QTest::newRow("LF inside") << u"Log\nAlpha"_qs << u"Log Alpha"_qs << u"Log Alpha*"_qs;
        QTest::newRow("CR LF inside") << u"Log\r\nAlpha"_qs << u"Log Alpha"_qs << u"Log Alpha*"_qs;
        QTest::newRow("CR inside") << u"Log\rAlpha"_qs << u"Log Alpha"_qs << u"Log Alpha*"_qs;
        // Four line-end characters, \n, \r, \n, \n, stand between the letters and collapse into a
        // single blank.
        QTest::newRow("a run inside") << u"a\n\r\n\nb"_qs << u"a b"_qs << u"a b*"_qs;
        QTest::newRow("at both ends") << u"\r\n\na b\n\n"_qs << u"a b"_qs << u"a b*"_qs;
        QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029"_qs << u"a b"_qs << u"a b*"_qs;
        // Only line ends are trimmed at the edges: " a \n" loses its newline but keeps both
        // blanks, and the mark follows the second one.
        QTest::newRow("blanks kept") << u" a \n"_qs << u" a "_qs << u" a *"_qs;
        QTest::newRow("line ends and a placeholder") << u"a\n[*]\n"_qs << u"a [*]"_qs << u"a [*]*"_qs;
        // Nothing is left to show, so the unchanged title is empty and the changed one is the mark
        // alone.
        QTest::newRow("only line ends") << u"\n\r\n"_qs << QString() << u"*"_qs;
    }
    void title_showsTheChangedMarkAndTheTextOnOneLine()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QFETCH(QString, changed);
        // Qt warns when a window is marked as modified while its title has no placeholder; this
        // turns such a warning into a failure.
        QTest::failOnWarning(QRegularExpression(u"placeholder"_qs));
        Dlg_Sample w;
        // Forces the native window into being. The window is not shown in this test, and without
        // this windowHandle() would be null.
        w.winId();
        w.SetTitle(title);
        QCOMPARE(w.Title(), title);
        // Read from the native window because that holds the text after Qt has resolved the
        // placeholder, whereas Title() must return the untouched input, line ends included.
        QCOMPARE(w.windowHandle()->title(), shown);
        w.SetContentsChanged(true);
        QVERIFY(w.ContentsChanged());
        QCOMPARE(w.Title(), title);
        QCOMPARE(w.windowHandle()->title(), changed);
        w.SetContentsChanged(false);
        QCOMPARE(w.windowHandle()->title(), shown);
    }

    // The two mistakes fail at different moments: an unknown name gives an empty reference that
    // throws only when it is dereferenced, while a known name of the wrong class throws in the
    // lookup itself.
    void controls_areFoundByNameAndClass()
    {
        Dlg_Sample w;
        QVERIFY(!w.Control<tw::Label>(u"ST_Missing"));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, w.Control<tw::Label>(u"ST_Missing")->Text());
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, w.Control<tw::Label>(u"PB_OK"));
        QCOMPARE(w.Controls().size(), 5);
        QVERIFY(w.LB_Names());
    }

    void widget_clickTypeAndRead()
    {
        auto* w = new Dlg_Sample;
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->ED_Name().get(), Qt::LeftButton);
        // Typed with tags so that a label reading its text as rich text would be noticed.
        QTest::keyClicks(w->ED_Name().get(), QStringLiteral("<b>Ann</b>"));
        QTest::mouseClick(w->PB_OK().get(), Qt::LeftButton);
        QCOMPARE(w->ST_Greeting()->Text(), QStringLiteral("Hello, <b>Ann</b>"));
        // Text from outside is never read as markup.
        QCOMPARE(w->ST_Greeting()->textFormat(), Qt::PlainText);

        // The name went into the list; a click selects it.
        tw::test::settle();
        // The settling before this lets the new row be laid out, so that visualRect gives a
        // position that can be clicked.
        tw::ListBox* names = w->LB_Names().get();
        QCOMPARE(names->RowCount(), 1);
        QCOMPARE(names->model()->data(names->model()->index(0, 0)).toString(), QStringLiteral("<b>Ann</b>"));
        const QPoint row0 = names->visualRect(names->model()->index(0, 0)).center();
        // An item view takes its mouse input on the viewport, not on the view widget itself.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, row0);
        QCOMPARE(names->ListIndex(), 0);

        // A right click on the row pops up its menu; greeting from it shows in the label.
        tw::test::ScriptedModal script;
        QStringList offered;
        // Picks the first action, "Greet", and notes the texts on offer, which must carry the tags
        // unaltered.
        script.OnPopUp([&](QMenu& menu) {
            for (QAction* a : menu.actions())
                offered << a->text();
            return menu.actions().constFirst();
        });
        // Clears the selection the left click made; otherwise the check for -1 below could not
        // tell whether the right click selected the row.
        names->SetListIndex(-1);
        QTest::mouseClick(names->viewport(), Qt::RightButton, {}, row0);
        QVERIFY(script.Consumed());
        QCOMPARE(offered, (QStringList{u"Greet <b>Ann</b>"_qs, u"Forget <b>Ann</b>"_qs}));
        QCOMPARE(w->ST_Greeting()->Text(), QStringLiteral("Hello again, <b>Ann</b>"));
        QCOMPARE(names->ListIndex(), -1);   // the list's handler claimed the click

        // The last action is "Forget", which removes the only row.
        script.OnPopUp([](QMenu& menu) { return menu.actions().constLast(); });
        QTest::mouseClick(names->viewport(), Qt::RightButton, {}, row0);
        QCOMPARE(names->RowCount(), 0);
        w->Close();
    }

    // A list's handler counts as one of its window's: a close delivered by a
    // nested loop inside it destroys window and list only after it returns.
    void closeInsideAListHandler_destroysAfterTheHandler()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        QPointer<tw::ListBox> names = w->LB_Names().get();
        names->AddRow(QStringLiteral("Eve"));
        tw::test::settle();
        bool aliveAfterLoop = false;
        int depthAfterLoop = 0;
        // Runs the close within the list's MouseDown, then notes whether the window and the list
        // both still exist although the window already counts as closed.
        names->Events.MouseDown.Bind([&](tw::ListBox*, int, int) -> bool {
            depthAfterLoop = closeInANestedLoop(w);
            aliveAfterLoop = !w.isNull() && !names.isNull() && w->IsClosed();
            return true;
        });
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, names->visualRect(names->model()->index(0, 0)).center());
        QVERIFY(aliveAfterLoop);
        // A depth of 1 shows that the list's handler is counted by the window: 0 would mean it was
        // not counted, -1 that the window was already gone.
        QCOMPARE(depthAfterLoop, 1);
        tw::test::settle();
        QVERIFY(w.isNull());
        QVERIFY(names.isNull());
    }

    void returnPressesOnlyTheDefaultButton_escapeOnlyCancel()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        // Focus sits in the text field, not on a button, so Return has to find its way to the
        // default button.
        w->ED_Name()->setFocus();
        w->ED_Name()->SetText(QStringLiteral("Bo"));
        QTest::keyClick(w->ED_Name().get(), Qt::Key_Return);
        QCOMPARE(w->ST_Greeting()->Text(), QStringLiteral("Hello, Bo"));
        // A Qt push button with autoDefault on can take Return over from the default button while
        // it has the focus, so Cancel must have it off.
        QVERIFY(!w->PB_Cancel()->autoDefault());
        QTest::keyClick(w->ED_Name().get(), Qt::Key_Escape);
        // Closed at once, but destroyed only when events are processed, which is why the null
        // check follows the settling.
        QVERIFY(w->IsClosed());
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    void escape_withoutCancelButton_doesNothing()
    {
        Dlg_Sample w;
        // The flag is cleared after construction, so it has to be honoured as it stands when the
        // key arrives.
        w.PB_Cancel()->Cancel = false;
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.IsClosed());
        QVERIFY(w.isVisible());
        // The window lives on the stack, so closing it must not lead to its being deleted as well.
        w.DestroyOnClose = false;
        w.Close();
    }

    void cancelClosing_keepsTheWindow_closeBoxGoesThroughIt()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        w->refuseClosing = true;
        w->Show();
        // Lower-case close() is Qt's own, the route a click on the close box takes, and it must
        // ask Event_CancelClosing just as Close() does.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(!w->CloseForQuit());
        // The two refused attempts add one entry each and no Event_Closing, which comes only with
        // a close that goes through.
        QCOMPARE(w->calls.mid(7), (QStringList{u"CancelClosing"_qs, u"CancelClosing(quit)"_qs}));
        w->refuseClosing = false;
        QVERIFY(w->CloseForQuit());
        QCOMPARE(w->calls.last(), u"Event_Closing"_qs);
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    // A window manager may draw a close button all the same: its request
    // presses the Cancel button, and without one only the program closes.
    void withoutCloseBox_aCloseRequestIsCancel_data()
    {
        QTest::addColumn<bool>("cancelShown");
        QTest::newRow("Cancel shown: pressed") << true;
        QTest::newRow("no Cancel shown: only the program closes") << false;
    }
    void withoutCloseBox_aCloseRequestIsCancel()
    {
        QFETCH(bool, cancelShown);
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        w->SetHasCloseBox(false);
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        // Hiding the button is enough to take it out of play: its Cancel flag stays set in both
        // rows.
        w->PB_Cancel()->setVisible(cancelShown);
        w->Show();
        w->close();
        QCOMPARE(w->IsClosed(), cancelShown);
        QCOMPARE(w->isVisible(), !cancelShown);
        if (!cancelShown) {
            // Still the seven entries of construction: the ignored request did not even ask
            // Event_CancelClosing. The explicit Close() that follows does, so both rows end with
            // the same two entries.
            QCOMPARE(w->calls.size(), 7);
            QVERIFY(w->Close());
        }
        QCOMPARE(w->calls.mid(7), (QStringList{u"CancelClosing"_qs, u"Event_Closing"_qs}));
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    void quit_asksFrontToBack_andStopsAtARefusal()
    {
        QPointer<Dlg_Sample> back = new Dlg_Sample;
        QPointer<Dlg_Sample> front = new Dlg_Sample;
        // Not shown at any point, yet a successful quit has to close it too.
        QPointer<Dlg_Sample> hidden = new Dlg_Sample;
        back->Show();
        // Waiting for each window to become active settles which one is in front before Quit asks
        // them in that order.
        QVERIFY(QTest::qWaitForWindowActive(back.data()));
        front->Show();
        QVERIFY(QTest::qWaitForWindowActive(front.data()));
        front->refuseClosing = true;
        QVERIFY(!tw::Application::Quit());
        QCOMPARE(front->calls.last(), u"CancelClosing(quit)"_qs);
        // The refusal by the front window ends the quit before the window behind it is asked.
        QVERIFY(!back->calls.contains(u"CancelClosing(quit)"_qs));
        front->refuseClosing = false;
        QVERIFY(tw::Application::Quit());
        QVERIFY(front->IsClosed() && back->IsClosed() && hidden->IsClosed());
        tw::test::settle();
        QVERIFY(front.isNull() && back.isNull() && hidden.isNull());
    }

    // A modal loop inside a handler delivers a close of the same window: the
    // window closes (hidden, Event_Closing) but lives until the handler is done.
    void closeDeliveredInsideANestedLoop_destroysAfterTheHandler()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        bool aliveAfterLoop = false;
        // Runs from PB_OK_Pressed, so exactly one handler is active while the nested loop delivers
        // the close.
        w->onOK = [&] {
            const int depth = closeInANestedLoop(w);
            aliveAfterLoop = !w.isNull() && w->IsClosed() && !w->isVisible();
            // A failing comparison here leaves only the lambda; the test is marked as failed but
            // runs on.
            QCOMPARE(depth, 1);
        };
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QTest::mouseClick(w->PB_OK().get(), Qt::LeftButton);
        QVERIFY(aliveAfterLoop);
        // Written after onOK returned, so the handler went on working with the controls of a
        // window that was already closed.
        QCOMPARE(w->ST_Greeting()->Text(), QStringLiteral("Hello, "));
        QVERIFY(w->calls.contains(u"Event_Closing"_qs));
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    void showModal_returnsWhenClosed_andTheWindowIsReadableAfterwards()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        // Queued beforehand because ShowModal blocks; the lambda runs inside the modal wait, and
        // its press of Cancel is what ends it.
        QTimer::singleShot(0, w.data(), [&] {
            w->ED_Name()->SetText(QStringLiteral("Cy"));
            w->PB_Cancel()->Push();
        });
        w->ShowModal();
        // The wait ends before the window is destroyed, which gives the caller time to read the
        // controls. The window goes at the next settling.
        QVERIFY(!w.isNull());
        QCOMPARE(w->ED_Name()->Text(), QStringLiteral("Cy"));
        QVERIFY(!w->IsInModal());
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    // A window its opening showed already becomes modal all the same.
    void showModal_makesAShownWindowModal()
    {
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QWidget* modalSeen = nullptr;
        bool visible = false;
        // Noted during the wait, because once ShowModal has returned the window is closed and no
        // longer the active modal widget.
        QTimer::singleShot(0, w.data(), [&] {
            modalSeen = QApplication::activeModalWidget();
            visible = w->isVisible();
            w->PB_Cancel()->Push();
        });
        w->ShowModal();
        QCOMPARE(modalSeen, static_cast<QWidget*>(w.data()));
        QVERIFY(visible);
        tw::test::settle();
        QVERIFY(w.isNull());
    }

    // A window its opening showed, made modal at once (before a window
    // manager has framed it): the modal window comes on screen every time,
    // and its Cancel ends the wait. Repeated, as the window manager's race is
    // a narrow one.
    void showModal_aWindowShownByItsOpeningIsOnScreen_data()
    {
        QTest::addColumn<bool>("reused");
        QTest::newRow("a new window each time") << false;
        // As a window of the program that is kept once closed and opened again.
        QTest::newRow("one window opened again") << true;
    }
    void showModal_aWindowShownByItsOpeningIsOnScreen()
    {
        QFETCH(bool, reused);
        constexpr int kTries = 30;
        // Far beyond any framing, on a loaded machine too: then it never came.
        constexpr qint64 kNeverMs = 20000;
        Dlg_Sample kept;
        kept.DestroyOnClose = false;
        for (int i = 0; i < kTries; ++i) {
            // The reused window must survive its close and be shown again, so it has
            // DestroyOnClose off; the new ones destroy themselves.
            QPointer<Dlg_Sample> w = reused ? &kept : new Dlg_Sample;
            w->Show();
            bool onScreen = false;
            QElapsedTimer since;
            since.start();
            QTimer poll;
            poll.setInterval(10);
            // Polls every 10 ms and leaves the window alone until it is modal. Being exposed is
            // the real test, since isVisible() is true as soon as Show() was called, whether or
            // not anything reached the screen.
            QObject::connect(&poll, &QTimer::timeout, w.data(), [&] {
                if (!w->IsInModal())
                    return;
                if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) {
                    onScreen = true;
                    w->PB_Cancel()->Push();
                } else if (since.elapsed() > kNeverMs) {
                    // Ends a wait that would otherwise hang. onScreen stays false, so the check
                    // after the loop fails and names the try.
                    w->Close();
                }
            });
            poll.start();
            w->ShowModal();
            poll.stop();
            QVERIFY2(onScreen, qPrintable(u"try %1: the modal window never came on screen"_qs.arg(i + 1)));
            // A new window may already be destroyed at this point or merely hidden; the kept one
            // must be hidden before the next round shows it again.
            QVERIFY(!w || !w->isVisible());
        }
    }

    // Over a parent, Window modality blocks the parent alone (clicks reach
    // it through Qt's window-system input, where Qt applies the blocking) while
    // another window still takes them; Application modality, or Window
    // modality without a parent, blocks both.
    void showModal_blocksWhatTheModalitySays_data()
    {
        QTest::addColumn<tw::Modality>("modality");
        QTest::addColumn<bool>("overParent");
        QTest::addColumn<bool>("parentBlocked");
        QTest::addColumn<bool>("otherBlocked");
        QTest::newRow("application") << tw::Modality::Application << true << true << true;
        QTest::newRow("window") << tw::Modality::Window << true << true << false;
        QTest::newRow("window without a parent") << tw::Modality::Window << false << true << true;
    }
    void showModal_blocksWhatTheModalitySays()
    {
        QFETCH(tw::Modality, modality);
        QFETCH(bool, overParent);
        QFETCH(bool, parentBlocked);
        QFETCH(bool, otherBlocked);
        Dlg_Sample parent;
        Dlg_Sample other;
        parent.DestroyOnClose = other.DestroyOnClose = false;
        // The sample is 300 wide, so an offset of 340 places the windows side by side and neither
        // covers the other's OK button.
        other.move(parent.x() + 340, parent.y());
        int parentPresses = 0;
        int otherPresses = 0;
        parent.onOK = [&] { ++parentPresses; };
        other.onOK = [&] { ++otherPresses; };
        for (Dlg_Sample* w : {&parent, &other}) {
            w->Show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        // A press through the window's handle, as the window system's input arrives.
        const auto pressOK = [](Dlg_Sample& w) {
            // The handle expects positions relative to the window, so the button's centre is
            // mapped from the button to the window.
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              w.PB_OK()->mapTo(&w, w.PB_OK()->rect().center()));
        };
        QPointer<Dlg_Sample> sheet = new Dlg_Sample;
        Qt::WindowModality seen = Qt::NonModal;
        QWindow* transientParent = nullptr;
        // Guards against ShowModal returning without the timer having fired, in which case the
        // values noted below would mean nothing.
        bool ran = false;
        QTimer::singleShot(0, sheet.data(), [&] {
            ran = true;
            seen = sheet->windowModality();
            transientParent = sheet->windowHandle()->transientParent();
            pressOK(parent);
            pressOK(other);
            // The modal window itself takes its clicks.
            QTest::mouseClick(sheet->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              sheet->PB_Cancel()->mapTo(sheet.data(), sheet->PB_Cancel()->rect().center()));
        });
        // Without a parent the window belongs to the front window.
        QWindow* const owner = overParent ? parent.windowHandle() : tw::Router().FrontWindow()->windowHandle();
        sheet->ShowModal(overParent ? &parent : nullptr, modality);
        QVERIFY(ran);
        QVERIFY2(sheet && sheet->IsClosed(), "Cancel closed the modal window");
        // Window modality without a parent has nothing to confine itself to and is run as
        // application modal.
        QCOMPARE(seen, modality == tw::Modality::Window && overParent ? Qt::WindowModal : Qt::ApplicationModal);
        QCOMPARE(transientParent, owner);
        // A modal window is a dialog of its owner's, for the window manager to
        // keep above it, and keeps its boxes.
        QCOMPARE(sheet->windowType(), Qt::Dialog);
        QVERIFY(sheet->HasCloseBox() && sheet->HasMinimizeBox() && sheet->HasMaximizeBox());
        for (const Qt::WindowType box :
             {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            QVERIFY(sheet->windowFlags().testFlag(box));
        QCOMPARE(parentPresses, parentBlocked ? 0 : 1);
        QCOMPARE(otherPresses, otherBlocked ? 0 : 1);
        // Unblocked once it is gone.
        tw::test::settle();
        pressOK(parent);
        pressOK(other);
        // The same click now gets through to both. In the "window" row the parent goes from 0 to 1
        // and the other window, which was not blocked, from 1 to 2.
        QCOMPARE(parentPresses, parentBlocked ? 1 : 2);
        QCOMPARE(otherPresses, otherBlocked ? 1 : 2);
    }

    // The scripted driver records the modality each window was run with.
    void scriptedModal_recordsTheModality()
    {
        tw::test::ScriptedModal script;
        const auto cancel = [](Dlg_Sample& d) { d.PB_Cancel()->Push(); };
        // One answer is queued for each of the three ShowModal calls below; Consumed() then
        // confirms that none was left over.
        script.OnDialog<Dlg_Sample>(cancel).OnDialog<Dlg_Sample>(cancel).OnDialog<Dlg_Sample>(cancel);
        Dlg_Sample parent;
        (new Dlg_Sample)->ShowModal();
        (new Dlg_Sample)->ShowModal(&parent, tw::Modality::Window);
        (new Dlg_Sample)->ShowModal(&parent);
        QVERIFY(script.Consumed());
        // The first and third calls name no modality and are recorded as Application: passing a
        // parent does not by itself narrow the blocking to that parent.
        QCOMPARE(script.Modalities(),
                 (QList<tw::Modality>{tw::Modality::Application, tw::Modality::Window, tw::Modality::Application}));
    }

    void scriptedModal_answersOwnDialogs()
    {
        tw::test::ScriptedModal script;
        // The script works on the live window as a user would, so it has to close the window
        // itself.
        script.OnDialog<Dlg_Sample>([](Dlg_Sample& d) {
            QTest::keyClicks(d.ED_Name().get(), QStringLiteral("Di"));
            QTest::mouseClick(d.PB_Cancel().get(), Qt::LeftButton);
        });
        QPointer<Dlg_Sample> w = new Dlg_Sample;
        w->ShowModal();
        QVERIFY(script.Consumed());
        QCOMPARE(w->ED_Name()->Text(), QStringLiteral("Di"));
        QVERIFY(w->IsClosed());
    }

    void scriptedModal_failsInsteadOfHanging_onAnUnexpectedModal()
    {
        tw::test::ScriptedModal script;
        // Unexpected modals are the point here, so they must be recorded without failing this
        // test.
        script.FailsTest = false;
        QCOMPARE(tw::Modal().MessageDialog({}), 0);
        QCOMPARE(tw::Modal().MsgBox(QStringLiteral("Sure?"), tw::msgbox::OKCancel, {}, nullptr), tw::msgbox::AnswerCancel);
        QVERIFY(!tw::Modal().FileDialog({}));
        Dlg_Sample w;
        w.DestroyOnClose = false;
        w.ShowModal();
        QVERIFY(!w.isVisible());
        // One entry each for the message dialog, the message box, the file dialog and the window's
        // ShowModal. Each came back with a dismissing answer or a closed window instead of
        // waiting.
        QCOMPARE(script.Unexpected().size(), 4);
    }

    void contentGeometry_isBelowTheFrame()
    {
        Dlg_Sample w;
        // The geometry is set before the window is shown, so the frame added on showing must not
        // shift or shrink the content.
        w.SetWidth(400);
        w.SetHeight(250);
        w.SetLeft(120);
        w.SetTop(80);
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Width(), 400);
        QCOMPARE(w.Height(), 250);
        QCOMPARE(w.Left(), 120);
        QCOMPARE(w.Top(), 80);
        // Left and Top describe the content area, not the outer frame: its corner lies at (120,
        // 80) on the screen.
        QCOMPARE(w.Content()->mapToGlobal(QPoint(0, 0)), QPoint(120, 80));
        w.DestroyOnClose = false;
        w.Close();
    }

    // An exception escaping a control's event is reported and the program goes on.
    void exceptionInAControlEvent_isLoggedAndTheProgramGoesOn()
    {
        auto* w = new Dlg_Sample;
        int presses = 0;
        // Counts before throwing, so a second press shows that the button still works after the
        // first exception.
        w->PB_OK()->Events.Pressed.Bind([&](tw::PushButton*) {
            ++presses;
            throw tw::NilObjectException(QStringLiteral("nil"));
        });
        w->Show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->PB_OK().get(), Qt::LeftButton);
        QTest::mouseClick(w->PB_OK().get(), Qt::LeftButton);
        QCOMPARE(presses, 2);
        QCOMPARE(logged, (QStringList(2, u"*** EXCEPTION - [Main] UnhandledException (event) - Nil Object Exception"_qs)));

        // A list's events go the same way, and the list goes on.
        tw::ListBox* names = w->LB_Names().get();
        names->AddRow(QStringList{u"Fay"_qs});
        tw::test::settle();
        names->Events.MouseDown.Bind([](tw::ListBox*, int, int) -> bool { throw tw::OutOfBoundsException(); });
        const QPoint row0 = names->visualRect(names->model()->index(0, 0)).center();
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, row0);
        // Two entries came from the button, the third from the list.
        QCOMPARE(logged.size(), 3);
        QCOMPARE(logged.last(), u"*** EXCEPTION - [Main] UnhandledException (event) - Out of Bounds Exception"_qs);
        // With no handler to claim it, the same click selects the row, showing that the earlier
        // exception left the list usable.
        names->Events.MouseDown.Unbind();
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, row0);
        QCOMPARE(names->ListIndex(), 0);
        w->Close();
    }

    void unhandledException_classifiesForTheApplicationHandler_data()
    {
        // Selects the case in the switch that throws; the second column is the text the
        // application handler must be given.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("kind");
        QTest::newRow("five kinds") << 0 << u"Out of Bounds Exception"_qs;
        QTest::newRow("std::out_of_range") << 1 << u"Out of Bounds Exception"_qs;
        // A std::runtime_error carries no number and is reported as Error #0 followed by its
        // what() text; the IOException below brings its own number, 5.
        QTest::newRow("other std::exception") << 2 << u"Error #0 - bad thing"_qs;
        QTest::newRow("numbered error") << 3 << u"Error #5 - disk"_qs;
    }
    void unhandledException_classifiesForTheApplicationHandler()
    {
        QFETCH(int, which);
        QFETCH(QString, kind);
        QString seen;
        twtest::TestExceptionHandler handler([&](const tw::RuntimeException& e) {
            seen = e.Kind();
            return true;
        });
        tw::AtQtBoundary(nullptr, [which] {
            switch (which) {
            case 0: throw tw::OutOfBoundsException();
            case 1: throw std::out_of_range("index");
            case 2: throw std::runtime_error("bad thing");
            default: throw tw::IOException(QStringLiteral("disk"), 5);
            }
        });
        QCOMPARE(seen, kind);
    }

    // The last net: an exception from an event override that no guard wraps.
    // (A custom event: Qt's own input paths are built without unwinding and
    // would leak the event copies they hold when something throws through them.)
    void exceptionOutsideAnyGuard_reachesTheHandlerThroughNotify()
    {
        struct Thrower : QObject {
            bool event(QEvent* e) override
            {
                if (e->type() == QEvent::User)
                    throw tw::TypeMismatchException();
                return QObject::event(e);
            }
        } receiver;
        QStringList seen;
        twtest::TestExceptionHandler handler([&](const tw::RuntimeException& e) {
            seen << e.Kind();
            return true;
        });
        // sendEvent calls the receiver directly and leaves the event to the caller, so a local one
        // will do. postEvent takes ownership and delivers from the event loop, so its event is on
        // the heap. Both routes must reach the handler, hence two entries.
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &first);
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        tw::test::settle();
        QCOMPARE(seen, (QStringList(2, u"Type Mismatch Exception"_qs)));
    }

    void anchoring_followsResizes_data()
    {
        QTest::addColumn<unsigned>("locks");
        QTest::addColumn<QRect>("after");
        // The window grows from 400x300 to 500x350, by 100 and 50. Locked on the right only, x
        // goes from 300 to 400; locked on both sides, the width goes from 50 to 150; locked at the
        // bottom only, y goes from 200 to 250.
        const QRect at(300, 200, 50, 20);
        QTest::newRow("left and top stay") << unsigned(tw::LockLeft | tw::LockTop) << at;
        QTest::newRow("left and right grow") << unsigned(tw::LockLeft | tw::LockRight | tw::LockTop)
                                             << QRect(300, 200, 150, 20);
        QTest::newRow("right only moves") << unsigned(tw::LockRight | tw::LockTop) << QRect(400, 200, 50, 20);
        QTest::newRow("bottom only moves") << unsigned(tw::LockLeft | tw::LockBottom) << QRect(300, 250, 50, 20);
        QTest::newRow("all four grow") << unsigned(tw::LockLeft | tw::LockTop | tw::LockRight | tw::LockBottom)
                                       << QRect(300, 200, 150, 70);
    }
    void anchoring_followsResizes()
    {
        QFETCH(unsigned, locks);
        QFETCH(QRect, after);
        // Runs once with the window on screen and once hidden, since Qt holds back the resize
        // events of a hidden widget until it is shown.
        for (const bool shown : {true, false}) {
            tw::WindowBase w;
            w.SetWidth(400);
            w.SetHeight(300);
            auto* page = w.RegisterControl(QStringLiteral("Page"), new QWidget);
            // Locked on all four sides, the page follows the window, and the control inside it is
            // anchored to the page. The resize therefore has to pass through two levels.
            tw::Place(page, QRect(0, 0, 400, 300), tw::LockLeft | tw::LockTop | tw::LockRight | tw::LockBottom);
            auto* control = w.RegisterControl(QStringLiteral("PB_Go"), new tw::PushButton, page);
            tw::Place(control, QRect(300, 200, 50, 20), locks);
            if (shown) {
                w.Show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
            }
            w.SetWidth(500);
            w.SetHeight(350);
            // Brings the content to the new size now, so the comparison does not depend on a
            // resize event having arrived.
            w.UpdateContentGeometry();
            QCOMPARE(control->geometry(), after);
            // Showing a window resized while hidden applies nothing twice.
            w.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(control->geometry(), after);
            w.DestroyOnClose = false;
            w.Close();
        }
    }

    void anchoring_keepsPositionsChangedAtRunTime()
    {
        tw::WindowBase w;
        w.SetWidth(400);
        w.SetHeight(300);
        auto* control = w.RegisterControl(QStringLiteral("PB_Go"), new tw::PushButton);
        tw::Place(control, QRect(300, 10, 50, 20), tw::LockRight | tw::LockTop);
        // Moved by code after placing. Widening by 20 must shift the control from where it is now,
        // 200 to 220, and not from its placed position, which would give 320.
        control->move(200, 10);
        w.SetWidth(420);
        w.UpdateContentGeometry();
        QCOMPARE(control->pos(), QPoint(220, 10));
    }

private:
    // Filled by the log's callback. It is declared before the log, so it outlives the log when the
    // members are destroyed in reverse order.
    QStringList logged;
    std::unique_ptr<twtest::TestSystemLog> systemLog_;
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// below for the test slots to be found.
TW_TEST_MAIN_WITH(TestWindowBase, tw::Application)

#include "tst_window_base.moc"
