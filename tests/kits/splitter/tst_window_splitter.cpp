/*
 * Drives a splitter bar with synthetic mouse events and compares where its drag band and the bar
 * itself end up. Panes puts the bar into a parent widget, logs its SplitterMoved events and
 * replays a drag from a list of left edges; the tests built on it then check the bar's position. A
 * drag runs as press, moves, release: the band follows the moves within the limits, and the bar
 * takes its new place on release.
 */
#include "kits/splitter/window_splitter.h"

#include <QDir>
#include <QFrame>
#include <QRubberBand>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The main window's two panes: a content 1124 wide, the bar at 557.
struct Panes {
    Panes(int width = 1124)
    {
        content.resize(width, 674);
        bar = new kits::WindowSplitter;
        bar->setParent(&content);
        bar->setGeometry(557, 50, 20, 624);
        // With a bar 20 wide, its left edge may lie from 380 to content width - 20 - 380, which is
        // 724 for a width of 1124.
        bar->MinBeforeArea = 380;
        bar->MinAfterArea = 380;
        // A failed QCOMPARE returns from this lambda alone, so a wrong sender is reported and its
        // move stays out of the log.
        bar->Events.SplitterMoved.Bind([this](kits::WindowSplitter* sender, int left, int top) {
            QCOMPARE(sender, bar);
            moves << QPoint(left, top);
        });
        content.show();
    }

    QRubberBand* band() const { return content.findChild<QRubberBand*>(); }

    // Drags the bar, held 10 px inside, so that its left edge goes through
    // each of the positions in turn; returns the band's left at each.
    QList<int> drag(const QList<int>& through)
    {
        QList<int> bandAt;
        const int grabX = 10;
        const int y = 300;
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(grabX, y));
        for (int left : through) {
            // Positions are in the parent's coordinates and mapped into the bar's. The bar stays
            // at 557 during the drag, so a target of 600 becomes x 53 in the bar, and the 10 px
            // grab offset cancels out again.
            QTest::mouseMove(bar, bar->mapFromParent(QPoint(left + grabX, y + 50)));
            // -1 marks a band that is absent or hidden; no expected list contains it.
            bandAt << (band() && band()->isVisible() ? band()->x() : -1);
        }
        const int last = through.isEmpty() ? bar->x() : through.last();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(last + grabX, y + 50)));
        return bandAt;
    }

    QWidget content;
    kits::WindowSplitter* bar = nullptr;
    QList<QPoint> moves;
};

} // namespace

