/*
 * Checks how a window registers, looks up, orders and sizes its controls, by building small
 * windows and asking them questions. Each window's constructor calls Super_Constructor(), which
 * reaches the overridden Layout and CreateControls, so the controls exist before a test shows the
 * window. Events raised on the way are written to string lists, and the tests compare these lists
 * to prove the order. The Tab test sends real key presses and reads the focus, so it needs an
 * active window; the lookup tests never show theirs.
 */
#include "framework/gui/anchor_layout.h"
#include "framework/gui/check_box.h"
#include "framework/gui/control.h"
#include "framework/gui/group_box.h"
#include "framework/gui/label.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/popup_menu.h"
#include "framework/gui/bevel_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"
#include "framework/gui/toolbar.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QSharedPointer>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// An event receiver that is no widget, as a connection's listener is.
class Listener final : public QObject, public tw::ControlBase {
    Q_OBJECT
public:
    // Borrowed, and null until the window sets it; RaiseOpening writes through it unchecked, so it
    // must be set before Opening is raised.
    QStringList* calls = nullptr;
    void RaiseOpening() override { *calls << objectName() + QStringLiteral(".Opening"); }
};

// A window whose controls carry tab indexes: the content holds a group, a
// page panel and loose fields; the group and the panel's pages hold more.
class Dlg_Tabs final : public tw::WindowBase {
public:
    // The list pointer is stored before the body runs because Super_Constructor() already uses it,
    // through CreateControls and Event_Opening. The call sits in this constructor, not in a base
    // one, so that virtual calls reach the overrides here.
    explicit Dlg_Tabs(QStringList* calls) : calls_(calls) { Super_Constructor(); }

    // This pointer is the listener's owner: it has no QObject parent, and registering it hands
    // over no ownership. Resetting it therefore destroys the listener while the window lives on.
    QSharedPointer<Listener> listener{new Listener};
    tw::PagePanel* panel = nullptr;

protected:
    void Layout() override
    {
        SetWidth(500);
        SetHeight(400);
    }
    void CreateControls() override
    {
        // Created out of tab order on purpose.
        field(QStringLiteral("ED_Late"), nullptr, 30, 10, 9);
        auto* group = RegisterControl(QStringLiteral("GroupBox1"), new tw::GroupBox);
        tw::Place(group, {10, 40, 300, 200}, tw::LockLeft | tw::LockTop);
        // The group's index is compared only with its siblings in the content: 5 puts the whole
        // group after ED_Early (1) and before the panel (7), whatever indexes its own controls
        // carry.
        SetTabIndex(group, 5);
        field(QStringLiteral("ED_Second"), group, 60, 70, 3);
        auto* label = RegisterControl(QStringLiteral("StaticText1"), new tw::Label(QStringLiteral("Name:")), group);
        tw::Place(label, {20, 100, 60, 20}, tw::LockLeft | tw::LockTop);
        // The label, the button and the separator hold 0, 1 and 2, the lowest indexes in the
        // group. If one of them took the focus, it would show up in the walk ahead of ED_Second.
        SetTabIndex(label, 0);
        auto* save = RegisterControl(QStringLiteral("PB_Save"), new tw::BevelButton(QStringLiteral("Save")), group);
        tw::Place(save, {20, 200, 60, 20}, tw::LockLeft | tw::LockTop);
        SetTabIndex(save, 1);
        auto* line = RegisterControl(QStringLiteral("Separator1"), new tw::Separator, group);
        tw::Place(line, {20, 180, 200, 4}, tw::LockLeft | tw::LockTop);
        SetTabIndex(line, 2);
        field(QStringLiteral("ED_First"), group, 60, 130, 3);  // ties with ED_Second: created later
        auto* popup = RegisterControl(QStringLiteral("PM_Protocol"), new tw::PopupMenu, group);
        tw::Place(popup, {60, 160, 100, 20}, tw::LockLeft | tw::LockTop);
        SetTabIndex(popup, 4);
        field(QStringLiteral("ED_Early"), nullptr, 30, 250, 1);
        field(QStringLiteral("ED_NoIndex"), nullptr, 30, 280, -1);
        panel = RegisterControl(QStringLiteral("PagePanel1"), new tw::PagePanel(2));
        tw::Place(panel, {320, 40, 170, 300}, tw::LockLeft | tw::LockTop);
        SetTabIndex(panel, 7);
        // Index 2 on page 1 is lower than both ED_Page0's 4 and the group's 5, and this field is
        // created before ED_Page0. It would turn up too early if hidden pages or indexes from
        // other containers counted.
        field(QStringLiteral("ED_Page1"), panel, 330, 100, 2, 1);
        field(QStringLiteral("ED_Page0"), panel, 330, 60, 4, 0);
        auto* box = RegisterControl(QStringLiteral("CK_Last"), new tw::CheckBox(QStringLiteral("Last")));
        tw::Place(box, {30, 320, 100, 20}, tw::LockLeft | tw::LockTop);
        SetTabIndex(box, 8);
        listener->calls = calls_;
        // Registered last, after the widgets, which is why the test expects it at the end of
        // AllControls().
        RegisterControl(QStringLiteral("FTP_Handler"), listener.data());
    }
    void Event_Opening() override { *calls_ << QStringLiteral("Event_Opening"); }

private:
    // A negative page picks the overload without a page, and a negative tab leaves the index
    // unset, which is how ED_NoIndex comes to have none. A null container puts the field in the
    // window's content.
    void field(const QString& name, QWidget* container, int x, int y, int tab, int page = -1)
    {
        auto* f = page < 0 ? RegisterControl(name, new tw::TextField, container)
                           : RegisterControl(name, new tw::TextField, container, page);
        tw::Place(f, {x, y, 80, 22}, tw::LockLeft | tw::LockTop);
        if (tab >= 0)
            SetTabIndex(f, tab);
    }

