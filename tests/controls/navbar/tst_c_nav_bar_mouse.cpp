/*
 * Drives the navigation bar with synthetic mouse presses and releases and checks which events it
 * raises, when it redraws and whether its press state is cleared afterwards. A test binds logging
 * handlers, turns a named spot into a point using the geometry the bar stored at its last drawing,
 * sends the events and compares the log. Positions are therefore only meaningful once the bar has
 * been drawn. The remaining tests cover a press that is refused, the pop-up menu of condensed
 * tabs, a window closed under that menu, and a bar with no handlers.
 */
#include "nav_bar_fixture.h"

#include "support/scripted_modal.h"

#include <QMenu>
#include <QTest>

#include "support/test_main.h"

using navbar_test::BarWindow;
using navbar_test::FixedWidths;
using navbar_test::Recording;
using navbar_test::SyntheticPieces;

namespace {

// What the bar raised, one line per event.
QStringList& bindAll(cNavBar& bar, QStringList& log)
{
    // The handlers keep a reference to the list, so it has to live for as long as the bar can
    // raise events.
    bar.Events.Back.Bind([&log] { log << QStringLiteral("Back"); });
    bar.Events.Forward.Bind([&log] { log << QStringLiteral("Forward"); });
    bar.Events.Home.Bind([&log] { log << QStringLiteral("Home"); });
    bar.Events.HomeMenu.Bind([&log] { log << QStringLiteral("HomeMenu"); });
    bar.Events.HeadingButton.Bind([&log] { log << QStringLiteral("HeadingButton"); });
    bar.Events.ActionMenu.Bind([&log] { log << QStringLiteral("ActionMenu"); });
    bar.Events.Action.Bind([&log](qint64 index, const QString& label, const QString& path, const QVariant& tag, bool inBar) {
        // The index is filled in first and the other five texts in one call, so a "%1" inside a
        // label or path is not taken for a placeholder. The "text:" or "?:" prefix records the
        // tag's type: a tab added with tag 7 is expected back as a string, giving "Action 1 B /B
        // text:7 bar".
        log << QStringLiteral("Action %1 %2 %3 %4%5 %6")
                   .arg(index)
                   .arg(label, path, tag.typeId() == QMetaType::QString ? QStringLiteral("text:") : QStringLiteral("?:"),
                       tag.toString(), inBar ? QStringLiteral("bar") : QStringLiteral("menu"));
    });
    return log;
}

// Status_Active is left out because a press sets it without it being part of the held state. A new
// press flag has to be added here, or no test will notice when it stays set.
bool anyPressFlag(const cNavBar& b)
{
    return b.Status_HeadingButtonClicked || b.Status_BackButtonClicked || b.Status_ForwardButtonClicked
        || b.Status_HomeButtonClicked || b.Status_HomeRightButtonClicked || b.Status_BarClicked
        || b.Status_ActionButtonClicked || b.Status_FirstTabMenuDisplayed;
}

// An x by the bar's last drawing: "mid", "stop+1", "home", "sep", "sep+1", a tab's label, or a number.
int xOf(const cNavBar& b, const QString& where)
{
    // The back and forward halves meet here: "mid" is the last x expected to raise Back and
    // "mid+1" the first expected to raise Forward.
    if (where == u"mid")
        return int(b.Status_NavButtons_Mid);
    if (where == u"mid+1")
        return int(b.Status_NavButtons_Mid + 1);
    if (where == u"stop+1")
        return int(b.Status_NavButtons_Stop + 1);
    if (where == u"heading")
        return int(b.Status_Heading_Start + 3);
    if (where == u"home")
        return int(b.Status_NavBar_Start + 10);
    if (where == u"sep")
        return int(b.Status_Separator_Home);
    if (where == u"sep+1")
        return int(b.Status_Separator_Home + 1);
    if (where == u"action")
        return int(b.Status_Action_Start + 2);
    // Column 0 holds the label and column 7 the tab's x, so adding 2 lands just inside it. The
    // fixed names above win, so a tab labelled "home" could not be reached by its label.
    for (const cNavBar::TabRow& row : b.Tab) {
        if (row[0] == where)
            return int(row[7].toLongLong() + 2);
    }
    // Text that is no number becomes 0, so a misspelt name clicks at x = 0 instead of failing.
    return where.toInt();
}

// Any name not listed gives the middle of the bar. Since pixel rows run from 0 to height - 1, "h"
// is already one row past the last.
int yOf(const cNavBar& b, const QString& where)
{
    if (where == u"h")
        return b.height();
    if (where == u"h+1")
        return b.height() + 1;
    if (where == u"-1")
        return -1;
    return b.height() / 2;
}

} // namespace

class TestCNavBarMouse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { navbar_test::UseBuiltResources(); }
    void clicks_data();
    void clicks();
    void refusedPressDrawsNothing();
    void condensedTabsPopUp_data();
    void condensedTabsPopUp();
    void popUpAfterTheWindowClosedRaisesNothing();
    void noHandlerStillClearsAndRedraws();
};

