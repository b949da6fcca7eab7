/*
 * Tests the navigation bar from single helpers up to whole drawings. The drawing tests install
 * synthetic pieces, often with fixed text widths, open a bar in a window and compare recorded
 * names and x positions with sums worked out by hand. The services are declared before the window
 * because opening the bar already draws. After opening the bar is inactive, so a test that wants
 * enabled pictures sets Status_Active or calls Update(true). In the tab rows, cell 0 holds the
 * label and cells 7 and 8 hold the left and right ends as decimal text.
 */
#include "nav_bar_fixture.h"

#include "framework/core/exceptions.h"

#include <QTest>

#include <functional>

#include "support/test_main.h"

using navbar_test::BarWindow;
using navbar_test::FixedWidths;
using navbar_test::Recording;
using navbar_test::SyntheticPieces;

using BarStep = std::function<void(cNavBar&)>;
// QTest can store a step in a data column only with this, and the macro must be at global scope.
Q_DECLARE_METATYPE(BarStep)

namespace {

QImage backdropImage(const cNavBar& bar)
{
    return bar.Backdrop().Best(bar.devicePixelRatioF()).toImage();
}

QStringList labelsOf(const cNavBar& bar)
{
    QStringList labels;
    for (const cNavBar::TabRow& row : bar.Tab)
        labels << row[0];
    return labels;
}

} // namespace

class TestCNavBar : public QObject {
    Q_OBJECT
private slots:
    void tabPressed_data();
    void tabPressed();
    void isTabPressedOutsideTheTable();
    void textWidthIsTruncated();
    void imageFollowsTheScale();
    void workedCaseCondensesTheLeadingTabs();
    void actionButtonSitsAgainstTheRightEdge();
    void drawButton_data();
    void drawButton();
    void looks_data();
    void looks();
    void missingPieceKeepsTheBackdrop();
    void backgroundColorsChangeNoPixel();
    void operations_data();
    void operations();
    void moveAndHeadingLabel();
    void startYCentresOnTheLeftPiece_data();
    void startYCentresOnTheLeftPiece();
};

void TestCNavBar::tabPressed_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("found");
    // All three rows get the same extent, 10 to 40. Both ends belong to it, and where several rows
    // match the last one is found, hence 2 and not 0.
    QTest::newRow("left end") << 3 << true << 10 << 2;
    QTest::newRow("inside") << 3 << true << 25 << 2;
    QTest::newRow("right end") << 3 << true << 40 << 2;
    QTest::newRow("past the right end") << 3 << true << 41 << -1;
    // Empty extent cells read as 0, so a row that was never drawn answers at x 0.
    QTest::newRow("never drawn row at 0") << 1 << false << 0 << 0;
    QTest::newRow("no rows") << 0 << false << 0 << -1;
}

void TestCNavBar::tabPressed()
{
    QFETCH(int, rows);
    QFETCH(bool, drawn);
    QFETCH(int, x);
    QFETCH(int, found);
    cNavBar bar;
    for (int r = 0; r < rows; ++r) {
        cNavBar::TabRow row;
        if (drawn) {
            row[7] = QStringLiteral("10");
            row[8] = QStringLiteral("40");
        }
        bar.Tab.append(row);
    }
    QCOMPARE(bar.TabPressed(x), qint64(found));
}

void TestCNavBar::isTabPressedOutsideTheTable()
{
    cNavBar bar;
    bar.Tab.append(cNavBar::TabRow{});
    QVERIFY(bar.isTabPressed(0, 0));
    QVERIFY(!bar.isTabPressed(-1, 0));
    // Count() is the index of the last row, not the number of rows: 0 here, so + 1 is the first
    // index outside.
    QVERIFY(!bar.isTabPressed(bar.Count() + 1, 0));
}