    // Not owned; the tests declare the list before the window, so it outlives it.
    QStringList* calls_;
};

// Records the focused control's name before each Tab press, so the first entry is the starting
// control. The last press comes after the last name: three steps give three names but move the
// focus three times, leaving it one stop past the final entry.
QStringList tabWalk(tw::WindowBase& window, int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        names << (focus ? focus->objectName() : QStringLiteral("(none)"));
        // With nothing focused, the key goes to the window itself, so the walk carries on and
        // "(none)" shows up in the comparison instead of a crash.
        QTest::keyClick(focus ? focus : &window, Qt::Key_Tab);
    }
    return names;
}

// A window with a toolbar above its content, and limits for the content.
class Dlg_Limits final : public tw::WindowBase {
public:
    Dlg_Limits() { Super_Constructor(); }

protected:
    void Layout() override
    {
        auto* bar = new tw::Toolbar;
        auto* item = new tw::ToolbarItem;
        item->SetCaption(QStringLiteral("Connect"));
        bar->Append(item);
        SetToolbar(bar);
        SetWidth(1124);
        SetHeight(700);
        // These limits are for the content alone; the toolbar's height comes on top of them, as
        // the test checks against the window's outer size.
        SetMinimumContentSize(1000, 550);
        SetMaximumContentSize(32000, 32000);
    }
};

// A window with a control set of three boxes beside a single box, all
// created in the order of their Tab stops.
class Dlg_Set final : public tw::WindowBase {
public:
    Dlg_Set() { Super_Constructor(); }

    QStringList opened;

protected:
    void CreateControls() override
    {
        // Creating index 2 first makes creation order differ from index order, so the recorded
        // openings show which of the two is followed.
        for (int index : {2, 0, 1}) {
            auto* box = RegisterControl(QStringLiteral("CK_Perm"), index, new tw::CheckBox);
            // Marks the box with its index independently of the registry, so a lookup that
            // returned the wrong member would be noticed.
            box->setProperty("member", index);
            box->Events.Opening.Bind([this, index](tw::CheckBox*) { opened << QString::number(index); });
        }
        auto* single = RegisterControl(QStringLiteral("CK_Single"), new tw::CheckBox);
        single->Events.Opening.Bind([this](tw::CheckBox*) { opened << QStringLiteral("single"); });
    }
};

} // namespace

