/*
 * Drives the progress window through Dlg_Progress_Instance and reads back its layout, bar value,
 * status text and isCancelled flag. The accessor hands out the same window for as long as it is
 * open, so state would leak from one test to the next. Cleanup therefore closes any window still
 * open and lets it be deleted before the fixture goes, and each test or table row starts from a
 * fresh window.
 */
#include "dialogs/dialog_fixture.h"

#include "dialogs/dlg_progress.h"

#include <QtTest>

#include <cmath>

#include "support/test_main.h"

namespace {

// What ShowCancelButton may change, read in one go after the calls of a row.
struct BarLayout {
    bool cancelVisible;
    QRect cancel;
    int barWidth;
};

// isVisibleTo asks only whether the button is hidden within the content. A button lying beyond the
// window's edge would still count as visible, so its geometry is compared as well.
BarLayout layoutOf(const Dlg_Progress& d)
{
    return {d.PB_Cancel()->isVisibleTo(d.Content()), d.PB_Cancel()->geometry(), d.ProgressBar1()->width()};
}

} // namespace

class TestDlgProgress : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<DialogFixture>(); }
    void cleanup()
    {
        // topLevelWidgets returns a list of its own, so closing windows does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<Dlg_Progress*>(w))
                p->Close();
        }
        // A closed window is deleted only once events have run. Without this it could outlive the
        // fixture it was built under.
        tw::test::settle();
        fixture.reset();
    }

    void freshWindow()
    {
        Dlg_Progress& d = Dlg_Progress_Instance();
        QVERIFY(d.isVisible());
        QCOMPARE(d.Title(), u"Progress"_qs);
        QCOMPARE(QSize(d.Width(), d.Height()), QSize(400, 64));
        QVERIFY(!d.Resizable() && !d.HasCloseBox() && d.HasMinimizeBox() && !d.HasMaximizeBox());
        QVERIFY(!d.isCancelled);
        // The bar ends at 16 + 364 = 380, 20 px short of the window's right edge.
        QCOMPARE(d.ProgressBar1()->geometry(), QRect(16, 14, 364, 18));
        QCOMPARE(d.ProgressBar1()->Value(), 0.0);
        QCOMPARE(d.ProgressBar1()->Maximum(), 0);
        // Maximum 0 draws an empty bar here, not the busy animation.
        QCOMPARE(d.ProgressBar1()->ShownFraction(), 0.0);
        QCOMPARE(d.ST_Status()->Text(), u" "_qs);
        QCOMPARE(d.ST_Status()->geometry(), QRect(16, 39, 364, 16));
        QCOMPARE(d.ST_Status()->TextColor(), QColor(0x4C, 0x4C, 0x4C));
        // QFontInfo gives the pixel size really used; QFont::pixelSize is -1 for a font set in
        // points.
        QCOMPARE(d.ST_Status()->font().pixelSize(), QFontInfo(QApplication::font()).pixelSize() - 2);
        QCOMPARE(d.PB_Cancel()->geometry(), QRect(422, 13, 90, 20));
        QVERIFY(d.PB_Cancel()->Cancel && !d.PB_Cancel()->Default);
        QCOMPARE(d.PB_Cancel()->Caption(), u"Cancel"_qs);
        // Out of sight beyond the right edge.
        QVERIFY(!d.Content()->rect().intersects(d.PB_Cancel()->geometry()));
    }

    void cancelButtonSequences_data()
    {
        QTest::addColumn<QList<bool>>("calls");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QRect>("cancel");
        QTest::addColumn<int>("barWidth");
        // Shown, the button ends at 290 + 90 = 380, and the bar shrinks to end at 16 + 260 = 276,
        // 14 px before it.
        const QRect beside(290, 13, 90, 20);
        QTest::newRow("true") << QList<bool>{true} << true << beside << 260;
        QTest::newRow("true twice") << QList<bool>{true, true} << true << beside << 260;
        // Hiding leaves the button where it was and widens the bar to 380, not back to the 364 it
        // opens with.
        QTest::newRow("false after true") << QList<bool>{true, false} << false << beside << 380;
        QTest::newRow("true after false") << QList<bool>{false, true} << true << beside << 260;
        // Only a call with true moves the button, so here it keeps its opening place at 422.
        QTest::newRow("false alone") << QList<bool>{false} << false << QRect(422, 13, 90, 20) << 380;
    }
    void cancelButtonSequences()
    {
        QFETCH(QList<bool>, calls);
        QFETCH(bool, visible);
        QFETCH(QRect, cancel);
        QFETCH(int, barWidth);
        Dlg_Progress& d = Dlg_Progress_Instance();
        for (const bool show : calls)
            d.ShowCancelButton(show);
        const BarLayout now = layoutOf(d);
        QCOMPARE(now.cancelVisible, visible);
        QCOMPARE(now.cancel, cancel);
        QCOMPARE(now.barWidth, barWidth);
        QCOMPARE(QSize(d.Width(), d.Height()), QSize(400, 64));
    }

    void updateStatusAsAPercentage_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("done");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shown");
        // 50 of 200 is 25 percent, and 25 of the maximum 100 draws a quarter of the bar.
        QTest::newRow("200 / 50") << qint64(200) << qint64(50) << 25.0 << 0.25;
        QTest::newRow("3 / 1 unrounded") << qint64(3) << qint64(1) << 100.0 / 3.0 << 1.0 / 3.0;
        // The value goes to 150 unclamped; only the drawn share stops at 1.
        QTest::newRow("done beyond total kept, drawn full") << qint64(100) << qint64(150) << 150.0 << 1.0;
        QTest::newRow("total 0 keeps the value") << qint64(0) << qint64(0) << 7.0 << 0.07;
        QTest::newRow("negative total keeps the value") << qint64(-5) << qint64(3) << 7.0 << 0.07;
    }
    void updateStatusAsAPercentage()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, done);
        QFETCH(double, value);
        // Compared as whole ten-thousandths, so a third is 3333 on both sides.
        QFETCH(double, shown);
        Dlg_Progress& d = Dlg_Progress_Instance();
        d.ProgressBar1()->SetMaximum(100);
        // No row computes 7, so finding it afterwards shows that a total of 0 or less left the
        // value alone.
        d.ProgressBar1()->SetValue(7);
        d.UpdateStatus(u"Downloading..."_qs, total, done);
        QCOMPARE(d.ST_Status()->Text(), u"Downloading..."_qs);
        QCOMPARE(d.ProgressBar1()->Value(), value);
        // Dividing by a total of 0 would give infinity or not-a-number.
        QVERIFY(std::isfinite(d.ProgressBar1()->Value()));
        // The drawing follows within a tenth of a second or so.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(d.ProgressBar1()->ShownFraction() * 10000), qRound(shown * 10000), 1000);
        QVERIFY(d.isVisible());
    }

    // Without a total and a done count, each call adds 1 to the value, whatever the text.
    void plainUpdatesAdvanceByOne()
    {
        Dlg_Progress& d = Dlg_Progress_Instance();
        d.ProgressBar1()->SetMaximum(100);
        d.ProgressBar1()->SetValue(0);
        QList<double> values;
        for (const char16_t* text : {u"one", u"two", u"three"}) {
            d.UpdateStatus(QString::fromUtf16(text));
            values << d.ProgressBar1()->Value();
            QCOMPARE(d.ST_Status()->Text(), QString::fromUtf16(text));
        }
        QCOMPARE(values, (QList<double>{1, 2, 3}));
    }

    void cancelOnlyRaisesTheFlag()
    {
        Dlg_Progress& d = Dlg_Progress_Instance();
        // The button opens at x 422 in a window 400 px wide, so it must be brought inside before
        // it can be clicked.
        d.ShowCancelButton(true);
        QTest::mouseClick(d.PB_Cancel().get(), Qt::LeftButton);
        QVERIFY(d.isCancelled);
        // A second click must not toggle the flag back.
        QTest::mouseClick(d.PB_Cancel().get(), Qt::LeftButton);
        QVERIFY(d.isCancelled);
        QVERIFY(d.isVisible() && !d.IsClosed() && d.PB_Cancel()->isEnabled());
    }

    void sameWindowWhileOpen_freshOneAfterClose()
    {
        Dlg_Progress& first = Dlg_Progress_Instance();
        first.SetTitle(u"Tarnwell 1.6"_qs);
        first.ST_Status()->SetText(u"half"_qs);
        first.isCancelled = true;
        Dlg_Progress& again = Dlg_Progress_Instance();
        QCOMPARE(&again, &first);
        QCOMPARE(again.Title(), u"Tarnwell 1.6"_qs);
        QVERIFY(again.isCancelled);
        // Taken before closing, because the reference first dangles once the window has been
        // deleted.
        QPointer<Dlg_Progress> gone = &first;
        QVERIFY(first.Close());
        Dlg_Progress& fresh = Dlg_Progress_Instance();
        // Checked before events run, while the closed window may still exist: the accessor must
        // already have let go of it.
        QVERIFY(&fresh != gone.data());
        QVERIFY(!fresh.isCancelled);
        QCOMPARE(fresh.Title(), u"Progress"_qs);
        QCOMPARE(fresh.ST_Status()->Text(), u" "_qs);
        tw::test::settle();
        QVERIFY(gone.isNull());
    }

    void escapePressesCancel_evenBeforeItIsShown()
    {
        Dlg_Progress& d = Dlg_Progress_Instance();
        // The key goes to the window itself and ShowCancelButton was not called; the button's
        // Cancel property is enough.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isCancelled);
    }

    // The window has no close box; a window manager's close button is its
    // Cancel, which only sets the flag.
    void systemCloseRequestIsCancel()
    {
        QPointer<Dlg_Progress> d = &Dlg_Progress_Instance();
        // This is QWidget::close, which sends the close event a window manager would cause. Close
        // with a capital really ends the window.
        d->close();
        tw::test::settle();
        QVERIFY(!d.isNull());
        QVERIFY(d->isCancelled);
        QVERIFY(d->isVisible() && !d->IsClosed());
        QCOMPARE(&Dlg_Progress_Instance(), d.data());
    }

private:
    std::unique_ptr<DialogFixture> fixture;
};

TW_TEST_MAIN(TestDlgProgress)
#include "tst_dlg_progress.moc"
