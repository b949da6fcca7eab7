/*
 * Drives the knowledge base window, Dlg_Tickets, through real key and mouse events against a local
 * web service, and compares its controls, layout and kept preferences with fixed values. Each test
 * writes the saved frame and splitter into the application's preferences, sets the scripted
 * screens, text widths or modal answers, and only then creates the window, since it takes its
 * place and size from them when it is made. The web service and the measured frame size are shared
 * by the whole run, while the fixture is made anew for each data row. Expected positions are in
 * content coordinates, while the saved frame is the outer one, so many tests add the frame's size
 * first.
 */
#include "support/knowledgebase/kb_fixture.h"

#include "support/ticket/dlg_new_ticket.h"

#include "app/menu.h"
#include "startup/resources/resource_accessors.h"

#include "framework/gui/graphics.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/shortcut_router.h"

#include <QClipboard>
#include <QPainter>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A plain window, to learn what the frame adds to the content.
class FrameProbe final : public tw::WindowBase {
public:
    // The size itself does not matter, because frameExtra subtracts it again.
    FrameProbe()
    {
        Super_Constructor();
        SetWidth(300);
        SetHeight(200);
    }
};

// The outer size less the content size. The frame is known only once the window is on screen, so a
// window that is never exposed gives an invalid size, which initTestCase refuses. With 2 in width
// and 30 in height added by the frame, the result is 2 x 30.
QSize frameExtra()
{
    FrameProbe probe;
    probe.Show();
    if (!QTest::qWaitForWindowExposed(&probe))
        return {};
    return probe.Bounds().size() - QSize(probe.Width(), probe.Height());
}

// The frame that holds the designed content, 800 x 600, at 100, 100.
void saveDesignedFrame(Main& app, QSize extra)
{
    // The saved width and height count the window's frame, so without extra the content would come
    // out smaller than 800 x 600 and the fixed positions would not match. With an extra of 2 x 30,
    // 802 x 630 is saved. The splitter's saved top is not touched here.
    app.Prefs_KnowledgeBaseWindow_Left = 100;
    app.Prefs_KnowledgeBaseWindow_Top = 100;
    app.Prefs_KnowledgeBaseWindow_Width = 800 + extra.width();
    app.Prefs_KnowledgeBaseWindow_Height = 600 + extra.height();
}

// The members stand in the order that savedOf returns, and the tests fill them by position, so a
// change of order must be made in both places.
struct Saved {
    qint64 left, top, width, height, splitter;
};

void save(Main& app, const Saved& s)
{
    app.Prefs_KnowledgeBaseWindow_Left = s.left;
    app.Prefs_KnowledgeBaseWindow_Top = s.top;
    app.Prefs_KnowledgeBaseWindow_Width = s.width;
    app.Prefs_KnowledgeBaseWindow_Height = s.height;
    app.Prefs_KnowledgeBaseWindow_Splitter_Top = s.splitter;
}

// Left, top, width, height, splitter: the order of Saved, not that of the keys in the preferences
// file, where the top comes before the left.
QList<qint64> savedOf(const Main& app)
{
    return {app.Prefs_KnowledgeBaseWindow_Left, app.Prefs_KnowledgeBaseWindow_Top,
            app.Prefs_KnowledgeBaseWindow_Width, app.Prefs_KnowledgeBaseWindow_Height,
            app.Prefs_KnowledgeBaseWindow_Splitter_Top};
}

// The list's top and height, the splitter's top, the viewer's top and height.
QList<int> layoutOf(const Dlg_Tickets& w)
{
    // The parts follow from the splitter's top: the list ends 2 above it, the viewer starts 20
    // below it and ends 57 above the content's bottom. A top of 272 in a height of 600 gives a
    // list of 272 - 22 = 250, and a viewer at 292 of 600 - 292 - 57 = 251.
    return {w.LB_KnowledgeBase()->y(), w.LB_KnowledgeBase()->height(), w.Window_Splitter()->Top(),
            w.HTMLViewer_Ticket()->y(), w.HTMLViewer_Ticket()->height()};
}