void TestCNavBar::textWidthIsTruncated()
{
    FixedWidths widths;
    widths.widths.insert(QStringLiteral("wide"), 35.8);
    cNavBar bar;
    QCOMPARE(bar.GetTextWidthinPixels(QString(), QStringLiteral("System"), 0), qint64(0));
    // 35.8 loses its fraction rather than being rounded to 36.
    QCOMPARE(bar.GetTextWidthinPixels(QStringLiteral("wide"), QStringLiteral("System"), 0), qint64(35));
}

void TestCNavBar::imageFollowsTheScale()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The expected values are computed from the real ratio, so the test is not tied to one scale;
    // the fixed numbers are checked only when QT_SCALE_FACTOR names that scale.
    const qreal s = window.devicePixelRatioF();
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    if (factor == "1.5")
        QCOMPARE(s, 1.5);
    if (factor == "2")
        QCOMPARE(s, 2.0);
    const QImage small = cNavBar::GetImage(7, 3, &window);
    // int() cuts the fraction: at 1.5 a 7 by 3 image has 10 by 4 pixels, from 10.5 and 4.5.
    QCOMPARE(small.size(), QSize(int(7 * s), int(3 * s)));
    // The image stores whole dots per metre, so the way back to dots per inch is inexact and needs
    // rounding: 108 per inch is about 4251.97 per metre.
    QCOMPARE(qRound(small.dotsPerMeterX() * 0.0254), int(72 * s));
    QCOMPARE(qRound(small.dotsPerMeterY() * 0.0254), int(72 * s));
    QCOMPARE(small.devicePixelRatio(), s);
    QCOMPARE(small.pixelColor(0, 0).alpha(), 0);
    if (factor == "1.5") {
        QCOMPARE(small.size(), QSize(10, 4));
        QCOMPARE(qRound(small.dotsPerMeterX() * 0.0254), 108);
    }
    if (factor == "2") {
        QCOMPARE(cNavBar::GetImage(40, 22, &window).size(), QSize(80, 44));
        QCOMPARE(qRound(small.dotsPerMeterX() * 0.0254), 144);
    }
    // The picture form: scaled to the window, drawn whole at (0, 0).
    QPixmap red(4, 2);
    red.fill(Qt::red);
    const QImage copy = cNavBar::GetImage(tw::Picture(red), &window);
    QCOMPARE(copy.size(), QSize(int(4 * s), int(2 * s)));
    // The far corner is the last pixel the scaled picture has to reach: at 1.5 the copy is 6 by 3
    // pixels for a picture of 4 by 2.
    QCOMPARE(copy.pixelColor(copy.width() - 1, copy.height() - 1), QColor(Qt::red));
}

