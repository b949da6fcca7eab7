/*
 * Tests how a panel of stacked pages selects a page, and how controls on its pages keep their
 * geometry. Most tests build a fresh Dlg_Panes, look up its controls by name and compare
 * rectangles in window coordinates, before or after the window is shown. Both states matter
 * because Qt holds back resize events for hidden widgets, so a layout relying on them would differ
 * until the first show. Other tests use a bare PagePanel to check page sizes, out-of-range
 * requests and change notifications.
 */
#include "framework/gui/anchor_layout.h"
#include "framework/gui/group_box.h"
#include "framework/gui/list_box.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/window_base.h"
#include "framework/gui/window_geometry.h"
#include "support/scripted_modal.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

using tw::LockBottom;
using tw::LockLeft;
using tw::LockRight;
using tw::LockTop;

// A two-pane window as the main window lays it out: a left panel of pages
// and a right panel whose page 0 holds a list; both hold controls on pages
// not shown.
class Dlg_Panes final : public tw::WindowBase {
public:
    // Virtual calls made from this constructor's body already reach the overrides below. The tests
    // look up controls straight after construction, so both panels and their contents must exist
    // by the time it returns.
    Dlg_Panes() { Super_Constructor(); }

    tw::Ref<tw::PagePanel> PP_Left() const { return Control<tw::PagePanel>(u"PP_Left"); }
    tw::Ref<tw::PagePanel> PP_Right() const { return Control<tw::PagePanel>(u"PP_Right"); }
    tw::Ref<tw::ListBox> LB_Right() const { return Control<tw::ListBox>(u"LB_Right"); }
    tw::Ref<tw::ListBox> LB_Left2() const { return Control<tw::ListBox>(u"LB_Left2"); }
    tw::Ref<tw::GroupBox> GB_Settings() const { return Control<tw::GroupBox>(u"GB_Settings"); }
    tw::Ref<tw::ListBox> LB_InGroup() const { return Control<tw::ListBox>(u"LB_InGroup"); }

protected:
    void Layout() override
    {
        SetWidth(1124);
        SetHeight(700);
    }
    void CreateControls() override
    {
        auto* left = RegisterControl(QStringLiteral("PP_Left"), new tw::PagePanel(4));
        // Rectangles given to Place are in window coordinates, however deeply the control is
        // nested. The left panel starts at -1 and is 555 wide, so its right edge is at 554, the
        // same as that of the group (20 + 534).
        tw::Place(left, {-1, 0, 555, 674}, LockLeft | LockTop | LockBottom);
        // Here the page is given as parent panel plus index; the right panel's list below names
        // the page widget itself as its parent. Both ways are thus covered.
        auto* group = RegisterControl(QStringLiteral("GB_Settings"), new tw::GroupBox, left, 1);
        tw::Place(group, {20, 52, 534, 622}, LockLeft | LockTop | LockRight | LockBottom);
        auto* inGroup = RegisterControl(QStringLiteral("LB_InGroup"), new tw::ListBox, group);
        // Two levels deep: inside the group this is (162 - 20, 231 - 52) = (142, 179), which
        // controlsOnPagesKeepTheirPlaces checks through pos().
        tw::Place(inGroup, {162, 231, 330, 208}, LockLeft | LockTop | LockRight | LockBottom);
        auto* left2 = RegisterControl(QStringLiteral("LB_Left2"), new tw::ListBox, left, 2);
        tw::Place(left2, {20, 50, 534, 624}, LockLeft | LockTop | LockRight | LockBottom);

        auto* right = RegisterControl(QStringLiteral("PP_Right"), new tw::PagePanel(2));
        // Locked on both sides, this panel takes up the window's change in width, while the left
        // one keeps its width. Its list is locked the same way, so a change passes from window to
        // panel to list.
        tw::Place(right, {580, 0, 546, 674}, LockLeft | LockTop | LockRight | LockBottom);
        auto* list = RegisterControl(QStringLiteral("LB_Right"), new tw::ListBox, right->Page(0));
        tw::Place(list, {580, 50, 524, 624}, LockLeft | LockTop | LockRight | LockBottom);
    }
};

} // namespace

class TestPagePanel : public QObject {
    Q_OBJECT

private slots:
    void pagesHaveThePanelsSize()
    {
        tw::PagePanel panel(3);
        panel.setGeometry(0, 0, 300, 200);
        // The panel is never shown, so no resize event can be counted on to size the pages; they
        // are fitted explicitly before being measured.
        panel.FitPages();
        QCOMPARE(panel.PageCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(panel.Page(i)->size(), QSize(300, 200));
    }

    // Qt Test runs the function of the same name without _data once for each row. Requests outside
    // 0 to 2 are expected to leave page 0 showing.
    void valueSkipsPagesThePanelLacks_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("shown");
        QTest::newRow("page 1") << 1 << 1;
        QTest::newRow("last page") << 2 << 2;
        QTest::newRow("one past the end") << 3 << 0;
        QTest::newRow("minus one") << -1 << 0;
        QTest::newRow("far out") << 99 << 0;
    }
    void valueSkipsPagesThePanelLacks()
    {
        QFETCH(int, request);
        QFETCH(int, shown);
        tw::PagePanel panel(3);
        int changes = 0;
        // Bound before the value is set, so that a notification sent during SetValue is counted.
        panel.Events.Change.Bind([&](tw::PagePanel*) { ++changes; });
        panel.SetValue(request);
        QCOMPARE(panel.Value(), shown);
        QCOMPARE(panel.currentWidget(), panel.Page(shown));
        // A refused request must stay silent: asking for 3 leaves page 0 and no change, while
        // asking for 2 shows page 2 and notifies exactly once.
        QCOMPARE(changes, shown == 0 ? 0 : 1);
    }