// The whole line of a key, or an empty array when the file has none. The '=' is part of the match,
// so that a longer key with the same beginning is not taken. Trimming touches only the ends, so
// the tab between '=' and the value stays.
QByteArray prefsLine(const QByteArray& key)
{
    for (const QByteArray& line : FreshApp::prefsBytes().split('\n')) {
        if (line.startsWith(key + '='))
            return line.trimmed();
    }
    return {};
}

} // namespace

using Screens = QList<tw::ScreenArea>;

// Qt Test runs init and cleanup around each data row, so no window or preference value held by the
// fixture passes from one row to the next.
class TestKbWindow : public QObject {
    Q_OBJECT

private slots:
    // A failed check here keeps the tests from running. The list's reply has a line for each entry
    // and tabs between its fields; this one has two entries.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(kKbListTarget, {.body = u"1\t\t0\tFirst\t1\n2\t\t1\tSecond\t2"_qs}));
        extra = frameExtra();
        QVERIFY(extra.isValid());
    }
    // The fixture needs the port of the running service, so the service is started first and is
    // released only after the last fixture.
    void init() { fixture = std::make_unique<KnowledgeBaseFixture>(service->port()); }
    void cleanup() { fixture.reset(); }
    void cleanupTestCase() { service.reset(); }

    // Every control of its class where it was designed, the window's values,
    // the list's columns and the bar busy while the list is on its way.
    void theWindowAsDesigned_data()
    {
        // "larger" is the place after the content has grown from 800 x 600 to 900 x 700. The list,
        // the splitter and the bar gain only width, the viewer gains both (251 + 100 = 351), and
        // the button keeps its size and moves by 100 each way.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("larger");
        QTest::newRow("list") << u"LB_KnowledgeBase"_qs << QRect(20, 20, 760, 250) << QRect(20, 20, 860, 250);
        QTest::newRow("viewer") << u"HTMLViewer_Ticket"_qs << QRect(20, 292, 760, 251) << QRect(20, 292, 860, 351);
        QTest::newRow("contact") << u"PB_Contact"_qs << QRect(653, 560, 127, 20) << QRect(753, 660, 127, 20);
        QTest::newRow("splitter") << u"Window_Splitter"_qs << QRect(0, 272, 800, 17) << QRect(0, 272, 900, 17);
        QTest::newRow("bar") << u"Progress_Bar"_qs << QRect(20, 0, 760, 20) << QRect(20, 0, 860, 20);
    }
    void theWindowAsDesigned()
    {
        QFETCH(QString, control);
        QFETCH(QRect, designed);
        QFETCH(QRect, larger);
        saveDesignedFrame(*fixture->fresh.app, extra);
        // The button is the caption's width and 40, so 87 gives 127, and its left is 800 - 20 -
        // 127 = 653, as in the data. A real font's width would differ between machines.
        fixture->measurer.widths.insert(u"Contact Support"_qs, 87);
        // The delay holds the reply back, so that the empty list and the visible progress bar can
        // be checked below before the entry arrives.
        QVERIFY(service->setScenario(kKbListTarget, {.body = u"1\t\t0\tFirst\t1"_qs, .delayMs = 300}));
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.Title(), u"Recent Questions"_qs);
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(800, 600));
        QCOMPARE(w.MinimumContentSize(), QSize(600, 600));
        QCOMPARE(w.MaximumContentSize(), QSize(32000, 32000));
        QVERIFY(w.Resizable() && !w.FullScreen());
        QVERIFY(w.HasCloseBox() && w.HasMinimizeBox() && w.HasMaximizeBox());
        QVERIFY(!w.Bar());
        QVERIFY(!w.IsInModal());

        QStringList names;