void TestCNavBar::workedCaseCondensesTheLeadingTabs()
{
    SyntheticPieces pieces;
    FixedWidths widths;
    widths.widths.insert(QStringLiteral("..."), 10);
    widths.widths.insert(QStringLiteral("one"), 50);
    widths.widths.insert(QStringLiteral("two"), 60);
    widths.widths.insert(QStringLiteral("three"), 70);
    // Each tab takes its label's width plus 21. In full the three would need 71 + 81 + 91 = 243
    // from x 127 and end at 370, beyond the bar's width of 337, so the leading ones fold into a
    // single "..." tab of 10 + 21 = 31.
    BarWindow w(QSize(337, 31));
    cNavBar& bar = *w.bar;
    for (const char* label : {"one", "two", "three"})
        bar.AppendTab(QLatin1String(label), QLatin1String("/") + QLatin1String(label));
    bar.Status_Active = true;
    bar.Status_NavBar_RightLimit = 5;
    Recording rec;
    rec.DrawWith([&](NavBarTarget& g) { bar.DrawNavBar(g, 100); });

    QCOMPARE(bar.Status_NavBar_Start, qint64(100));
    // The separator is drawn at 127, which is 100 + 5 for the cap + 22 for the home area; the
    // stored value is 5 more.
    QCOMPARE(bar.Status_Separator_Home, qint64(132));
    QVERIFY(bar.Status_FirstTabCondensed);
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_separator_enabled")), (QList<qreal>{127, 158}));
    const QList<qreal> middle = rec.XsOf(QStringLiteral("navbar_background_enabled"));
    // One-point fills: 22 for home, 31 for "..." and 91 for "three" (70 + 21). The index of each
    // part's first fill is the sum of the counts before it, so index 22 is the first of "...".
    QCOMPARE(middle.size(), 22 + 31 + 91);
    QCOMPARE(middle.at(22), 127.0);
    QCOMPARE(middle.at(22 + 30), 157.0);
    QCOMPARE(middle.at(22 + 31), 158.0);
    QCOMPARE(middle.constLast(), 248.0);
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_right_enabled")), QList<qreal>{249});
    QVERIFY(rec.Label(QStringLiteral("one")) == nullptr);
    QVERIFY(rec.Label(QStringLiteral("two")) == nullptr);
    QCOMPARE(rec.Label(QStringLiteral("..."))->at.x(), 142.0);
    QCOMPARE(rec.Label(QStringLiteral("three"))->at.x(), 173.0);
    QCOMPARE(rec.Label(QStringLiteral("three"))->color, QColor(0x2D, 0x2D, 0x2D));
    // The extents start one past Status_Separator_Home and join without a gap: 132 + 1 to 132 +
    // 31, then 163 + 1 to 163 + 91.
    QCOMPARE(bar.Tab[1][7], QStringLiteral("133"));
    QCOMPARE(bar.Tab[1][8], QStringLiteral("163"));
    QCOMPARE(bar.Tab[2][7], QStringLiteral("164"));
    QCOMPARE(bar.Tab[2][8], QStringLiteral("254"));
    // The hidden row answers to the "..." tab, not to a stale extent.
    QCOMPARE(bar.Tab[0][7], QStringLiteral("133"));
    QCOMPARE(bar.Tab[0][8], QStringLiteral("163"));
    // Rows 0 and 1 both cover 133 to 163; TabPressed returns the last match, so the "..." tab
    // stands for row 1.
    QCOMPARE(bar.TabPressed(140), qint64(1));
    QCOMPARE(bar.TabPressed(200), qint64(2));
}

void TestCNavBar::actionButtonSitsAgainstTheRightEdge()
{
    SyntheticPieces pieces;
    BarWindow w(QSize(300, 31));
    Recording rec;
    qint64 width = 0;
    // -1 leaves the position to the bar, which works from its right edge: the button ends at 294,
    // 6 short of 300, and starts 30 before that.
    rec.DrawWith([&](NavBarTarget& g) { width = w.bar->DrawActionButton(g, -1); });
    QCOMPARE(width, qint64(30));
    QCOMPARE(w.bar->Status_Action_Start, qint64(264));
    QCOMPARE(w.bar->Status_Action_Stop, qint64(294));
    // Nothing has activated the bar, so the disabled pieces are used.
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_left_disabled")), QList<qreal>{264});
    // 264 + 5 for the cap + 4 before the icon.
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_action_icon_disabled")), QList<qreal>{273});
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_right_disabled")), QList<qreal>{289});
}

void TestCNavBar::drawButton_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("capWidth");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("labelX");
    QTest::newRow("icon form") << QString() << 5 << 5 << 5 + 14 + 5 + 5 << -1;
    // The label adds 20 to its own width: 5 + 40 + 20 + 5 = 70. It starts 12 past the cap's width
    // at x 5 (17, and 13 with narrow caps) and 10 past it at x 0 (15 and 11).
    QTest::newRow("label form") << QStringLiteral("abcd") << 5 << 5 << 5 + 40 + 20 + 5 << 17;
    // Blanks do not count as an empty label: two spaces are drawn as text of width 20.
    QTest::newRow("spaces are a label") << QStringLiteral("  ") << 0 << 5 << 5 + 20 + 20 + 5 << 15;
    QTest::newRow("narrow caps at 5") << QStringLiteral("abcd") << 5 << 1 << 40 + 22 << 13;
    QTest::newRow("narrow caps at 0") << QStringLiteral("abcdefg") << 0 << 1 << 70 + 22 << 11;
}

