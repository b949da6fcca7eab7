/*
 * Checks where windows are placed on the screens, how one is centred over another, and when the
 * review dialog opens. The placement functions get hand-made screen lists directly, and one test
 * sends a fake list through the ScreenInfo service that the Interface_ functions ask. A
 * ScriptedModal must exist before the call that opens a dialog, and its handler closes the dialog
 * so that the call can return. The review tests install a ReviewPromptSource whose launch count
 * and form come from the test's own lambdas.
 */
#include "common/review_prompt.h"
#include "common/window_placement.h"
#include "framework/core/services.h"
#include "framework/gui/application.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QTest>

#include <functional>

#include "support/test_main.h"

namespace {

using ScreenList = QList<tw::ScreenArea>;

const ScreenList kOne{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
const ScreenList kTwo{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                   {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000)}};
const ScreenList kBarOnTop{{QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)}};

class FakeScreens final : public tw::ScreenInfo {
public:
    ScreenList screens;
    ScreenList Screens() const override { return screens; }
};

class Dlg_Review final : public tw::WindowBase {
public:
    // Called from this constructor, where virtual calls already reach this class's Layout; from
    // the base constructor they would not.
    Dlg_Review() { Super_Constructor(); }
    // The centring results below rest on this size: over an 801 by 601 owner at (100, 100) it
    // gives (300, 250).
    void Layout() override { resize(400, 300); }
};

// The launch count and the review form of a test, never reviewed; installed
// for the source's lifetime.
class TestReviewSource final : public ReviewPromptSource {
public:
    TestReviewSource(std::function<qint64()> launchCount, std::function<tw::WindowBase*()> form)
        : launchCount_(std::move(launchCount)), form_(std::move(form))
    {
    }
    qint64 LaunchCount() const override { return launchCount_(); }
    bool Reviewed() const override { return false; }
    // An empty form_ stands for a source with no dialog; calling it would throw
    // std::bad_function_call.
    tw::WindowBase* ReviewInstance() override { return form_ ? form_() : nullptr; }

private:
    std::function<qint64()> launchCount_;
    std::function<tw::WindowBase*()> form_;
    // Declared last so that the service is registered after both functions exist and withdrawn
    // before they are destroyed.
    tw::ScopedService<ReviewPromptSource> use_{*this};
};

} // namespace

