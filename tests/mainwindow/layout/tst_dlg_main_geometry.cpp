/*
 * Checks where the main window puts its controls and how they follow a change of size, a moved
 * splitter, a chosen page or a keyboard or mouse action. One table of design rectangles and
 * expected changes drives the placement tests before showing, after showing and after growing the
 * window. The remaining tests act on a window built for them by the fixture and read rectangles
 * back through rectOf, or page values, focus and pixels. Those that need real focus, activation or
 * mouse input call show() first, and sizes are awaited before positions are compared.
 */
#include "mainwindow/layout/main_window_fixture.h"

#include "framework/gui/anchor_layout.h"
#include "framework/gui/graphics.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// One control's expected geometry. The second rectangle is not a place but four differences packed
// into a QRect, so it makes sense only when added to the first by grownBy.
struct Placement {
    const char16_t* name;
    QRect design;      // at 1124 x 700, after the panes were laid out from the splitter
    QRect grown;       // the change when the window grows by 100 x 100: dx, dy, dw, dh
};

// Every control the window shows, where it stands at the design size and how
// it follows a window 100 wider and taller.
const Placement kPlacements[] = {
    {u"ProgressBar2", {965, 680, 138, 10}, {100, 100, 0, 0}},
    {u"PagePanel1", {-1, 0, 555, 674}, {0, 0, 0, 100}},
    {u"GroupBox1", {20, 52, 534, 622}, {0, 0, 0, 100}},
    {u"ED_BaseURL", {162, 539, 330, 22}, {0, 100, 0, 0}},
    {u"StaticText6", {28, 540, 131, 20}, {0, 100, 0, 0}},
    {u"CK_PassiveMode", {231, 506, 300, 21}, {0, 100, 0, 0}},
    {u"ED_Port", {162, 505, 60, 22}, {0, 100, 0, 0}},
    {u"StaticText7", {28, 507, 130, 20}, {0, 100, 0, 0}},
    {u"PM_Protocol", {162, 472, 200, 20}, {0, 100, 0, 0}},
    {u"StaticText8", {28, 473, 130, 20}, {0, 100, 0, 0}},
    {u"StaticText9", {28, 231, 130, 20}, {0, 0, 0, 0}},
    {u"ED_Password", {162, 196, 330, 22}, {0, 0, 0, 0}},
    {u"StaticText1", {28, 197, 131, 20}, {0, 0, 0, 0}},
    {u"ED_User", {162, 162, 330, 22}, {0, 0, 0, 0}},
    {u"StaticText2", {28, 165, 131, 18}, {0, 0, 0, 0}},
    {u"ED_Site", {162, 129, 330, 22}, {0, 0, 0, 0}},
    {u"StaticText3", {28, 131, 131, 20}, {0, 0, 0, 0}},
    {u"PB_Save", {412, 632, 80, 22}, {0, 100, 0, 0}},
    {u"PB_Delete11", {324, 632, 80, 22}, {0, 100, 0, 0}},
    {u"Separator1", {50, 575, 475, 4}, {0, 100, 0, 0}},
    {u"Separator2", {50, 453, 475, 4}, {0, 100, 0, 0}},
    {u"Label1", {28, 74, 131, 20}, {0, 0, 0, 0}},
    {u"Separator3", {50, 109, 475, 4}, {0, 0, 0, 0}},
    {u"ED_Name", {162, 72, 330, 22}, {0, 0, 0, 0}},
    {u"LB_Paths", {162, 231, 330, 208}, {0, 0, 0, 100}},
    {u"CK_ShowHiddenFiles", {162, 592, 330, 20}, {0, 100, 0, 0}},
    {u"PB_BuyWebSpace", {28, 632, 100, 22}, {0, 100, 0, 0}},
    {u"NavBar", {20, 3, 534, 34}, {0, 0, 0, 0}},
    {u"LB_Files", {20, 50, 534, 624}, {0, 0, 0, 100}},
    {u"Separator4", {20, 50, 534, 1}, {0, 0, 0, 0}},
    {u"LB_Servers", {20, 50, 534, 624}, {0, 0, 0, 100}},
    {u"NavBar_Servers", {20, 3, 534, 34}, {0, 0, 0, 0}},
    {u"NavBar_Settings", {20, 3, 534, 34}, {0, 0, 0, 0}},
    {u"LB_History", {20, 50, 534, 624}, {0, 0, 0, 100}},
    {u"Separator9", {20, 50, 534, 1}, {0, 0, 0, 0}},
    {u"NavBar_History", {20, 3, 534, 34}, {0, 0, 0, 0}},
    {u"DisclosureTriangle1", {1146, 307, 12, 12}, {100, 100, 0, 0}},
    {u"PopupMenu_PathSelector", {1237, 297, 240, 20}, {100, 100, 0, 0}},
    {u"ST_Status", {45, 676, 361, 20}, {0, 100, 0, 0}},
    {u"CV_ConnectionStatus", {20, 681, 22, 11}, {0, 100, 0, 0}},
    {u"StaticText5", {1146, 220, 361, 16}, {100, 100, 0, 0}},
    {u"WS_Horizontal", {557, 50, 20, 624}, {0, 0, 0, 100}},
    {u"ProgressBar1", {416, 680, 138, 10}, {0, 100, 0, 0}},
    {u"ST_Items_Local", {972, 676, 130, 20}, {100, 100, 0, 0}},
    {u"ST_LocalFiles", {580, 676, 332, 20}, {0, 100, 0, 0}},
    {u"ToolbarSeparator", {1138, 0, 40, 21}, {0, 0, 0, 0}},
    {u"ST_Items", {424, 676, 130, 20}, {0, 100, 0, 0}},
    {u"PP_ViewEdit", {580, 0, 544, 674}, {0, 0, 100, 100}},
    {u"NavBar_Local", {580, 3, 524, 34}, {0, 0, 100, 0}},
    {u"GSE_Edit", {580, 50, 522, 624}, {0, 0, 100, 100}},
    {u"CV_BackGroundEnd1", {580, 3, 544, 34}, {0, 0, 100, 0}},
    {u"Canvas1", {1086, 11, 18, 18}, {100, 0, 0, 0}},
    {u"CV_InlinePicture", {580, 50, 522, 624}, {0, 0, 100, 100}},
    {u"LB_Files_Local", {580, 50, 524, 624}, {0, 0, 100, 100}},
};