    void aPageItLacksIsOutOfBounds()
    {
        tw::PagePanel panel(2);
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, panel.Page(2));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, panel.Page(-1));
        Dlg_Panes window;
        // QPointer turns null when its object is deleted, which lets the test see what became of
        // the box after the failed registration.
        QPointer<tw::GroupBox> box = new tw::GroupBox;
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException,
                                 window.RegisterControl(QStringLiteral("X"), box.data(), window.PP_Right().get(), 2));
        // A failed registration must leave nothing behind: the name stays unknown to the window
        // and the control handed over is deleted, so a caller must not use or delete it
        // afterwards.
        QVERIFY(!window.Control<QObject>(u"X"));
        QVERIFY(box.isNull());
    }

    // Controls on pages keep their design places while the window is built
    // hidden, and do not move when it is shown.
    void controlsOnPagesKeepTheirPlaces_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("hidden") << false;
        QTest::newRow("after show") << true;
    }
    void controlsOnPagesKeepTheirPlaces()
    {
        QFETCH(bool, shown);
        Dlg_Panes window;
        if (shown) {
            window.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QCOMPARE(window.Width(), 1124);
        QCOMPARE(window.Height(), 700);
        QCOMPARE(tw::WindowRect(window.LB_Right()), QRect(580, 50, 524, 624));
        QCOMPARE(tw::WindowRect(window.LB_Left2()), QRect(20, 50, 534, 624));
        QCOMPARE(tw::WindowRect(window.GB_Settings()), QRect(20, 52, 534, 622));
        QCOMPARE(tw::WindowRect(window.LB_InGroup()), QRect(162, 231, 330, 208));
        // pos() is relative to the parent, so this confirms that the list really sits inside the
        // group and not merely at the right spot in the window.
        QCOMPARE(window.LB_InGroup()->pos(), QPoint(142, 179));
    }

    // The window's resize rules narrow a panel and then set a list on its
    // page explicitly; showing the window afterwards must not apply the
    // panel's change to the list a second time.
    void aPanelResizedWhileHiddenIsNotAppliedAgainAtShow()
    {
        Dlg_Panes window;
        // The panel goes from 546 to 544, and the list, locked left and right, must follow at once
        // from 524 to 522 although the window is still hidden.
        tw::SetWindowWidth(window.PP_Right(), 544);
        QCOMPARE(tw::WindowRect(window.LB_Right()).width(), 522);
        // Puts back the 2 pixels on the list alone. Were the panel's change applied again at show,
        // the list would end at 522 instead of 524.
        tw::SetWindowWidth(window.LB_Right(), 524);
        QCOMPARE(tw::WindowRect(window.LB_Right()), QRect(580, 50, 524, 624));
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tw::test::settle();
        QCOMPARE(tw::WindowRect(window.PP_Right()), QRect(580, 0, 544, 674));
        QCOMPARE(tw::WindowRect(window.LB_Right()), QRect(580, 50, 524, 624));
    }

    // A resize of the window reaches the controls of every page at once,
    // those of pages not shown too, before and after the first show.
    void aWindowResizeReachesEveryPage_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("hidden") << false;
        QTest::newRow("after show") << true;
    }
    void aWindowResizeReachesEveryPage()
    {
        QFETCH(bool, shown);
        Dlg_Panes window;
        if (shown) {
            window.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Both sides grow by 100. The right panel goes from 546 by 674 to 646 by 774, and its list
        // from 524 by 624 to 624 by 724.
        window.SetWidth(1224);
        window.SetHeight(800);
        QCOMPARE(window.Width(), 1224);
        QCOMPARE(tw::WindowRect(window.PP_Right()), QRect(580, 0, 646, 774));
        QCOMPARE(tw::WindowRect(window.LB_Right()), QRect(580, 50, 624, 724));
        // The left panel is not locked right: it grows in height only.
        QCOMPARE(tw::WindowRect(window.PP_Left()), QRect(-1, 0, 555, 774));
        QCOMPARE(tw::WindowRect(window.LB_Left2()), QRect(20, 50, 534, 724));
        QCOMPARE(tw::WindowRect(window.LB_InGroup()), QRect(162, 231, 330, 308));
        // Widening the panel by code widens the group and its list with it.
        tw::SetWindowWidth(window.PP_Left(), 655);
        QCOMPARE(tw::WindowRect(window.GB_Settings()), QRect(20, 52, 634, 722));
        QCOMPARE(tw::WindowRect(window.LB_InGroup()), QRect(162, 231, 430, 308));
    }

    void windowGeometryMovesInsideContainers_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("right") << 600 << 60;
        QTest::newRow("to the panel's edge") << 580 << 0;
        // Positions beyond the container are neither clamped nor refused: left 10 becomes 10 - 580
        // = -570 within the page, and top stays -5.
        QTest::newRow("outside the panel") << 10 << -5;
    }
    void windowGeometryMovesInsideContainers()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        Dlg_Panes window;
        tw::SetWindowLeft(window.LB_Right(), left);
        tw::SetWindowTop(window.LB_Right(), top);
        tw::SetWindowHeight(window.LB_Right(), 100);
        QCOMPARE(tw::WindowRect(window.LB_Right()), QRect(left, top, 524, 100));
        // The panel begins at (580, 0), so only the horizontal position differs between window and
        // page coordinates.
        QCOMPARE(window.LB_Right()->pos(), QPoint(left - 580, top));
    }
};

TW_TEST_MAIN(TestPagePanel)
#include "tst_page_panel.moc"