// Qt Test pairs this table with clicks() by the _data suffix. Each row must stream its values in
// the order and with the exact types of the columns.
void TestCNavBarMouse::clicks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("releaseY");
    QTest::addColumn<QStringList>("events");
    // The buttons are stored as int to match the "button" column, and clicks() casts them back.
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    QTest::newRow("x = 5 hits nothing") << "only the action button" << left << "5" << "5" << "" << QStringList{};
    QTest::newRow("heading") << "" << left << "heading" << "heading" << "" << QStringList{"HeadingButton"};
    QTest::newRow("back at mid") << "" << left << "mid" << "mid" << "" << QStringList{"Back"};
    QTest::newRow("forward at mid + 1") << "" << left << "mid+1" << "mid+1" << "" << QStringList{"Forward"};
    QTest::newRow("stop + 1 hits nothing") << "" << left << "stop+1" << "stop+1" << "" << QStringList{};
    // The disabled button does not claim the press, so the release is judged as one on the tabs
    // and B answers.
    QTest::newRow("disabled back falls through to the tab") << "back disabled" << left << "mid" << "B" << ""
                                                            << QStringList{"Action 1 B /B text:7 bar"};
    QTest::newRow("home") << "" << left << "home" << "home" << "" << QStringList{"Home"};
    QTest::newRow("right click on home") << "" << right << "home" << "home" << "" << QStringList{"HomeMenu"};
    QTest::newRow("home at its separator") << "" << left << "sep" << "sep" << "" << QStringList{"Home"};
    QTest::newRow("tab right of the separator") << "" << left << "sep+1" << "sep+1" << ""
                                                << QStringList{"Action 0 A /A text:7 bar"};
    QTest::newRow("right click on back") << "" << right << "mid" << "mid" << "" << QStringList{"Back"};
    // The release position picks the tab, not the press: B is raised although A was pressed.
    QTest::newRow("press A, release B") << "" << left << "A" << "B" << "" << QStringList{"Action 1 B /B text:7 bar"};
    QTest::newRow("press A, release on no tab") << "" << left << "A" << "stop+1" << "" << QStringList{};
    QTest::newRow("disabled heading released on a tab") << "heading disabled" << left << "heading" << "C" << ""
                                                        << QStringList{"Action 2 C /C text:7 bar"};
    QTest::newRow("action button") << "" << left << "action" << "action" << "" << QStringList{"ActionMenu"};
    // The three releaseY rows fix the vertical limits: a release at y = height still counts,
    // height + 1 cancels, and y = -1 above the bar still raises Back.
    QTest::newRow("released below the bar") << "" << left << "mid" << "mid" << "h+1" << QStringList{};
    QTest::newRow("released on the bottom edge") << "" << left << "mid" << "mid" << "h" << QStringList{"Back"};
    QTest::newRow("released above the bar") << "" << left << "mid" << "mid" << "-1" << QStringList{"Back"};
}

void TestCNavBarMouse::clicks()
{
    QFETCH(QString, setup);
    QFETCH(int, button);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, releaseY);
    QFETCH(QStringList, events);
    SyntheticPieces pieces;
    FixedWidths widths;
    BarWindow w(QSize(400, 31));
    cNavBar& bar = *w.bar;
    // The tabs get indexes 0 to 2 and the paths /A, /B and /C, which the expected event lines
    // repeat.
    for (const char* label : {"A", "B", "C"})
        bar.AppendTab(QLatin1String(label), QLatin1String("/") + QLatin1String(label), 7);
    if (setup == u"back disabled")
        bar.EnableBackButton(false);
    if (setup == u"only the action button") {
        bar.ShowHeadingButton(false, QString());
        bar.ShowBackForwardButtons(false);
        bar.ShowNavigationBar(false);
    }
    if (setup == u"heading disabled")
        bar.EnableHeadingButton(false);
    // Draws the bar with the setup applied, which fills in the positions xOf reads.
    bar.Update(false);
    QStringList log;
    bindAll(bar, log);
    Recording rec;
    // Attached only after the first drawing, so the counts below cover just the press and the
    // release.
    rec.Attach(bar);

    const auto mouse = Qt::MouseButton(button);
    // A press only redraws and marks the bar active; the event has to wait for the release.
    QTest::mousePress(&bar, mouse, {}, QPoint(xOf(bar, press), bar.height() / 2));
    QCOMPARE(rec.drawings, 1);
    QVERIFY(bar.Status_Active);
    QVERIFY(log.isEmpty());
    if (press == u"action")
        QVERIFY(bar.Status_ActionButtonClicked && bar.Status_BarClicked);
    // The release point is worked out after the press has redrawn the bar, so it follows the
    // newest positions.
    QTest::mouseRelease(&bar, mouse, {}, QPoint(xOf(bar, release), yOf(bar, releaseY)));
    QCOMPARE(log, events);
    QVERIFY(!anyPressFlag(bar));
    // The release redraws even in rows where it raises nothing, since the held look has to go.
    QCOMPARE(rec.drawings, 2);
}