class TestWindowSplitter : public QObject {
    Q_OBJECT

private slots:
    void dragStopsAtTheMinimumAreas_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("through");
        QTest::addColumn<QList<int>>("bandAt");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("moves");
        QTest::newRow("inside") << 1124 << QList<int>{600} << QList<int>{600} << 600 << 1;
        QTest::newRow("at the right limit") << 1124 << QList<int>{724} << QList<int>{724} << 724 << 1;
        QTest::newRow("beyond the right limit") << 1124 << QList<int>{800} << QList<int>{724} << 724 << 1;
        QTest::newRow("beyond the left limit") << 1124 << QList<int>{100} << QList<int>{380} << 380 << 1;
        // Each position is clamped by itself: 300 gives 380 and 1000 gives 724, yet the final 650
        // is reached exactly, so no overshoot carries over.
        QTest::newRow("back and forth, one event") << 1124 << QList<int>{700, 300, 1000, 650}
                                                   << QList<int>{700, 380, 724, 650} << 650 << 1;
        QTest::newRow("back where it started") << 1124 << QList<int>{700, 557} << QList<int>{700, 557} << 557 << 0;
        QTest::newRow("no move") << 1124 << QList<int>{} << QList<int>{} << 557 << 0;
        QTest::newRow("wider content") << 2000 << QList<int>{1700} << QList<int>{1600} << 1600 << 1;
        // The upper limit is 700 - 20 - 380 = 300, below the lower limit of 380; the lower one
        // takes precedence.
        QTest::newRow("too narrow: the area before wins") << 700 << QList<int>{500} << QList<int>{380} << 380 << 1;
    }
    void dragStopsAtTheMinimumAreas()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, through);
        QFETCH(QList<int>, bandAt);
        QFETCH(int, left);
        QFETCH(int, moves);
        Panes panes(width);
        QCOMPARE(panes.drag(through), bandAt);
        QCOMPARE(panes.bar->Left(), left);
        QCOMPARE(panes.bar->geometry(), QRect(left, 50, 20, 624));
        QCOMPARE(panes.moves.size(), moves);
        if (moves == 1)
            QCOMPARE(panes.moves.first(), QPoint(left, 50));
        QVERIFY(!panes.band() || !panes.band()->isVisible());
    }

    // The bar stays put while dragged: only the band moves.
    void theBarMovesOnlyOnRelease()
    {
        Panes panes;
        QTest::mousePress(panes.bar, Qt::LeftButton, {}, QPoint(10, 300));
        // The press was at y 350 in the parent and this move is at 300, yet the band keeps y 50:
        // only the x distance counts for a vertical bar.
        QTest::mouseMove(panes.bar, panes.bar->mapFromParent(QPoint(650, 300)));
        QVERIFY(panes.bar->IsDragging());
        QCOMPARE(panes.bar->Left(), 557);
        QCOMPARE(panes.band()->geometry(), QRect(640, 50, 20, 624));
        QVERIFY(panes.moves.isEmpty());
        QTest::mouseRelease(panes.bar, Qt::LeftButton, {}, panes.bar->mapFromParent(QPoint(650, 300)));
        QCOMPARE(panes.bar->Left(), 640);
        QCOMPARE(panes.moves, QList<QPoint>{QPoint(640, 50)});
    }

    void aHorizontalBarMovesDownwards()
    {
        QWidget content;
        content.resize(600, 600);
        kits::WindowSplitter bar(kits::WindowSplitter::Orientation::Horizontal);
        bar.setParent(&content);
        bar.setGeometry(0, 300, 600, 20);
        bar.MinBeforeArea = 100;
        bar.MinAfterArea = 150;
        QCOMPARE(bar.cursor().shape(), Qt::SplitVCursor);
        QCOMPARE(bar.Clamped(50), 100);
        // The upper limit comes from the height here: 600 - 20 - 150 = 430.
        QCOMPARE(bar.Clamped(500), 430);
        QCOMPARE(bar.Clamped(200), 200);
    }

    // Mid-drag: the bar and the band beyond it, between two panes.
    void picture()
    {
        Panes panes(600);
        auto* before = new QFrame(&panes.content);
        before->setFrameShape(QFrame::Box);
        before->setGeometry(20, 50, 534, 624);
        before->show();
        QTest::mousePress(panes.bar, Qt::LeftButton, {}, QPoint(10, 300));
        QTest::mouseMove(panes.bar, panes.bar->mapFromParent(QPoint(100, 300)));
        // A width of 600 pins the band at 380. Growing the content mid-drag raises the upper limit
        // to 724, so the next move can reach 450, which is 460 less the grab offset; limits kept
        // from the press would fail the last check.
        panes.content.resize(1124, 674);
        QTest::mouseMove(panes.bar, panes.bar->mapFromParent(QPoint(460, 300)));
        const QString folder = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/kits/pictures");
        QDir().mkpath(folder);
        QVERIFY(panes.content.grab().save(folder + QStringLiteral("/window_splitter_drag.png")));
        QTest::mouseRelease(panes.bar, Qt::LeftButton, {}, panes.bar->mapFromParent(QPoint(460, 300)));
        QCOMPARE(panes.bar->Left(), 450);
    }

    void takesNoFocusAndKeepsItsDockingValues()
    {
        Panes panes;
        kits::WindowSplitter& bar = *panes.bar;
        QCOMPARE(bar.focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar.cursor().shape(), Qt::SplitHCursor);
        QCOMPARE(bar.BarOrientation(), kits::WindowSplitter::Orientation::Vertical);
        bar.DockBefore = true;
        bar.DockBeforeSize = 40;
        bar.DockAfterSize = 40;
        // 390 lies 10 px from the limit of 380, well within DockBeforeSize, and the bar still
        // stops exactly there at full width.
        panes.drag({390});
        QCOMPARE(bar.Left(), 390);
        QCOMPARE(bar.width(), 20);
    }
};

TW_TEST_MAIN(TestWindowSplitter)
#include "tst_window_splitter.moc"