void TestCNavBar::drawButton()
{
    QFETCH(QString, label);
    QFETCH(int, x);
    QFETCH(int, capWidth);
    QFETCH(int, width);
    QFETCH(int, labelX);
    SyntheticPieces pieces;
    FixedWidths widths;
    // Caps are resized in all three looks so that the result does not depend on the bar's state.
    for (const char* look : {"_enabled", "_disabled", "_pressed"}) {
        pieces.SetSize(QLatin1String("navbar_left") + QLatin1String(look), QSize(capWidth, 22));
        pieces.SetSize(QLatin1String("navbar_right") + QLatin1String(look), QSize(capWidth, 22));
    }
    BarWindow w;
    Recording rec;
    qint64 result = 0;
    rec.DrawWith([&](NavBarTarget& g) { result = w.bar->DrawButton(g, x, label); });
    QCOMPARE(result, qint64(width));
    QCOMPARE(w.bar->Status_Heading_Start, qint64(x));
    QCOMPARE(w.bar->Status_Heading_Stop, qint64(x + width));
    if (labelX < 0) {
        QCOMPARE(rec.XsOf(QStringLiteral("navbar_favorites_icon_disabled")), QList<qreal>{qreal(x + 5 + 4)});
        return;
    }
    QCOMPARE(rec.Label(label)->at.x(), qreal(labelX));
    // The label stays dark although the inactive bar draws disabled pieces around it.
    QCOMPARE(rec.Label(label)->color, QColor(0x2D, 0x2D, 0x2D));
    // The right piece follows the label's width, whatever the pieces' widths.
    QCOMPARE(rec.XsOf(QStringLiteral("navbar_right_disabled")), QList<qreal>{qreal(x + label.size() * 10 + 21)});
}