// At x = 4 the press is ignored altogether, unlike x = 5 in clicks(), which raises no event but is
// still drawn.
void TestCNavBarMouse::refusedPressDrawsNothing()
{
    SyntheticPieces pieces;
    BarWindow w;
    QStringList log;
    bindAll(*w.bar, log);
    Recording rec;
    rec.Attach(*w.bar);
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, QPoint(4, 10));
    QCOMPARE(rec.drawings, 0);
    QVERIFY(!w.bar->Status_Active);
    QVERIFY(log.isEmpty());
}

// The chosen row must keep its tabs and "&" unchanged and end in "menu". The later click on Delta,
// which is not condensed, ends in "bar" in both rows.
void TestCNavBarMouse::condensedTabsPopUp_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("row 2 chosen") << true
                                  << QStringList{"Action 2 Gam&ma /a\tb text:t\tg menu", "Action 3 Delta /Delta text: bar"};
    QTest::newRow("dismissed") << false << QStringList{"Action 3 Delta /Delta text: bar"};
}

void TestCNavBarMouse::condensedTabsPopUp()
{
    QFETCH(bool, choose);
    QFETCH(QStringList, events);
    SyntheticPieces pieces;
    FixedWidths widths;
    // Too narrow for the four tabs at the fixed widths, so the first three are condensed and only
    // Delta stays out of the menu.
    BarWindow w(QSize(260, 31));
    cNavBar& bar = *w.bar;
    bar.AppendTab(QStringLiteral("Alpha"), QStringLiteral("/Alpha"));
    bar.AppendTab(QStringLiteral("Beta"), QStringLiteral("/Beta"));
    bar.AppendTab(QStringLiteral("Gam&ma"), QStringLiteral("/a\tb"), QStringLiteral("t\tg"));
    bar.AppendTab(QStringLiteral("Delta"), QStringLiteral("/Delta"));
    bar.Update(true);
    QVERIFY(bar.Status_FirstTabCondensed);
    QStringList log;
    bindAll(bar, log);

    tw::test::ScriptedModal modal;
    QStringList shown;
    QList<bool> icons;
    // Stands in for the user while the menu is open: the returned action is the one chosen, and
    // null means dismissed.
    modal.OnPopUp([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions()) {
            shown << a->text();
            icons << !a->icon().isNull();
        }
        // While the menu is open the bar is still held.
        [&] { QVERIFY(bar.Status_BarClicked && bar.Status_FirstTabMenuDisplayed); }();
        return choose ? menu.actions().value(2) : nullptr;
    });
    // A condensed tab still has its own x and row number, so this point must report row 2.
    const int condensed = int(bar.Tab[2][7].toLongLong() + 3);
    QCOMPARE(bar.TabPressed(condensed), qint64(2));
    // The menu runs inside the press. It has been answered and the flags are clear before the
    // release is sent, and that release must add nothing to the log.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(condensed, 10));
    QVERIFY(modal.Consumed());
    // Full labels, "&" shown as itself.
    QCOMPARE(shown, (QStringList{"Alpha", "Beta", "Gam&&ma"}));
    QCOMPARE(icons, (QList<bool>{true, true, true}));
    QVERIFY(!anyPressFlag(bar));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(condensed, 10));
    // The next click works as ever.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(int(bar.Tab[3][7].toLongLong() + 3), 10));
    QCOMPARE(log, events);
    QVERIFY(!anyPressFlag(bar));
}

void TestCNavBarMouse::popUpAfterTheWindowClosedRaisesNothing()
{
    SyntheticPieces pieces;
    FixedWidths widths;
    BarWindow w(QSize(200, 31));
    cNavBar& bar = *w.bar;
    for (const char* label : {"Alpha", "Beta", "Gamma"})
        bar.AppendTab(QLatin1String(label));
    bar.Update(true);
    QVERIFY(bar.Status_FirstTabCondensed);
    QStringList log;
    bindAll(bar, log);
    tw::test::ScriptedModal modal;
    // Closes the window and still returns a real choice, so the empty log cannot be put down to a
    // dismissed menu.
    modal.OnPopUp([&](QMenu& menu) {
        w.window->close();
        return menu.actions().value(0);
    });
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(int(bar.Tab[0][7].toLongLong() + 1), 10));
    QVERIFY(modal.Consumed());
    QVERIFY(log.isEmpty());
}

// With nothing bound to Back, the release must still clear the flags and make the second drawing.
void TestCNavBarMouse::noHandlerStillClearsAndRedraws()
{
    SyntheticPieces pieces;
    BarWindow w;
    Recording rec;
    rec.Attach(*w.bar);
    QTest::mousePress(w.bar, Qt::LeftButton, {}, QPoint(int(w.bar->Status_NavButtons_Mid), 10));
    QVERIFY(w.bar->Status_BackButtonClicked);
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, QPoint(int(w.bar->Status_NavButtons_Mid), 10));
    QVERIFY(!anyPressFlag(*w.bar));
    QCOMPARE(rec.drawings, 2);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TW_TEST_MAIN(TestCNavBarMouse)
#include "tst_c_nav_bar_mouse.moc"