class TestWindowControls : public QObject {
    Q_OBJECT

private slots:
    void controlsThatAreNoWidgetsAreKeptByName()
    {
        QStringList calls;
        Dlg_Tabs window(&calls);
        QObject* listener = window.listener.data();
        QCOMPARE(window.Control<Listener>(u"FTP_Handler").get(), listener);
        QCOMPARE(window.Control<QObject>(u"FTP_Handler").get(), listener);
        // ControlBase is the listener's second base, so its address may differ from the QObject
        // one; the cast compares pointers to the same subobject.
        QCOMPARE(window.Control<tw::ControlBase>(u"FTP_Handler").get(), static_cast<tw::ControlBase*>(window.listener.data()));
        // A name that exists but has the wrong type throws, while an unknown name gives null, as
        // checked below with "Nothing".
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, window.Control<QWidget>(u"FTP_Handler"));
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, window.Control<tw::TextField>(u"GroupBox1"));
        QVERIFY(!window.Control<QObject>(u"Nothing"));
        QVERIFY(!window.Controls().contains(nullptr));
        // Controls() lists widgets only, and AllControls() adds the single non-widget, the
        // listener.
        QCOMPARE(window.AllControls().size(), window.Controls().size() + 1);
        QCOMPARE(window.AllControls().last(), listener);
        // Its Opening comes in creation order, before the window's own.
        QCOMPARE(calls, (QStringList{QStringLiteral("FTP_Handler.Opening"), QStringLiteral("Event_Opening")}));
        // The owner keeps it; the registry forgets it when it goes.
        window.listener.reset();
        QVERIFY(!window.Control<QObject>(u"FTP_Handler"));
        // A plain QObject is neither a widget nor a ControlBase, so registration refuses it. The
        // window is its parent and frees it even though the call throws.
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException,
                                 window.RegisterControl(QStringLiteral("X"), new QObject(&window), window.Content()));
    }

    void controlsOnPagesAreOnTheirPage()
    {
        QStringList calls;
        Dlg_Tabs window(&calls);
        QCOMPARE(window.Control<QWidget>(u"ED_Page0")->parentWidget(), window.panel->Page(0));
        QCOMPARE(window.Control<QWidget>(u"ED_Page1")->parentWidget(), window.panel->Page(1));
        QCOMPARE(window.Control<QWidget>(u"ED_Second")->parentWidget(), window.Control<QWidget>(u"GroupBox1").get());
    }

    // Tab goes through each container by index, ties in creation order, the
    // unindexed last; a container's controls come at the container's place;
    // labels, separators, bevel buttons and the page not shown are skipped.
    void tabFollowsTheIndexesPerContainer()
    {
        QStringList calls;
        Dlg_Tabs window(&calls);
        window.Show();
        // Qt reports a focus widget only in the active window, so setting the focus and pressing
        // Tab must wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Control<QWidget>(u"ED_Early")->setFocus();
        const QStringList expected{"ED_Early", "ED_Second", "ED_First",   "PM_Protocol", "ED_Page0",
                                   "CK_Last",  "ED_Late",   "ED_NoIndex", "ED_Early"};
        QCOMPARE(tabWalk(window, expected.size()), expected);
        // Showing page 1 swaps which field stands in the panel's place: after PM_Protocol comes
        // ED_Page1 instead of ED_Page0, then CK_Last as before.
        window.panel->SetValue(1);
        window.Control<QWidget>(u"PM_Protocol")->setFocus();
        QCOMPARE(tabWalk(window, 3), (QStringList{"PM_Protocol", "ED_Page1", "CK_Last"}));
    }

    // A control set's members are found by name and index, open in creation
    // order and count among the window's controls; the set's name alone
    // finds none of them.
    void controlSetsByNameAndIndex()
    {
        Dlg_Set window;
        for (int index : {0, 1, 2}) {
            const tw::Ref<tw::CheckBox> member = window.Control<tw::CheckBox>(u"CK_Perm", index);
            QVERIFY(member);
            QCOMPARE(member->property("member").toInt(), index);
            QCOMPARE(member->objectName(), u"CK_Perm"_qs);
            QCOMPARE(member->parentWidget(), window.Content());
        }
        QCOMPARE(window.opened, (QStringList{"2", "0", "1", "single"}));
        QCOMPARE(window.Controls().size(), 4);
        // The set's indexes run from 0 to 2, so 3 and -1 throw. Asking without an index, with an
        // index on a single control, or for an unknown name gives null instead.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, window.Control<tw::CheckBox>(u"CK_Perm", 3));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, window.Control<tw::CheckBox>(u"CK_Perm", -1));
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, window.Control<tw::Label>(u"CK_Perm", 0));
        QVERIFY(!window.Control<tw::CheckBox>(u"CK_Perm"));
        QVERIFY(!window.Control<tw::CheckBox>(u"CK_Single", 0));
        QVERIFY(!window.Control<tw::CheckBox>(u"CK_None", 0));
        const auto stray = std::make_unique<tw::CheckBox>();
        // The negative index is refused before the box gets a parent, so the unique_ptr stays its
        // only owner and no double delete can follow.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, window.RegisterControl(QStringLiteral("CK_Perm"), -1, stray.get()));
        QVERIFY(!stray->parent());
        // A member that is gone reads nil, as a single control does.
        delete window.Control<tw::CheckBox>(u"CK_Perm", 1).get();
        QVERIFY(!window.Control<tw::CheckBox>(u"CK_Perm", 1));
    }

    void theContentKeepsItsLimits_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("hidden") << false;
        QTest::newRow("after show") << true;
    }
    void theContentKeepsItsLimits()
    {
        QFETCH(bool, shown);
        Dlg_Limits window;
        if (shown) {
            window.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QCOMPARE(window.Width(), 1124);
        QCOMPARE(window.Height(), 700);
        QCOMPARE(window.MinimumContentSize(), QSize(1000, 550));
        QCOMPARE(window.MaximumContentSize(), QSize(32000, 32000));
        // The outer height less the content height is what the bars take up. It must be above
        // zero, or the next check could not tell a content limit from a window limit; with bars of
        // 40, the outer minimum would be 590.
        const int bars = window.height() - window.Height();
        QVERIFY(bars > 0);
        QCOMPARE(window.minimumSize(), QSize(1000, 550 + bars));
        // 300 by 200 is below the minimum on both axes, so the content should stop at 1000 by 550
        // with the bars still outside it.
        window.resize(300, 200);
        tw::test::settle();
        QCOMPARE(window.Width(), 1000);
        QCOMPARE(window.Height(), 550);
        window.SetWidth(1200);
        window.SetHeight(600);
        QCOMPARE(window.Width(), 1200);
        QCOMPARE(window.Height(), 600);
    }
};

// Listener and TestWindowControls use Q_OBJECT inside a source file, so moc's output has to be
// included here, after both are defined.
TW_TEST_MAIN(TestWindowControls)
#include "tst_window_controls.moc"