// The included list expands X once for each control: its accessor must give an object, and its
// name is collected in the list's order.
#define X(name, type) \
    QVERIFY2(w.name(), #name); \
    names << u"" #name ## _qs;
#include "support/knowledgebase/dlg_tickets_controls.inc"
#undef X
        QStringList created;
        for (QObject* o : w.AllControls())
            created << o->objectName();
        // Comparing whole lists also catches a control that was created but not listed, and one
        // created out of order.
        QCOMPARE(created, names);

        tw::ListBox& list = *w.LB_KnowledgeBase();
        QCOMPARE(list.ColumnCount(), 3);
        QVERIFY(!list.HasHeading());
        QCOMPARE(list.ColumnWidth(1), 30);
        QCOMPARE(list.ColumnWidth(2), 30);
        QCOMPARE(list.DefaultRowHeight(), 20);
        QCOMPARE(list.SortingColumn(), -1);
        QCOMPARE(list.RowSelectionType(), tw::ListBox::RowSelection::Single);
        QCOMPARE(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list.RowCount(), 0);
        QCOMPARE(w.PB_Contact()->Caption(), u"Contact Support"_qs);
        QVERIFY(w.PB_Contact()->Default);
        const kits::WindowSplitter& splitter = *w.Window_Splitter();
        QCOMPARE(splitter.BarOrientation(), kits::WindowSplitter::Orientation::Horizontal);
        QCOMPARE(splitter.MinBeforeArea, 250);
        QCOMPARE(splitter.MinAfterArea, 250);
        QVERIFY(!splitter.DockBefore && !splitter.DockAfter);
        QCOMPARE(splitter.DockBeforeSize, 40);
        QCOMPARE(splitter.DockAfterSize, 40);
        QVERIFY(w.Progress_Bar()->isVisible());
        // A maximum of 0 stands for a bar that is busy without a known end, hence no fraction,
        // shown as -1.0.
        QCOMPARE(w.Progress_Bar()->Maximum(), 0);
        QCOMPARE(w.Progress_Bar()->ShownFraction(), -1.0);
        QCOMPARE(w.KnowledgeBase_Entry()->ContentLimit(), 16 * 1024 * 1024);
        QCOMPARE(w.KnowledgeBase_List()->ContentLimit(), 16 * 1024 * 1024);

        QWidget* c = w.Control<QWidget>(control).get();
        QCOMPARE(c->geometry(), designed);
        // Wider and higher by 100: the splitter stays, the viewer takes the height.
        w.SetWidth(900);
        w.SetHeight(700);
        // Brings the controls to their new places before they are compared.
        w.UpdateContentGeometry();
        QCOMPARE(c->geometry(), larger);
        QCOMPARE(list.ColumnWidth(1), 30);
        QCOMPARE(list.ColumnWidth(2), 30);
        // One row, from the scenario set in this test, not the two of initTestCase. The bar has to
        // be gone once the list is filled.
        QVERIFY(twtest::WaitUntil([&] { return list.RowCount() == 1; }, kKbWaitMs));
        QVERIFY(!w.Progress_Bar()->isVisible());
    }

    void theSizeStaysWithinItsLimits_data()
    {
        // Width and height are limited separately: 500 x 400 is raised to 600 x 600, and 40000 x
        // 33000 is cut to 32000 x 32000.
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("given");
        QTest::newRow("too small") << QSize(500, 400) << QSize(600, 600);
        QTest::newRow("the minimum") << QSize(600, 600) << QSize(600, 600);
        QTest::newRow("too large") << QSize(40000, 33000) << QSize(32000, 32000);
    }
    void theSizeStaysWithinItsLimits()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, given);
        saveDesignedFrame(*fixture->fresh.app, extra);
        Dlg_Tickets& w = fixture->open();
        w.SetWidth(asked.width());
        w.SetHeight(asked.height());
        QCOMPARE(QSize(w.Width(), w.Height()), given);
    }

    // Tab goes from the list to the page and on to Contact.
    void tabGoesListViewContact()
    {
        saveDesignedFrame(*fixture->fresh.app, extra);
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.LB_KnowledgeBase()->setFocus();
        QCOMPARE(w.Focus(), w.LB_KnowledgeBase().get());
        QTest::keyClick(w.LB_KnowledgeBase().get(), Qt::Key_Tab);
        QVERIFY(twtest::WaitUntil([&] { return w.Focus() == w.HTMLViewer_Ticket().get(); }, kKbWaitMs));
        // The key goes to the widget that has the focus, since a web view can hand the focus to a
        // widget inside it; w.Focus() still names the viewer.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(twtest::WaitUntil([&] { return w.Focus() == w.PB_Contact().get(); }, kKbWaitMs));
    }

    // With the page focused the bar's Copy copies its selection, Ctrl+A is
    // the page's own select-all, and Clear is not handled.
    void thePageTakesTheEditKeys()
    {
        saveDesignedFrame(*fixture->fresh.app, extra);
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        kits::HTMLViewer& view = *w.HTMLViewer_Ticket();
        view.LoadPage(u"<p>Plain answer words</p>"_qs, QUrl(service->url(u"/"_qs)));
        // The page loads asynchronously, so the keys must wait until its text is there.
        QVERIFY(Kb_ShowsText(view, u"Plain answer words"_qs));

        Menu& bar = Menu_SharedInstance();
        QVERIFY(!bar.Find(u"EditSelectAll"));
        QVERIFY(bar.Find(u"EditSelectAllMenu"));
        QCOMPARE(bar.Find(u"EditSelectAllMenu")->ShortcutKeys().value(0), QKeyCombination(Qt::ControlModifier, Qt::Key_A));

        QWidget* surface = SurfaceOf(view);
        surface->setFocus();
        // The window leaves Ctrl+A to the page.
        QVERIFY(!w.Shortcuts()->Resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_A)));
        QVERIFY(!WebPageOf(view)->hasSelection());
        // Emptied first, so that the text found later can only come from the copy under test.
        QGuiApplication::clipboard()->clear();
        // The page handles input on its own time and may miss the first keys, so the click and
        // Ctrl+A are repeated, each try waiting up to 200 ms for a selection.
        QVERIFY(twtest::WaitUntil(
            [&] {
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(200, 100));
                QTest::keyClick(surface, Qt::Key_A, Qt::ControlModifier);
                return twtest::WaitUntil([&] { return WebPageOf(view)->hasSelection(); }, 200);
            },
            kKbWaitMs));
        // With a selection Ctrl+C is the view's Copy, through the window.
        const tw::MenuItem* copy = w.Shortcuts()->Resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
        QVERIFY(copy);
        QCOMPARE(copy->Name(), u"EditCopy"_qs);
        QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(twtest::WaitUntil(
            [] { return QGuiApplication::clipboard()->text().contains(u"Plain answer words"_qs); }, kKbWaitMs));
        // Emptied again, so that choosing the menu item by name has to fill the clipboard by
        // itself.
        QGuiApplication::clipboard()->clear();
        QVERIFY(tw::Router().ChooseByName(u"EditCopy"));
        QVERIFY(twtest::WaitUntil(
            [] { return QGuiApplication::clipboard()->text().contains(u"Plain answer words"_qs); }, kKbWaitMs));
        QVERIFY(!tw::Router().ChooseByName(u"EditClear"));
    }

    // The restore step over the screens present: the saved frame fitted,
    // sizes below the minimum raised, a small work area giving the minimum.
    void theSavedFrameIsFittedToTheScreens_data()
    {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QList<qint64>>("saved");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<qint64>>("kept");
        // Each screen is given as its whole area followed by its work area, here the same.
        const Screens one{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)}};
        // With zeros saved, the window gets the minimum of 600 x 600, not the designed 800 x 600.
        QTest::newRow("nothing saved") << one << QList<qint64>{0, 0, 0, 0} << QRect(0, 0, 600, 600)
                                       << QList<qint64>{0, 0, 600, 600, 0};
        QTest::newRow("500 x 450") << one << QList<qint64>{100, 100, 500, 450} << QRect(100, 100, 600, 600)
                                   << QList<qint64>{100, 100, 600, 600, 0};
        QTest::newRow("corner -8, -8") << one << QList<qint64>{-8, -8, 900, 700} << QRect(0, 0, 900, 700)
                                       << QList<qint64>{0, 0, 900, 700, 0};
        QTest::newRow("corner 100, -8") << one << QList<qint64>{100, -8, 900, 700} << QRect(100, 0, 900, 700)
                                        << QList<qint64>{100, 0, 900, 700, 0};
        // The height of 800 does not fit the work area's 500 and becomes the minimum of 600,
        // although that is higher than the work area. The width of 900 fits the 1600 and stays.
        QTest::newRow("work area 500 high")
            << Screens{{QRect(0, 0, 1600, 530), QRect(0, 30, 1600, 500)}} << QList<qint64>{100, 40, 900, 800}
            << QRect(100, 40, 900, 600) << QList<qint64>{100, 40, 900, 600, 0};
        // The width of 900 does not fit the 700 and becomes the minimum of 600, not the 690 left
        // beside the corner at 10.
        QTest::newRow("work area 700 wide")
            << Screens{{QRect(0, 0, 700, 1000), QRect(0, 0, 700, 1000)}} << QList<qint64>{10, 10, 900, 700}
            << QRect(10, 10, 600, 700) << QList<qint64>{10, 10, 600, 700, 0};
        // The work area is that of the screen holding the corner.
        QTest::newRow("a low second screen")
            << Screens{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)},
                       {QRect(1600, 0, 1280, 600), QRect(1600, 24, 1280, 576)}}
            << QList<qint64>{1700, 30, 900, 800} << QRect(1700, 30, 900, 600) << QList<qint64>{1700, 30, 900, 600, 0};
    }
    void theSavedFrameIsFittedToTheScreens()
    {
        QFETCH(Screens, screens);
        QFETCH(QList<qint64>, saved);
        QFETCH(QRect, frame);
        QFETCH(QList<qint64>, kept);
        // Set before the window is made, since the saved frame is fitted to these screens at that
        // time.
        fixture->screens.screens = screens;
        save(*fixture->fresh.app, {saved[0], saved[1], saved[2], saved[3], 0});
        Dlg_Tickets& w = Dlg_Tickets_Instance();
        QCOMPARE(w.Bounds(), frame);
        // The fitted frame has already replaced the saved one while the window is still open. The
        // fifth value, a splitter top of 0, stays 0 although the splitter stands at its designed
        // 272.
        QCOMPARE(savedOf(*fixture->fresh.app), kept);
        // The viewer's height is worked out from the content's, which depends on the frame the
        // desktop adds to the window.
        QCOMPARE(layoutOf(w), (QList<int>{20, 250, 272, 292, w.Height() - 292 - 57}));
        w.Close();
    }

    // A place no work area holds: the window keeps the frame it was made
    // with, the saved values stay, the saved splitter still comes.
    void aPlaceRightOfEveryScreenIsNotRestored()
    {
        save(*fixture->fresh.app, {2000, 100, 900, 700, 330});
        Dlg_Tickets& w = Dlg_Tickets_Instance();
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(800, 600));
        QCOMPARE(savedOf(*fixture->fresh.app), (QList<qint64>{2000, 100, 900, 700, 330}));
        // The splitter at 330 gives a list of 330 - 22 = 308 and a viewer at 350 of 600 - 350 - 57
        // = 193.
        QCOMPARE(layoutOf(w), (QList<int>{20, 308, 330, 350, 193}));
    }

    // The list above the splitter, the viewer below it: at opening from the
    // saved top, and when the height changes.
    void theSplitterSharesTheHeight_data()
    {
        QTest::addColumn<qint64>("savedHeight");
        QTest::addColumn<qint64>("savedTop");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<QList<int>>("opened");
        QTest::addColumn<QList<int>>("resized");
        QTest::newRow("0: the design") << qint64(600) << qint64(0) << 600 << QList<int>{20, 250, 272, 292, 251}
                                       << QList<int>{20, 250, 272, 292, 251};
        QTest::newRow("330 at 600") << qint64(600) << qint64(330) << 600 << QList<int>{20, 308, 330, 350, 193}
                                    << QList<int>{20, 308, 330, 350, 193};
        // At least 250 must stay below the splitter's top. At a height of 900 the limit is 650, so
        // 500 holds; at 700 it is 450, and the splitter is pushed up to it, leaving the viewer 700
        // - 470 - 57 = 173.
        QTest::newRow("500 at 900, then 700") << qint64(900) << qint64(500) << 700
                                              << QList<int>{20, 478, 500, 520, 323}
                                              << QList<int>{20, 428, 450, 470, 173};
        // Growing leaves the splitter where it is and gives all the new height to the viewer: 323
        // + 150 = 473.
        QTest::newRow("300, growing") << qint64(700) << qint64(300) << 850 << QList<int>{20, 278, 300, 320, 323}
                                      << QList<int>{20, 278, 300, 320, 473};
        // Saved lower than the frame allows: it comes back up at once.
        QTest::newRow("500 at 600") << qint64(600) << qint64(500) << 600 << QList<int>{20, 328, 350, 370, 173}
                                    << QList<int>{20, 328, 350, 370, 173};
        // A top below the window's bottom is also brought to 350. At 650 the limit is 400, but the
        // splitter does not go back down; only the viewer grows, from 173 to 223.
        QTest::newRow("below the bottom") << qint64(600) << qint64(900) << 650 << QList<int>{20, 328, 350, 370, 173}
                                          << QList<int>{20, 328, 350, 370, 223};
    }
    void theSplitterSharesTheHeight()
    {
        QFETCH(qint64, savedHeight);
        QFETCH(qint64, savedTop);
        QFETCH(int, newHeight);
        QFETCH(QList<int>, opened);
        QFETCH(QList<int>, resized);
        // Only the height is corrected for the frame, because the layout compared here holds
        // vertical values alone.
        save(*fixture->fresh.app, {100, 100, 800, savedHeight + extra.height(), savedTop});
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Height(), int(savedHeight));
        QCOMPARE(layoutOf(w), opened);
        w.SetHeight(newHeight);
        w.UpdateContentGeometry();
        QCOMPARE(w.Height(), newHeight);
        QCOMPARE(layoutOf(w), resized);
    }

    // A drag of the bar places the list and the viewer around it.
    void aDraggedSplitterMovesTheListAndViewer()
    {
        saveDesignedFrame(*fixture->fresh.app, extra);
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kits::WindowSplitter& bar = *w.Window_Splitter();
        // The positions are relative to the bar. The pointer goes from 8 to 66, which is 58 down,
        // so the splitter goes from 272 to 330, still above its limit of 350.
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(400, 8));
        QTest::mouseMove(&bar, QPoint(400, 66));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(400, 66));
        QCOMPARE(layoutOf(w), (QList<int>{20, 308, 330, 350, 193}));
    }

    // At each activation the button is its caption's width and 40, 20 from the right.
    void contactFitsItsCaption_data()
    {
        QTest::addColumn<double>("caption");
        QTest::addColumn<QRect>("button");
        QTest::newRow("87") << 87.0 << QRect(653, 560, 127, 20);
        QTest::newRow("120") << 120.0 << QRect(620, 560, 160, 20);
        // The fraction is dropped, not rounded: 120.9 and 40 give a width of 160, not 161, and the
        // left is 800 - 20 - 160 = 620.
        QTest::newRow("120.9 cut") << 120.9 << QRect(620, 560, 160, 20);
    }
    void contactFitsItsCaption()
    {
        QFETCH(double, caption);
        QFETCH(QRect, button);
        saveDesignedFrame(*fixture->fresh.app, extra);
        fixture->measurer.widths.insert(u"Contact Support"_qs, caption);
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.PB_Contact()->geometry(), button);
        // Wider, then active again: it follows the right edge.
        w.SetWidth(900);
        w.UpdateContentGeometry();
        // Another width than before, so the result shows that the caption is measured again at
        // activation: 87 + 40 = 127 wide, with its left at 900 - 20 - 127 = 753.
        fixture->measurer.widths.insert(u"Contact Support"_qs, 87);
        // Called directly, because the window is already active and would get no new activation.
        w.Event_Activated();
        QCOMPARE(w.PB_Contact()->geometry(), QRect(753, 560, 127, 20));
    }

    // Return (Contact being the default button) and a click on Contact open
    // the ticket form modal to this window alone, above it.
    void contactOpensTheTicketFormOverTheWindow_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return") << true;
        QTest::newRow("click") << false;
    }
    void contactOpensTheTicketFormOverTheWindow()
    {
        QFETCH(bool, byReturn);
        saveDesignedFrame(*fixture->fresh.app, extra);
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        bool shown = false;
        // Set before the key or click, because the form opens and closes within that call. What
        // the form looked like is noted inside the handler, as it is gone afterwards.
        fixture->modal.OnDialog<Dlg_NewTicket>([&](Dlg_NewTicket& form) {
            shown = form.isVisible() && form.windowHandle() &&
                    form.windowHandle()->transientParent() == w.windowHandle() && form.windowType() == Qt::Dialog;
            QTest::mouseClick(form.PB_Cancel().get(), Qt::LeftButton);
        });
        if (byReturn) {
            // The key goes to the list and not to the button, so it can reach Contact only as the
            // window's default button.
            w.LB_KnowledgeBase()->setFocus();
            QTest::keyClick(w.LB_KnowledgeBase().get(), Qt::Key_Return);
        } else {
            QTest::mouseClick(w.PB_Contact().get(), Qt::LeftButton);
        }
        QVERIFY(fixture->modal.Consumed());
        QVERIFY(shown);
        QCOMPARE(fixture->modal.Modalities(), QList<tw::Modality>{tw::Modality::Window});
        QVERIFY(Support_OpenWindows<Dlg_NewTicket>().isEmpty());
        QVERIFY(!w.IsClosed());
    }

    // Closing keeps the frame and the splitter: in the file, and for the
    // next window of the run.
    void theStateIsKeptAtClosing()
    {
        save(*fixture->fresh.app, {120, 80, 900, 700, 0});
        // The pointer turns null when the window is destroyed, which tells a destroyed window from
        // one that is only hidden.
        QPointer<Dlg_Tickets> w = &fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        w->Window_Splitter()->SetTop(330);
        // Moving the splitter by code is followed by a direct call of the handler, so that the
        // list, the viewer and the kept top follow as after a drag.
        w->Interface_SplitterHasMoved();
        QVERIFY(w->Close());
        // Lets the pending events run, so that the closed window is really deleted before the
        // pointer is checked.
        tw::test::settle();
        QVERIFY(!w);
        const QList<qint64> kept{120, 80, 900, 700, 330};
        QCOMPARE(savedOf(*fixture->fresh.app), kept);
        // The five keys in their order, after FileLocalListSortDirection and before LogWindow_Top.
        QList<QByteArray> keys;
        // The two neighbouring keys are collected as well, so the comparison fixes where the group
        // stands in the file, not only its own order.
        for (const QByteArray& line : FreshApp::prefsBytes().split('\n')) {
            const QByteArray key = line.left(line.indexOf('='));
            if (key.startsWith("KnowledgeBaseWindow_") || key == "FileLocalListSortDirection" || key == "LogWindow_Top")
                keys << key;
        }
        QCOMPARE(keys, (QList<QByteArray>{"FileLocalListSortDirection", "KnowledgeBaseWindow_Top",
                                          "KnowledgeBaseWindow_Left", "KnowledgeBaseWindow_Width",
                                          "KnowledgeBaseWindow_Height", "KnowledgeBaseWindow_Splitter_Top",
                                          "LogWindow_Top"}));
        QCOMPARE(prefsLine("KnowledgeBaseWindow_Top"), QByteArray("KnowledgeBaseWindow_Top=\t80"));
        QCOMPARE(prefsLine("KnowledgeBaseWindow_Left"), QByteArray("KnowledgeBaseWindow_Left=\t120"));
        QCOMPARE(prefsLine("KnowledgeBaseWindow_Splitter_Top"), QByteArray("KnowledgeBaseWindow_Splitter_Top=\t330"));

        // A second window made in the same run has to start from the values the first one left.
        Dlg_Tickets& again = fixture->open();
        QVERIFY(&again != w.data());
        QCOMPARE(again.Bounds(), QRect(120, 80, 900, 700));
        QCOMPARE(layoutOf(again), (QList<int>{20, 308, 330, 350, again.Height() - 350 - 57}));
    }

    void aPreferencesFileThatCannotBeWrittenIsLoggedAndTheWindowCloses()
    {
        QFile::remove(FreshApp::prefsPath());
        // A directory in the file's place makes writing fail whatever rights the user running the
        // test has.
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        QPointer<Dlg_Tickets> w = &fixture->open();
        w->close();
        tw::test::settle();
        // The outcome and the log are taken first and checked only after the directory is removed.
        // A failed QVERIFY leaves the function at once and would leave the directory in the way of
        // later tests.
        const bool closed = !w;
        const QStringList log = fixture->fresh.errorLogLines();
        QDir(FreshApp::prefsPath()).removeRecursively();
        QVERIFY(closed);
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& line) {
            return line.contains(u"[Dlg_Tickets] Event_Closing (event)"_qs);
        }));
    }

    // The handlers drawn into a picture: the row's colours, white or black
    // text, column 1's picture at its own size at x 0 and half the height
    // less half its own, in floating point.
    void theCellsArePainted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cellHeight");
        QTest::newRow("screenshot, even") << u"1"_qs << false << 0 << 20;
        QTest::newRow("video, odd") << u"2"_qs << false << 1 << 20;
        QTest::newRow("video, selected, 21 high") << u"2"_qs << true << 1 << 21;
        QTest::newRow("screenshot, 25 high") << u"1"_qs << false << 0 << 25;
        QTest::newRow("none") << u"0"_qs << false << 0 << 20;
        // The tag must match exactly: "1" followed by a carriage return brings no picture, only
        // the background.
        QTest::newRow("1 and CR") << u"1\r"_qs << true << 0 << 20;
    }
    void theCellsArePainted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, selected);
        QFETCH(int, row);
        QFETCH(int, cellHeight);
        Dlg_Tickets& w = fixture->openWithList(*service, u"1\t\t0\tFirst\t1\n2\t\t1\tSecond\t2"_qs, 2);
        tw::ListBox& list = *w.LB_KnowledgeBase();
        QCOMPARE(list.RowCount(), 2);
        // The tag of column 1 decides the picture, so the value from the reply is replaced with
        // the row's kind.
        list.SetCellTag(row, 1, kind);
        list.SetSelected(row, selected);

        // Selection goes before the striping; otherwise even rows are light grey and odd ones
        // white. A QColor made from a plain number ignores its alpha byte, so these colours are
        // opaque.
        const QColor back = selected ? QColor(0x2E8AF7) : row % 2 == 0 ? QColor(0xF5F5F5) : QColor(0xFFFFFF);
        QImage drawn(30, cellHeight, QImage::Format_ARGB32_Premultiplied);
        // Starts transparent, so that any pixel the background handler leaves out shows up in the
        // comparison.
        drawn.fill(Qt::transparent);
        QColor textColour;
        // Each starts as the opposite of what is expected, so a value that was never set fails the
        // check.
        bool column0 = true, column1 = false, column2 = true;
        {
            // The painter lives in a block of its own, so that it has finished with the picture
            // before the picture is compared.
            QPainter p(&drawn);
            tw::Graphics g(p, QRect(0, 0, 30, cellHeight), list.font());
            QVERIFY(w.LB_KnowledgeBase_PaintCellBackground(&list, g, row, 1));
            column1 = w.LB_KnowledgeBase_PaintCellText(&list, g, row, 1, 7, 9);
            // Read before the other two columns are tried, so that it is the colour column 1 set.
            textColour = g.ForeColor();
            // Columns 0 and 2 must return false and also draw nothing: they use the same picture,
            // so any mark of theirs would break the comparison below.
            column0 = w.LB_KnowledgeBase_PaintCellText(&list, g, row, 0, 7, 9);
            column2 = w.LB_KnowledgeBase_PaintCellText(&list, g, row, 2, 7, 9);
        }
        QVERIFY(column1);
        QVERIFY(!column0 && !column2);
        QCOMPARE(textColour, selected ? QColor(Qt::white) : QColor(Qt::black));

        QImage expected(30, cellHeight, QImage::Format_ARGB32_Premultiplied);
        expected.fill(back);
        // Stays null for the kinds without a picture, and then the expected image is the
        // background alone.
        tw::Ref<tw::Picture> picture;
        if (kind == u"1")
            picture = Icon_Screenshot();
        else if (kind == u"2")
            picture = Icon_YouTube();
        if (picture) {
            QPainter p(&expected);
            // The halves are not rounded: in a cell 21 high, a picture 16 high would lie at 10.5 -
            // 8 = 2.5, where whole numbers would give 2.
            p.drawPixmap(QPointF(0, cellHeight / 2.0 - picture->Height() / 2.0), picture->Best(1.0));
        }
        QCOMPARE(drawn, expected);
    }

private:
    // Declared before the fixture, so if both are still alive at the end, the fixture is destroyed
    // first and the service outlasts it.
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<KnowledgeBaseFixture> fixture;
    // What the frame adds to the content, measured once in initTestCase.
    QSize extra;
};

// The moc output is included after this because the class with Q_OBJECT is defined in a source
// file and not in a header.
TW_TEST_MAIN_WITH(TestKbWindow, WebEngineTestApplication)
#include "tst_kb_window.moc"