void TestCNavBar::looks_data()
{
    QTest::addColumn<BarStep>("setup");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QStringList>("notDrawn");
    // The flags are copied into the returned function, and the rows below copy that in turn,
    // because the steps run in looks() after this function has returned.
    const auto only = [](bool heading, bool pair, bool action, bool path) {
        return [=](cNavBar& b) {
            b.Status_ShowHeadingButton = heading;
            b.Status_ShowBackForwardButtons = pair;
            b.Status_ShowActionButton = action;
            b.Status_ShowNavigationBar = path;
        };
    };
    const auto headingOnly = only(true, false, false, false);
    const auto pairOnly = only(false, true, false, false);
    const auto actionOnly = only(false, false, true, false);
    const auto pathOnly = only(false, false, false, true);
    // The wrapping in BarStep is needed: QTest compares the streamed type with the column's, and a
    // bare lambda has a type of its own.
    QTest::newRow("heading pressed") << BarStep([=](cNavBar& b) {
        headingOnly(b);
        b.Status_HeadingButtonClicked = true;
    }) << QStringList{"navbar_left_pressed", "navbar_background_pressed", "navbar_right_pressed",
                      "navbar_favorites_icon_enabled"}
                                     << QStringList{"navbar_left_enabled"};
    QTest::newRow("heading held while disabled") << BarStep([=](cNavBar& b) {
        headingOnly(b);
        b.Status_HeadingButtonClicked = true;
        b.Status_HeadingEnabled = false;
    }) << QStringList{"navbar_left_disabled", "navbar_favorites_icon_disabled"}
                                                 << QStringList{"navbar_left_pressed"};
    QTest::newRow("heading in an inactive bar") << BarStep([=](cNavBar& b) {
        headingOnly(b);
        b.Status_Active = false;
    }) << QStringList{"navbar_left_disabled", "navbar_background_disabled", "navbar_right_disabled"}
                                                << QStringList{"navbar_left_enabled"};
    // The pair is pressed by halves: the left border and the separator take their pressed forms
    // while the forward half stays enabled.
    QTest::newRow("back held") << BarStep([=](cNavBar& b) {
        pairOnly(b);
        b.Status_BackButtonClicked = true;
    }) << QStringList{"navbtn_border_left_pressed", "navbtn_separator_pressed_left", "navbtn_back_enabled",
                      "navbtn_border_right_enabled", "navbtn_forward_enabled"}
                               << QStringList{"navbtn_separator_pressed_right", "navbtn_separator_enabled"};
    // Unlike the heading button, a disabled back button in an active bar keeps its enabled frame;
    // the arrow alone turns disabled.
    QTest::newRow("back held while disabled") << BarStep([=](cNavBar& b) {
        pairOnly(b);
        b.Status_BackButtonClicked = true;
        b.Status_BackButtonEnabled = false;
    }) << QStringList{"navbtn_border_left_enabled", "navbtn_separator_enabled", "navbtn_back_disabled"}
                                              << QStringList{"navbtn_border_left_pressed", "navbtn_back_enabled"};
    // Here holding beats inactivity, but just for the forward half; the back half stays disabled.
    // Both separator forms are drawn.
    QTest::newRow("forward held in an inactive bar") << BarStep([=](cNavBar& b) {
        pairOnly(b);
        b.Status_ForwardButtonClicked = true;
        b.Status_Active = false;
    }) << QStringList{"navbtn_border_left_disabled", "navbtn_separator_disabled", "navbtn_separator_pressed_right",
                      "navbtn_border_right_pressed", "navbtn_forward_enabled", "navbtn_back_disabled"}
                                                     << QStringList{"navbtn_border_left_enabled"};
    QTest::newRow("action disabled") << BarStep([=](cNavBar& b) {
        actionOnly(b);
        b.Status_ActionButtonEnabled = false;
    }) << QStringList{"navbar_left_disabled", "navbar_action_icon_disabled", "navbar_right_disabled"}
                                     << QStringList{"navbar_left_enabled", "navbar_action_icon_enabled"};
    QTest::newRow("action held") << BarStep([=](cNavBar& b) {
        actionOnly(b);
        b.Status_ActionButtonClicked = true;
    }) << QStringList{"navbar_left_pressed", "navbar_action_icon_enabled", "navbar_right_pressed"}
                                 << QStringList{"navbar_left_enabled"};
    // With no tabs the held home button shows as pressed even in an inactive bar; with a tab, in
    // the next row, inactivity wins.
    QTest::newRow("home without rows held while inactive") << BarStep([=](cNavBar& b) {
        pathOnly(b);
        b.Status_HomeButtonClicked = true;
        b.Status_Active = false;
    }) << QStringList{"navbar_left_pressed", "navbar_right_pressed", "navbar_home_icon_enabled"}
                                                           << QStringList{"navbar_left_disabled"};
    QTest::newRow("home with rows held while inactive") << BarStep([=](cNavBar& b) {
        pathOnly(b);
        b.Tab.append(cNavBar::TabRow{QStringLiteral("A")});
        b.Status_HomeButtonClicked = true;
        b.Status_Active = false;
    }) << QStringList{"navbar_left_disabled", "navbar_home_icon_disabled", "navbar_separator_disabled"}
                                                        << QStringList{"navbar_left_pressed", "navbar_right_pressed"};
    QTest::newRow("home with rows held") << BarStep([=](cNavBar& b) {
        pathOnly(b);
        b.Tab.append(cNavBar::TabRow{QStringLiteral("A")});
        b.Status_HomeButtonClicked = true;
    }) << QStringList{"navbar_left_pressed", "navbar_separator_pressed_left", "navbar_right_enabled"}
                                         << QStringList{"navbar_separator_enabled"};
    QTest::newRow("held tab and its neighbour") << BarStep([=](cNavBar& b) {
        pathOnly(b);
        for (const char* label : {"A", "B", "C"})
            b.Tab.append(cNavBar::TabRow{QLatin1String(label)});
        // Drawing fills in the extents; without it cell 7 would be empty and the click would land
        // at 1 instead of inside "B".
        b.Draw();
        // "B" lies between two other tabs, so the separator before it takes the pressed_right form
        // and the one after it pressed_left; the enabled one is next to home.
        b.Status_BarClicked = true;
        b.Status_BarClickedAt = b.Tab[1][7].toLongLong() + 1;
    }) << QStringList{"navbar_separator_enabled", "navbar_separator_pressed_right", "navbar_separator_pressed_left",
                      "navbar_background_pressed", "navbar_right_enabled"}
                                                << QStringList{"navbar_right_pressed"};
    QTest::newRow("inactive bar") << BarStep([=](cNavBar& b) {
        for (const char* label : {"A", "B"})
            b.Tab.append(cNavBar::TabRow{QLatin1String(label)});
        b.Status_Active = false;
        b.Status_BarClicked = true;
        b.Status_BarClickedAt = 200;
    }) << QStringList{"navbar_separator_disabled", "navbtn_border_left_disabled", "navbar_right_disabled"}
                                  << QStringList{"navbar_separator_enabled", "navbar_background_pressed",
                                         "navbar_left_enabled", "navbtn_border_left_enabled"};
}