// Adds the differences field by field. ED_BaseURL at {162, 539, 330, 22} with {0, 100, 0, 0}
// becomes {162, 639, 330, 22}. It uses width() and height() because QRect's right() and bottom()
// lie one short of x + width and y + height.
QRect grownBy(const QRect& r, const QRect& d)
{
    return {r.x() + d.x(), r.y() + d.y(), r.width() + d.width(), r.height() + d.height()};
}

// Feeds the three placement tests from the same table, one row per control. The column names must
// match the names given to QFETCH; a test that has no use for "grown" simply does not fetch it.
void addPlacementRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("grown");
    for (const Placement& p : kPlacements) {
        const QString name = QString::fromUtf16(p.name);
        QTest::newRow(qPrintable(name)) << name << p.design << p.grown;
    }
}

// The result of the lookup is dereferenced at once, so name has to be the name of a control in
// this window. The reference is good only as long as the fixture's window lives.
QWidget& widget(const Dlg_Main& w, const QString& name)
{
    return *w.Control<QWidget>(name);
}

} // namespace

class TestDlgMainGeometry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every data row, not just once per function, so no row
    // sees a size, page or splitter position left behind by the one before.
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void designGeometryBeforeTheFirstShow_data() { addPlacementRows(); }
    // There is no show() here: the panes must already be laid out from the splitter when the
    // fixture hands the window over, not first by a show or resize event.
    void designGeometryBeforeTheFirstShow()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QCOMPARE(fixture->rectOf(widget(fixture->w(), name)), design);
    }

    void designGeometryOnceShown_data() { addPlacementRows(); }
    void designGeometryOnceShown()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QVERIFY(fixture->show());
        // The window size is compared first, so that a window opened at another size fails here
        // and not as a misplaced control.
        QCOMPARE(fixture->w().Width(), 1124);
        QCOMPARE(fixture->w().Height(), 700);
        QCOMPARE(fixture->rectOf(widget(fixture->w(), name)), design);
    }

    void aWindowGrownBy100_data() { addPlacementRows(); }
    // The splitter stays at 557 when the window grows, so the right pane takes the whole added
    // width: PP_ViewEdit goes from 544 to 644 wide, while LB_Files on the left only gets taller.
    void aWindowGrownBy100()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QFETCH(QRect, grown);
        QVERIFY(fixture->show());
        Dlg_Main& w = fixture->w();
        w.SetWidth(1224);
        w.SetHeight(800);
        // A shown window may get its new size only after events have run, so both sizes are
        // awaited before the control is measured.
        QTRY_COMPARE(w.Width(), 1224);
        QTRY_COMPARE(w.Height(), 800);
        QCOMPARE(fixture->rectOf(widget(w, name)), grownBy(design, grown));
    }

    // The settings group 100 wider and taller (a splitter moved right by 100
    // widens it the same way).
    void theSettingsGroupGrownBy100_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("change");
        // A default QRect has x, y, width and height 0, so "stays" adds nothing in grownBy.
        const QRect stays, stretchesWide{0, 0, 100, 0}, staysWideFollowsBottom{0, 100, 100, 0};
        const QRect followsBottom{0, 100, 0, 0}, followsRightAndBottom{100, 100, 0, 0};
        QTest::newRow("ED_Name") << u"ED_Name"_qs << stretchesWide;
        QTest::newRow("Label1") << u"Label1"_qs << stays;
        QTest::newRow("Separator3") << u"Separator3"_qs << stretchesWide;
        QTest::newRow("ED_Site") << u"ED_Site"_qs << stretchesWide;
        QTest::newRow("ED_User") << u"ED_User"_qs << stretchesWide;
        QTest::newRow("ED_Password") << u"ED_Password"_qs << stretchesWide;
        QTest::newRow("StaticText3") << u"StaticText3"_qs << stays;
        QTest::newRow("LB_Paths") << u"LB_Paths"_qs << QRect(0, 0, 100, 100);
        QTest::newRow("Separator2") << u"Separator2"_qs << staysWideFollowsBottom;
        QTest::newRow("PM_Protocol") << u"PM_Protocol"_qs << followsBottom;
        QTest::newRow("StaticText8") << u"StaticText8"_qs << followsBottom;
        QTest::newRow("ED_Port") << u"ED_Port"_qs << followsBottom;
        QTest::newRow("CK_PassiveMode") << u"CK_PassiveMode"_qs << staysWideFollowsBottom;
        QTest::newRow("ED_BaseURL") << u"ED_BaseURL"_qs << staysWideFollowsBottom;
        QTest::newRow("Separator1") << u"Separator1"_qs << staysWideFollowsBottom;
        QTest::newRow("CK_ShowHiddenFiles") << u"CK_ShowHiddenFiles"_qs << staysWideFollowsBottom;
        QTest::newRow("PB_Save") << u"PB_Save"_qs << followsRightAndBottom;
        QTest::newRow("PB_Delete11") << u"PB_Delete11"_qs << followsRightAndBottom;
        QTest::newRow("PB_BuyWebSpace") << u"PB_BuyWebSpace"_qs << followsBottom;
    }
    // Grows the group alone, without the window. PB_Save shows the difference: a taller window
    // only moves it down, but a wider group also moves it right, from {412, 632, 80, 22} to {512,
    // 732, 80, 22}.
    void theSettingsGroupGrownBy100()
    {
        QFETCH(QString, name);
        QFETCH(QRect, change);
        Dlg_Main& w = fixture->w();
        QWidget& control = widget(w, name);
        const QRect before = fixture->rectOf(control);
        tw::GroupBox& group = *w.GroupBox1();
        group.resize(group.width() + 100, group.height() + 100);
        // The window is not shown, and Qt holds back resize events of hidden widgets until they
        // are. The controls are therefore told to follow the new size by this call, which has to
        // come after the resize and before the measuring.
        tw::FollowContainer(&group);
        QCOMPARE(fixture->rectOf(control), grownBy(before, change));
    }

    void tabRunsThroughTheSettingsGroup()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        // The settings page has to be the visible one, as Qt gives the keyboard focus only to
        // widgets that can be seen.
        w.Interface_SelectPanel(1);
        w.LB_Paths()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.LB_Paths().get());
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // The focus may sit on an unnamed inner widget of a control, so the nearest named
            // ancestor stands for it in the list.
            while (now && now->objectName().isEmpty())
                now = now->parentWidget();
            visited << (now ? now->objectName() : QString());
        }
        // Ten names for nine Tab presses, because the starting control is entered before the loop.
        QCOMPARE(visited, (QStringList{u"LB_Paths"_qs, u"ED_Name"_qs, u"ED_Site"_qs, u"ED_User"_qs,
                                       u"ED_Password"_qs, u"PM_Protocol"_qs, u"ED_Port"_qs, u"CK_PassiveMode"_qs,
                                       u"ED_BaseURL"_qs, u"CK_ShowHiddenFiles"_qs}));
        // Buttons and labels must refuse the focus, or they would turn up as extra stops between
        // the fields above.
        for (const tw::Ref<tw::BevelButton>& b : {w.PB_Save(), w.PB_Delete11(), w.PB_BuyWebSpace()})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        for (const tw::Ref<tw::Label>& l : {w.Label1(), w.StaticText3(), w.StaticText6()})
            QCOMPARE(l->focusPolicy(), Qt::NoFocus);
    }

    void theSplitterIsHeldBackByTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("splitterBefore");
        QTest::addColumn<int>("splitterAfter");
        // At widths 1125 and 1124 a splitter too far right ends 400 short of the window's width,
        // at 725 and 724. At 1000 that sum would give 600, yet the limit is 641, so the narrow
        // window needs rows of its own. A position within the limit is left alone.
        QTest::newRow("1000 limits to 641") << 1000 << 700 << 641;
        QTest::newRow("1000 leaves 600") << 1000 << 600 << 600;
        QTest::newRow("1125 keeps 725") << 1125 << 725 << 725;
        QTest::newRow("1125 puts 726 back") << 1125 << 726 << 725;
        QTest::newRow("1124 puts 800 back") << 1124 << 800 << 724;
    }
    void theSplitterIsHeldBackByTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, splitterBefore);
        QFETCH(int, splitterAfter);
        QVERIFY(fixture->show());
        Dlg_Main& w = fixture->w();
        // The window is widened first so that even the largest starting position, 800, has 500 to
        // its right. Only the later narrowing then puts the splitter under pressure.
        w.SetWidth(1300);
        QTRY_COMPARE(w.Width(), 1300);
        w.WS_Horizontal()->SetLeft(splitterBefore);
        w.SetWidth(width);
        QTRY_COMPARE(w.Width(), width);
        w.Interface_Resize();
        QCOMPARE(w.WS_Horizontal()->Left(), splitterAfter);
        // The right pane begins after the splitter's width of 20 and a gap of 3. With the splitter
        // at 724 in a window of 1124 that is 747, which leaves 377 for PP_ViewEdit and 357 for the
        // list, 20 less.
        const int right = splitterAfter + 20 + 3;
        // The panel starts at x = -1, so this width puts its right edge 3 before the splitter: at
        // 557 it is 555 wide and ends at 554.
        QCOMPARE(w.PagePanel1()->width(), splitterAfter + 1 - 3);
        QCOMPARE(fixture->rectOf(*w.PP_ViewEdit()), QRect(right, 0, width - right, 674));
        QCOMPARE(fixture->rectOf(*w.LB_Files_Local()), QRect(right, 50, width - right - 20, 624));
        const QRect remote = fixture->rectOf(*w.LB_Files());
        QCOMPARE(remote.x() + remote.width(), splitterAfter - 3);
        // The bar is 138 wide and ends 3 before the splitter, and the status text runs from 45 to
        // 10 before the bar. At the design position of 557 this gives 416 for the bar and 361 for
        // the text's width.
        QCOMPARE(fixture->rectOf(*w.ProgressBar1()).left(), splitterAfter - 3 - 138);
        QCOMPARE(w.ST_Status()->width(), fixture->rectOf(*w.ProgressBar1()).left() - 45 - 10);
    }

    void theSplitterDraggedByMouse_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("left");
        // The drag is limited at both ends: 724 leaves 400 to the right in the window of 1124, and
        // 380 is the least the left side may have.
        QTest::newRow("to 800, past the right area") << 800 << 724;
        QTest::newRow("to 600") << 600 << 600;
        QTest::newRow("to 100, past the left area") << 100 << 380;
    }
    void theSplitterDraggedByMouse()
    {
        QFETCH(int, target);
        QFETCH(int, left);
        QVERIFY(fixture->show());
        Dlg_Main& w = fixture->w();
        kits::WindowSplitter& splitter = *w.WS_Horizontal();
        int moves = 0;
        // The handler bound here counts the calls and passes them on to the window's own method,
        // without which the panes would not be laid out again.
        splitter.Events.SplitterMoved.Bind([&](kits::WindowSplitter* bar, int x, int y) {
            ++moves;
            w.WS_Horizontal_SplitterMoved(bar, x, y);
        });
        const QPoint grip(10, 300);
        QTest::mousePress(&splitter, Qt::LeftButton, {}, grip);
        // Positions are relative to the splitter, which is still at 557 during the drag. For the
        // target 800 the first move goes to (800 + 300) / 2 = 550, an offset of -7, and the second
        // to +243; only the last one may count.
        QTest::mouseMove(&splitter, grip + QPoint((target + 300) / 2 - 557, 0));
        QTest::mouseMove(&splitter, grip + QPoint(target - 557, 0));
        // The splitter does not follow the mouse; it jumps to the limited position when the button
        // is released.
        QCOMPARE(splitter.Left(), 557);
        QTest::mouseRelease(&splitter, Qt::LeftButton, {}, grip + QPoint(target - 557, 0));
        QCOMPARE(splitter.Left(), left);
        // One notification for the whole drag, although the mouse moved twice.
        QCOMPARE(moves, 1);
        QCOMPARE(w.PagePanel1()->width(), left + 1 - 3);
        QCOMPARE(fixture->rectOf(*w.PP_ViewEdit()).left(), left + 23);
        QCOMPARE(fixture->rectOf(*w.NavBar_Local()).left(), left + 23);
    }

    // A request of -1 means back. A request for a page records the page shown until then as the
    // previous one; going back leaves that record as it is, which is why "back twice" stays on
    // page 1.
    void selectPanel_data()
    {
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("previous");
        QTest::newRow("back at the start") << QList<int>{-1} << 0 << 0;
        QTest::newRow("back to 0") << QList<int>{0, 2, -1} << 0 << 0;
        QTest::newRow("back from 1") << QList<int>{1, 2, -1} << 1 << 1;
        // Going back returns only to pages 0 and 1. After 2 and 3 the recorded page is 2, but page
        // 0 is shown and the record still says 2; the next row does the same with page 3.
        QTest::newRow("back from 2") << QList<int>{2, 3, -1} << 0 << 2;
        QTest::newRow("back from 3") << QList<int>{3, 1, -1} << 0 << 3;
        QTest::newRow("back twice") << QList<int>{1, 2, -1, -1} << 1 << 1;
        QTest::newRow("the same page twice") << QList<int>{2, 2} << 2 << 2;
        // Page 7 is not shown, yet the request still records the page shown at that moment, so
        // previous becomes 1 and not 0.
        QTest::newRow("a page the panel lacks") << QList<int>{1, 7} << 1 << 1;
    }
    void selectPanel()
    {
        QFETCH(QList<int>, requests);
        QFETCH(int, shown);
        QFETCH(int, previous);
        Dlg_Main& w = fixture->w();
        for (int page : requests)
            w.Interface_SelectPanel(page);
        QCOMPARE(w.PagePanel1()->Value(), shown);
        QCOMPARE(w.Status_PreviousPanel, qint64(previous));
    }

    // Pages 0 and 2 hand the focus to their list, but only when nothing in the window has it; a
    // focused local list keeps it. Pages 1 and 3 leave the focus alone.
    void selectPanelFocusesThePagesList_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("focusedAfter");
        QTest::newRow("0, no focus") << 0 << QString() << u"LB_Servers"_qs;
        QTest::newRow("2, no focus") << 2 << QString() << u"LB_Files"_qs;
        QTest::newRow("1, no focus") << 1 << QString() << QString();
        QTest::newRow("3, no focus") << 3 << QString() << QString();
        QTest::newRow("2, local list focused") << 2 << u"LB_Files_Local"_qs << u"LB_Files_Local"_qs;
        QTest::newRow("0, local list focused") << 0 << u"LB_Files_Local"_qs << u"LB_Files_Local"_qs;
    }
    void selectPanelFocusesThePagesList()
    {
        QFETCH(int, page);
        QFETCH(QString, focusedBefore);
        QFETCH(QString, focusedAfter);
        Dlg_Main& w = fixture->w();
        // A disabled widget cannot take the focus, so without this the row for page 2 could not
        // end on LB_Files.
        w.LB_Files()->setEnabled(true);
        // Starts from a page that takes no focus itself, so that the focus found at the end comes
        // from the request under test.
        w.Interface_SelectPanel(3);
        QVERIFY(fixture->show());
        // Showing a window can give one of its controls the focus, so it is dropped here and the
        // starting state is confirmed below.
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        if (!focusedBefore.isEmpty()) {
            widget(w, focusedBefore).setFocus();
            QTRY_COMPARE(w.Focus(), &widget(w, focusedBefore));
        }
        QCOMPARE(w.Focus() != nullptr, !focusedBefore.isEmpty());
        w.Interface_SelectPanel(page);
        tw::test::settle();
        QWidget* focused = w.Focus();
        QCOMPARE(focused ? focused->objectName() : QString(), focusedAfter);
    }

    void theHeaderBarShadesFromWhiteToGrey()
    {
        Dlg_Main& w = fixture->w();
        QImage image(60, 34, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            tw::Graphics g(painter, image.rect(), QFont());
            w.Interface_DrawBackground(g);
        }
        QCOMPARE(image.pixel(30, 0) & 0xffffffu, 0xCDDAEAu);
        const int h = 34;
        const int v = 216;
        for (int y = 1; y < h; ++y) {
            // Below the blue top line the grey runs evenly from 255 towards 216. At y = 17 it is
            // 127.5 + 108 = 235.5, cut to 235; the factor 0x010101 copies that value into red,
            // green and blue.
            const auto channel = quint32(255.0 * (h - y) / h + v * double(y) / h);
            QCOMPARE(image.pixel(30, y) & 0xffffffu, channel * 0x010101u);
        }
        // The last row is y = 33, one step before the end of the run, so it comes to 217 and not
        // 216.
        QCOMPARE(image.pixel(30, h - 1) & 0xffu, quint32(255.0 * 1 / h + v * double(h - 1) / h));
    }

    void theHeaderBarIsPaintedOnTheInlinePage()
    {
        Dlg_Main& w = fixture->w();
        w.PP_ViewEdit()->SetValue(1);
        QVERIFY(fixture->show());
        const QImage bar = w.CV_BackGroundEnd1()->grab().toImage();
        QCOMPARE(bar.pixel(10, 0) & 0xffffffu, 0xCDDAEAu);
        // Shown active: the darker grey of an active window.
        QVERIFY(w.isActiveWindow());
        // Half way down this is 127.5 + 84.5 = 212. The test above ends its run at 216 because it
        // draws for a window that was never shown.
        QCOMPARE(bar.pixel(10, 17) & 0xffu, quint32(255.0 * 17 / 34 + 169 * 17.0 / 34));
    }

    void cancelOnTheSettingsPageShowsTheServerList()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        w.Interface_SelectPanel(1);
        QTest::mouseClick(w.PB_Delete11().get(), Qt::LeftButton);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        // The click asks for page 0 outright, which records the settings page as the previous one.
        // Going back with -1 would have left the record at 0.
        QCOMPARE(w.Status_PreviousPanel, 1);
    }

    void theCloseBoxLeavesTheInlinePage()
    {
        Dlg_Main& w = fixture->w();
        w.PP_ViewEdit()->SetValue(1);
        QVERIFY(fixture->show());
        tw::Canvas& box = *w.Canvas1();
        QVERIFY(box.isVisible());
        // The middle of the box, which is 18 by 18.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(9, 9));
        QCOMPARE(w.PP_ViewEdit()->Value(), 0);
    }

    void aPageThePanelLacksChangesNothing()
    {
        Dlg_Main& w = fixture->w();
        w.PP_ViewEdit()->SetValue(1);
        // Starts from page 1 so that a fall back to page 0 would be noticed.
        w.PP_ViewEdit()->SetValue(2);
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
    }

    void theWindowKeepsItsMinimumSize()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        // Width() and Height() leave out the menu bar and the toolbar, while Qt's size includes
        // them. The minimum is 550 for the content, so the bars are added for the comparisons with
        // Qt's values.
        const int bars = w.Bar()->height() + w.ToolbarMain()->height();
        QCOMPARE(w.minimumSize(), QSize(1000, 550 + bars));
        w.resize(300, 200);
        tw::test::settle();
        QCOMPARE(w.size(), QSize(1000, 550 + bars));
        QCOMPARE(w.Width(), 1000);
        // At the width of 1000 the splitter may stand as far right as 641, so 557 needs no
        // correction.
        QCOMPARE(w.WS_Horizontal()->Left(), 557);
        QCOMPARE(w.Height(), 550);
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

// The class with Q_OBJECT is declared in this source file, so its moc code has to be included
// here, after the class.
TW_TEST_MAIN(TestDlgMainGeometry)
#include "tst_dlg_main_geometry.moc"