// Lets QTest keep the list in a data column; the macro has to stand at global scope.
Q_DECLARE_METATYPE(ScreenList)

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void screenIndexAt_data()
    {
        QTest::addColumn<ScreenList>("screens");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        QTest::newRow("inside the one screen") << kOne << QPoint(100, 100) << 0;
        // A point on no screen falls back to index 0, both here and left of the two screens below.
        QTest::newRow("outside every screen") << kOne << QPoint(2500, 100) << 0;
        QTest::newRow("second screen") << kTwo << QPoint(2100, 100) << 1;
        QTest::newRow("left of both") << kTwo << QPoint(-10, 100) << 0;
    }
    void screenIndexAt()
    {
        QFETCH(ScreenList, screens);
        QFETCH(QPoint, point);
        QFETCH(int, index);
        QCOMPARE(Placement_ScreenIndexAt(screens, point.x(), point.y()), index);
    }

    void screenTest_addsTheAvailableHeightToTheScreenTop()
    {
        // The bottom limit is the screen's top plus the available height, 0 + 1040 = 1040, not the
        // bottom of the available area, so 1070 is refused although it lies inside that area. The
        // top limit is the available top, 40.
        QVERIFY(!Placement_ScreenHolds(kBarOnTop.first(), 100, 1070));
        QVERIFY(Placement_ScreenHolds(kBarOnTop.first(), 100, 1039));
        QVERIFY(!Placement_ScreenHolds(kBarOnTop.first(), 100, 39));
    }

    void fitPosition_data()
    {
        QTest::addColumn<ScreenList>("screens");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("fitted");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("inside, unchanged") << kOne << QPoint(100, 100) << QPoint(100, 100) << true;
        QTest::newRow("above and left, pulled in") << kOne << QPoint(-50, -20) << QPoint(0, 0) << true;
        // Positions above or left of the area are moved; past the right or bottom edge the values
        // stay and the result is false.
        QTest::newRow("beyond the right, kept") << kOne << QPoint(2500, 100) << QPoint(2500, 100) << false;
        QTest::newRow("on the bottom bar, kept") << kOne << QPoint(100, 1040) << QPoint(100, 1040) << false;
        QTest::newRow("under a top bar, pulled down") << kBarOnTop << QPoint(100, 10) << QPoint(100, 40) << true;
        QTest::newRow("second screen") << kTwo << QPoint(2000, 50) << QPoint(2000, 50) << true;
    }
    void fitPosition()
    {
        QFETCH(ScreenList, screens);
        QFETCH(QPoint, position);
        QFETCH(QPoint, fitted);
        QFETCH(bool, onScreen);
        int left = position.x();
        int top = position.y();
        QCOMPARE(Placement_FitPosition(screens, left, top), onScreen);
        QCOMPARE(QPoint(left, top), fitted);
    }

    void fitWindowPosition_usesTheScreenSeam()
    {
        FakeScreens fake;
        fake.screens = kTwo;
        tw::ScopedService<tw::ScreenInfo> use(fake);
        QCOMPARE(Interface_ScreenIndexAt(2100, 100), 1);
        int left = -5, top = 7;
        QVERIFY(Interface_FitWindowPosition(left, top));
        QCOMPARE(QPoint(left, top), QPoint(0, 7));
    }

    void centeredOver_truncates()
    {
        // 100 + (801 - 400) / 2 is 300.5 and 100 + (601 - 300) / 2 is 250.5; both lose the
        // fraction.
        QCOMPARE(Placement_CenteredOver(QRect(100, 100, 801, 601), QSize(400, 300)), QPoint(300, 250));
        // (101 - 200) / 2 is -49.5 and becomes -49: the fraction is cut toward zero, not rounded
        // down to -50.
        QCOMPARE(Placement_CenteredOver(QRect(0, 0, 101, 101), QSize(200, 200)), QPoint(-49, -49));
    }

    void centerWindowOver_placesAndShowsModally()
    {
        tw::WindowBase owner;
        owner.SetWidth(801);
        owner.SetHeight(601);
        owner.SetLeft(100);
        owner.SetTop(100);
        Dlg_Review form;
        // The form lives on the stack, so closing it must not delete it.
        form.DestroyOnClose = false;
        QPoint seen;
        tw::test::ScriptedModal script;
        script.OnDialog<Dlg_Review>([&](Dlg_Review& d) {
            seen = QPoint(d.Left(), d.Top());
            d.Close();
        });
        Interface_CenterWindowOver(&form, &owner, true);
        QVERIFY(script.Consumed());
        QCOMPARE(seen, QPoint(300, 250));
    }

    void centerWindowOver_withoutOwner_onlyShows()
    {
        Dlg_Review form;
        form.SetLeft(33);
        form.SetTop(44);
        Interface_CenterWindowOver(&form, nullptr, false);
        QVERIFY(form.isVisible());
        QCOMPARE(QPoint(form.Left(), form.Top()), QPoint(33, 44));
        // A missing window is an error, while a missing owner above only skips the centring.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Interface_CenterWindowOver(nullptr, &form, false));
        form.DestroyOnClose = false;
        form.Close();
    }

    void bringToFront_showsAHiddenWindow()
    {
        tw::WindowBase w;
        Interface_BringWindowToFront(&w);
        QVERIFY(w.isVisible());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Interface_BringWindowToFront(nullptr));
    }

    void reviewDue_data()
    {
        QTest::addColumn<qint64>("launchCount");
        QTest::addColumn<bool>("reviewed");
        QTest::addColumn<bool>("due");
        // The loop variable is qint64 because QTest requires the streamed value to have exactly
        // the column's type.
        for (const qint64 n : {14, 16, 40, 1})
            QTest::addRow("%lld starts", static_cast<long long>(n)) << n << false << false;
        for (const qint64 n : {15, 25, 50, 100})
            QTest::addRow("%lld starts", static_cast<long long>(n)) << n << false << true;
        for (const qint64 n : {15, 25, 50})
            QTest::addRow("%lld starts, reviewed", static_cast<long long>(n)) << n << true << false;
    }
    void reviewDue()
    {
        QFETCH(qint64, launchCount);
        QFETCH(bool, reviewed);
        QFETCH(bool, due);
        QCOMPARE(Review_IsPromptDue(launchCount, reviewed), due);
    }

    void reviewPrompt_showsTheFormCentredWhenDue()
    {
        // Captured by reference, so the later change to 26 reaches the source without building a
        // new one.
        qint64 count = 25;
        Dlg_Review* form = nullptr;
        TestReviewSource source([&] { return count; }, [&] {
            form = new Dlg_Review;
            return form;
        });
        tw::WindowBase main;
        main.SetWidth(801);
        main.SetHeight(601);
        main.SetLeft(100);
        main.SetTop(100);
        {
            tw::test::ScriptedModal script;
            script.OnDialog<Dlg_Review>([](Dlg_Review& d) {
                QCOMPARE(QPoint(d.Left(), d.Top()), QPoint(300, 250));
                d.Close();
            });
            Review_ShowPromptIfDue(&main);
        }
        QVERIFY(form);
        count = 26;
        // Cleared so that a non-null value afterwards could only come from a second request for
        // the form.
        form = nullptr;
        {
            tw::test::ScriptedModal none;
            Review_ShowPromptIfDue(&main);
        }
        QVERIFY(!form);
        tw::test::settle();
    }

    void reviewPrompt_withoutAFormOpensNothing()
    {
        // 15 starts are due, so the call gets as far as asking for the form and receives null.
        TestReviewSource source([] { return qint64(15); }, {});
        tw::test::ScriptedModal none;
        Review_ShowPromptIfDue(nullptr);
    }
};

TW_TEST_MAIN_WITH(TestWindowPlacement, tw::Application)

#include "tst_window_placement.moc"