void TestCNavBar::looks()
{
    QFETCH(BarStep, setup);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, notDrawn);
    SyntheticPieces pieces;
    FixedWidths widths;
    BarWindow w(QSize(400, 31));
    cNavBar& bar = *w.bar;
    bar.Status_Active = true;
    setup(bar);
    Recording rec;
    rec.Attach(bar);
    bar.Draw();
    for (const QString& name : drawn)
        QVERIFY2(rec.Has(name), qPrintable(name));
    for (const QString& name : notDrawn)
        QVERIFY2(!rec.Has(name), qPrintable(name));
    // Labels: 2D2D2D in an enabled bar (a held tab too), 646464 otherwise.
    const bool enabled = bar.Status_Active && bar.Status_NavigationBarEnabled;
    for (const navbar_test::Drawn& d : rec.drawn) {
        if (d.isLabel())
            QCOMPARE(d.color, enabled ? QColor(0x2D, 0x2D, 0x2D) : QColor(0x64, 0x64, 0x64));
    }
}

void TestCNavBar::missingPieceKeepsTheBackdrop()
{
    SyntheticPieces pieces;
    BarWindow w;
    w.bar->AppendTab(QStringLiteral("A"), QStringLiteral("/A"));
    const QImage before = backdropImage(*w.bar);
    QVERIFY(!before.isNull());
    // Taken away only after the first backdrop exists. The inactive bar does not use this piece;
    // Update(true) activates the bar, asks for it, gets null and throws.
    pieces.SetSize(QStringLiteral("navbar_separator_enabled"), QSize());
    QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, w.bar->Update(true));
    // The failed drawing must leave the old backdrop in place, though the bar is already active by
    // then.
    QCOMPARE(backdropImage(*w.bar), before);
    QVERIFY(w.bar->Status_Active);
}

void TestCNavBar::backgroundColorsChangeNoPixel()
{
    SyntheticPieces pieces;
    FixedWidths widths;
    BarWindow w;
    w.bar->AppendTab(QStringLiteral("A"), QStringLiteral("/A"));
    w.bar->Update(true);
    const QImage before = backdropImage(*w.bar);
    // The colours are stored and flagged but do not reach the picture.
    w.bar->SetBackgroundColor(Qt::red, Qt::green, Qt::blue);
    QVERIFY(w.bar->Status_Background_CustomColors);
    QCOMPARE(w.bar->Status_Background_StartColor, QColor(Qt::red));
    QCOMPARE(w.bar->Status_Background_EndColor, QColor(Qt::green));
    QCOMPARE(w.bar->Status_Background_CapColor, QColor(Qt::blue));
    const QImage after = backdropImage(*w.bar);
    // Two empty pictures would also compare equal, so there must be a real one.
    QVERIFY(!(w.bar->Backdrop() == tw::Picture()));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.constBits()), after.sizeInBytes()),
        QByteArray(reinterpret_cast<const char*>(before.constBits()), before.sizeInBytes()));
}

void TestCNavBar::operations_data()
{
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<BarStep>("operation");
    // Lists the arguments of the Change event: the index of the last row after the operation, so
    // -1 when the table is empty and 1 after one of three rows is removed.
    QTest::addColumn<QList<qint64>>("changes");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("redrawn");
    const QStringList abc{"A", "B", "C"};
    QTest::newRow("append to no tabs") << QStringList{} << BarStep([](cNavBar& b) { b.AppendTab("A", "/A"); })
                                       << QList<qint64>{0} << QStringList{"A"} << true;
    QTest::newRow("append to two tabs") << QStringList{"A", "B"} << BarStep([](cNavBar& b) { b.AppendTab("C"); })
                                        << QList<qint64>{2} << abc << true;
    QTest::newRow("delete all of none") << QStringList{} << BarStep([](cNavBar& b) { b.DeleteAllTabs(); })
                                        << QList<qint64>{-1} << QStringList{} << true;
    QTest::newRow("remove the first") << abc << BarStep([](cNavBar& b) { b.RemoveTab(0); }) << QList<qint64>{1}
                                      << QStringList{"B", "C"} << true;
    QTest::newRow("remove the last") << abc << BarStep([](cNavBar& b) { b.RemoveTab(2); }) << QList<qint64>{1}
                                     << QStringList{"A", "B"} << true;
    // An index outside the table raises no event and causes no redraw.
    QTest::newRow("remove past the last") << abc << BarStep([](cNavBar& b) { b.RemoveTab(3); }) << QList<qint64>{}
                                          << abc << false;
    QTest::newRow("remove before the first") << abc << BarStep([](cNavBar& b) { b.RemoveTab(-1); })
                                             << QList<qint64>{} << abc << false;
    QTest::newRow("remove from no tabs") << QStringList{} << BarStep([](cNavBar& b) { b.RemoveTab(0); })
                                         << QList<qint64>{} << QStringList{} << false;
    QTest::newRow("rebuild a path") << abc << BarStep([](cNavBar& b) {
        b.DeleteAllTabs();
        b.AppendTab("/", "/");
        b.AppendTab("usr", "/usr");
    }) << QList<qint64>{-1, 0, 1} << QStringList{"/", "usr"} << true;
}

void TestCNavBar::operations()
{
    QFETCH(QStringList, tabs);
    QFETCH(BarStep, operation);
    QFETCH(QList<qint64>, changes);
    QFETCH(QStringList, labels);
    QFETCH(bool, redrawn);
    SyntheticPieces pieces;
    FixedWidths widths;
    BarWindow w;
    cNavBar& bar = *w.bar;
    // Filled before the recorder and the handler are attached, so that these appends count neither
    // as drawings nor as changes.
    for (const QString& t : tabs)
        bar.AppendTab(t, QLatin1Char('/') + t, 7);
    Recording rec;
    rec.Attach(bar);
    QList<qint64> seen;
    // Drawings begun before each event. Each step's redraw follows its event, so the rebuilt path
    // sees 0, 1 and 2.
    QList<int> drawingsAtChange;
    bar.Events.Change.Bind([&](qint64 count) {
        seen << count;
        drawingsAtChange << rec.drawings;
        QCOMPARE(bar.Count(), count);
    });
    operation(bar);
    QCOMPARE(seen, changes);
    QCOMPARE(labelsOf(bar), labels);
    QCOMPARE(rec.drawings > 0, redrawn);
    // Raised after the table changed and before its redraw.
    for (int i = 0; i < drawingsAtChange.size(); ++i)
        QCOMPARE(drawingsAtChange[i], i);
    // Rows that were there before keep the 7 they were appended with.
    for (const cNavBar::TabRow& row : bar.Tab) {
        if (tabs.contains(row[0]))
            QCOMPARE(row[2], QStringLiteral("7"));
    }
}

void TestCNavBar::moveAndHeadingLabel()
{
    SyntheticPieces pieces;
    BarWindow w;
    cNavBar& bar = *w.bar;
    QCOMPARE(bar.Status_Start_X, qint64(5));
    // A negative x leaves the position as it is, while 0 is a real position.
    bar.Move(-1, 8);
    QCOMPARE(bar.Status_Start_X, qint64(5));
    QCOMPARE(bar.Status_Start_Y, qint64(8));
    bar.Move(0, 0);
    QCOMPARE(bar.Status_Start_X, qint64(0));
    QCOMPARE(bar.Status_Start_Y, qint64(0));
    // The label is stored even when the button is hidden, and an empty one later replaces it.
    bar.ShowHeadingButton(false, QStringLiteral("X"));
    QVERIFY(!bar.Status_ShowHeadingButton);
    QCOMPARE(bar.Status_HeadingButtonLabel, QStringLiteral("X"));
    bar.ShowHeadingButton(true, QString());
    QCOMPARE(bar.Status_HeadingButtonLabel, QString());
    bar.Events.Back.Bind([] {});
    QVERIFY(bar.IsEventImplemented(QStringLiteral("Back")));
    QVERIFY(!bar.IsEventImplemented(QStringLiteral("Forward")));
    QVERIFY(!bar.IsEventImplemented(QStringLiteral("Paint")));
    bar.EnableBackButton(false);
    QVERIFY(!bar.BackButtonEnabled());
    QVERIFY(bar.ForwardButtonEnabled());
}

void TestCNavBar::startYCentresOnTheLeftPiece_data()
{
    QTest::addColumn<int>("pieceHeight");
    QTest::addColumn<int>("startY");
    // (31 - 22) / 2 is 4.5 and gives 4; in the next row (31 - 34) / 2 is -1.5 and gives -1, cut
    // toward zero, not -2.
    QTest::newRow("difference 9") << 22 << 4;
    QTest::newRow("difference -3") << 34 << -1;
}

void TestCNavBar::startYCentresOnTheLeftPiece()
{
    QFETCH(int, pieceHeight);
    QFETCH(int, startY);
    SyntheticPieces pieces;
    // Has to be set before opening, which is when the start is worked out from this piece.
    pieces.SetSize(QStringLiteral("navbar_left_enabled"), QSize(5, pieceHeight));
    // Not opened yet, so that the handler can be bound before Open is raised.
    BarWindow w(QSize(337, 31), false);
    bool opened = false;
    w.bar->Events.Open.Bind([&] {
        opened = true;
        // Defaults are set before Open, the first drawing comes after it.
        QVERIFY(w.bar->Status_ShowActionButton);
        QVERIFY(w.bar->Backdrop().IsNull());
    });
    w.bar->RaiseOpening();
    // The checks inside the handler prove nothing unless it ran.
    QVERIFY(opened);
    QCOMPARE(w.bar->Status_Start_Y, qint64(startY));
    QVERIFY(!w.bar->Status_Active);
    QCOMPARE(w.bar->Status_SpaceBetweenButtons, qint64(5));
    QCOMPARE(w.bar->Status_Background_EndColor, QColor(149, 148, 149));
    QVERIFY(!w.bar->Backdrop().IsNull());
}

TW_TEST_MAIN(TestCNavBar)
#include "tst_c_nav_bar.moc"
