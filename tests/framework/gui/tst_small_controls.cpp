/*
 * Drives the small controls and the window base class from both sides, with synthetic mouse and
 * key events as a user would and with setter calls as a program would, and checks the wrapper's
 * getters as well as the Qt widget state beneath them. Handlers bound as lambdas count or record
 * what was raised, and the checks then read those counters. Results that arrive through the event
 * loop, such as bar draws, pointer crossings and a closed dialog going away, are waited for. Label
 * wrapping is judged from rendered pixels, since no getter used here tells how many lines were
 * drawn.
 */
#include "framework/gui/check_box.h"
#include "framework/gui/combo_box.h"
#include "framework/gui/label.h"
#include "framework/gui/progress_bar.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"
#include "press_counter.h"
#include "support/scripted_modal.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A window with a combo box and a default button, as a dialog has them.
class Dlg_Combo final : public tw::WindowBase {
public:
    // Called from the constructor body of the final class, so virtual calls made from here reach
    // the overrides below; from a base class constructor they would not.
    Dlg_Combo() { Super_Constructor(); }
    // Both pointers are null until CreateControls() has run, so a test uses them only on a built
    // window.
    tw::ComboBox* combo = nullptr;
    tw::PushButton* ok = nullptr;
    int presses = 0;

protected:
    void Layout() override { resize(300, 100); }
    void CreateControls() override
    {
        combo = RegisterControl(QStringLiteral("CB_Path"), new tw::ComboBox);
        combo->setGeometry(10, 10, 200, 22);
        ok = RegisterControl(QStringLiteral("PB_Ok"), new tw::PushButton(QStringLiteral("OK")));
        ok->setGeometry(10, 50, 80, 20);
        // This is the button that Return in the combo box's edit is expected to press, although
        // the key goes to another control.
        ok->Default = true;
        // Counts a press whatever caused it, so the tests can tell one press from none or two. The
        // handler holds this, so the window must live as long as the button can raise events.
        ok->Events.Pressed.Bind([this](tw::PushButton*) { ++presses; });
    }
};

// Ink rows of a label's picture: how many pixel rows hold dark text.
int inkedRows(QWidget& w)
{
    // grab() renders the widget without it being shown, so the label tests need no visible window.
    const QImage shot = w.grab().toImage();
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Text drawn in Qt::black has gray 0 and counts; light background and faint
            // antialiased edges stay at 100 or above. The callers set the text black first so the
            // result does not hang on the palette.
            if (qGray(shot.pixel(x, y)) < 100) {
                ++rows;
                // One dark pixel settles the row, so a row counts once however much text it holds.
                break;
            }
        }
    }
    return rows;
}

} // namespace

// Lets the enum travel through a QTest data column and QFETCH. The macro has to stand at global
// scope.
Q_DECLARE_METATYPE(tw::ProgressBar::ZeroMaximum)

class TestSmallControls : public QObject {
    Q_OBJECT

private slots:
    void checkBox()
    {
        tw::CheckBox box(QStringLiteral("Apply to all"));
        int actions = 0;
        box.Events.Action.Bind([&](tw::CheckBox*) { ++actions; });
        QCOMPARE(box.Caption(), u"Apply to all"_qs);
        QVERIFY(!box.Value());
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
        QVERIFY(box.Value());
        box.SetValue(false);
        QVERIFY(!box.Value());
        // One from the click and one from SetValue(false): a change made by code raises Action
        // just as the user's click does.
        QCOMPARE(actions, 2);
        // Setting the value it already holds changes nothing and raises nothing.
        box.SetValue(false);
        QCOMPARE(actions, 2);
        box.SetValue(true);
        box.SetValue(true);
        // The first SetValue(true) changes the value and makes the count 3; the second finds it
        // already true and adds nothing.
        QCOMPARE(actions, 3);
    }

    void comboBox_returnPressesTheDefaultButton_andAddsNoRow()
    {
        Dlg_Combo w;
        w.Show();
        w.combo->AddRow(QStringLiteral("/pub"));
        QLineEdit* edit = w.combo->lineEdit();
        QTest::keyClicks(edit, QStringLiteral("/new"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Return has to get past the combo box to the default button, and exactly once: handling
        // it in both the edit and the window would give 2.
        QCOMPARE(w.presses, 1);
        QCOMPARE(w.combo->RowCount(), 1);
        // The edit was empty before typing, so this also shows that adding "/pub" did not put that
        // row into it; otherwise the text would be "/pub/new".
        QCOMPARE(w.combo->Text(), u"/new"_qs);
        // The keypad's Enter is a different key code from Return and carries its own modifier, so
        // it needs its own check.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.presses, 2);
        QCOMPARE(w.combo->RowCount(), 1);
    }

    void comboBox_noCompletion_rowsAddedChooseNothing()
    {
        tw::ComboBox combo;
        QVERIFY(combo.isEditable());
        QVERIFY(!combo.completer());
        QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);
        combo.SetText(QStringLiteral("/pub/incoming"));
        combo.AddRow(QStringLiteral("/pub"));
        combo.AddRow(QStringLiteral("<b>x</b> & y"));
        // A plain QComboBox makes the first row added to an empty list current, which would
        // overwrite the text set above.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.Text(), u"/pub/incoming"_qs);
        QCOMPARE(combo.List(1), u"<b>x</b> & y"_qs);
        // Two rows give the valid indexes 0 and 1, so 2 is the first one beyond the end.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, combo.List(2));
        combo.setCurrentIndex(0);
        QCOMPARE(combo.Text(), u"/pub"_qs);
        combo.show();
        QTest::keyClicks(combo.lineEdit(), QStringLiteral("/p"));
        // The keys land behind the chosen row's text, "/pub" plus "/p", and no completion adds to
        // them.
        QCOMPARE(combo.Text(), u"/pub/p"_qs);
    }

    // Each row gives the value set and the fraction expected on the bar: 150 of 100 shows as 1, -5
    // as 0, and NaN, which has no place in the range, as 0.
    void progressBar_keepsItsValue_drawsItClamped_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shown");
        QTest::newRow("two thirds") << 100 << 200.0 / 3.0 << 2.0 / 3.0;
        QTest::newRow("above the maximum") << 100 << 150.0 << 1.0;
        QTest::newRow("below zero") << 100 << -5.0 << 0.0;
        QTest::newRow("not a number") << 100 << std::nan("") << 0.0;
    }
    void progressBar_keepsItsValue_drawsItClamped()
    {
        QFETCH(int, maximum);
        QFETCH(double, value);
        QFETCH(double, shown);
        tw::ProgressBar bar;
        bar.SetMaximum(maximum);
        bar.SetValue(value);
        // NaN is not equal to itself, so it is tested by kind rather than by comparison.
        if (std::isnan(value))
            QVERIFY(std::isnan(bar.Value()));
        else
            QCOMPARE(bar.Value(), value);
        // Compared in whole ten-thousandths, so 2/3 becomes 6667 on both sides and tiny rounding
        // differences do not matter. It is retried because the bar may draw a new value later than
        // SetValue() returns.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(bar.ShownFraction() * 10000), qRound(shown * 10000), 1000);
    }

    // With a maximum of zero no fraction can be computed, so the setting decides: Busy reports -1,
    // outside the normal 0 to 1, and Empty reports 0.
    void progressBar_maximumZero_data()
    {
        QTest::addColumn<tw::ProgressBar::ZeroMaximum>("shows");
        QTest::addColumn<double>("fraction");
        QTest::newRow("busy") << tw::ProgressBar::ZeroMaximum::Busy << -1.0;
        QTest::newRow("empty") << tw::ProgressBar::ZeroMaximum::Empty << 0.0;
    }
    void progressBar_maximumZero()
    {
        QFETCH(tw::ProgressBar::ZeroMaximum, shows);
        QFETCH(double, fraction);
        // SetMaximum() is not called, so the test relies on a new bar starting with a maximum of
        // zero.
        tw::ProgressBar bar;
        bar.SetZeroMaximumShows(shows);
        bar.SetValue(40);
        QTRY_COMPARE_WITH_TIMEOUT(bar.ShownFraction(), fraction, 1000);
        // The value is kept even though nothing of it can be drawn, as with the values out of
        // range above.
        QCOMPARE(bar.Value(), 40.0);
    }

    // Many values in a burst are drawn at most about ten times a second, and
    // the last one is drawn in the end.
    void progressBar_drawsAtMostTenTimesASecond_andTheLastValue()
    {
        tw::ProgressBar bar;
        bar.SetMaximum(1000);
        // Lets a draw still pending from SetMaximum() pass before counting starts.
        QTest::qWait(150);
        int draws = 0;
        // The change signal of the underlying QProgressBar stands for a draw; values that the bar
        // holds back do not raise it.
        connect(&bar, &QProgressBar::valueChanged, this, [&] { ++draws; });
        QElapsedTimer burst;
        burst.start();
        for (int v = 1; v <= 1000; ++v) {
            bar.SetValue(v);
            // Runs the event loop ten times during the burst, so that a timed draw gets its chance
            // to happen in the middle and not just at the end.
            if (v % 100 == 0)
                QCoreApplication::processEvents();
        }
        const qint64 elapsed = burst.elapsed();
        // Waits for the last value before the count is judged, so the final, delayed draw is
        // included in it.
        QTRY_COMPARE_WITH_TIMEOUT(bar.ShownFraction(), 1.0, 1000);
        // One draw per full 100 ms plus 3 to spare for the edges of the burst and the final draw:
        // a burst of 250 ms allows 2 + 2 + 1 = 5.
        QVERIFY2(draws <= 2 + int(elapsed / 100) + 1, qPrintable(QStringLiteral("%1 draws in %2 ms").arg(draws).arg(elapsed)));
    }

    void label_alignmentColourAndPlainText()
    {
        tw::Label label(QStringLiteral("<b>x</b> & y"));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        // The vertical flags share this value, so they are masked away before comparing.
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        label.SetAlignment(tw::Label::TextAlign::Right);
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        label.SetAlignment(tw::Label::TextAlign::Center);
        QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        label.SetTextColor(QColor(0x4C, 0x4C, 0x4C));
        QCOMPARE(label.TextColor(), QColor(0x4C, 0x4C, 0x4C));
    }

    void label_boldUnderlineAndPointer()
    {
        tw::Label label(QStringLiteral("Calculate"));
        QVERIFY(!label.Bold());
        QVERIFY(!label.Underline());
        QCOMPARE(label.PointerShape(), tw::Label::Pointer::Arrow);
        label.SetUnderline(true);
        label.SetBold(true);
        QVERIFY(label.Bold());
        QVERIFY(label.Underline());
        label.SetBold(false);
        QVERIFY(!label.Bold());
        // Bold and underline live in the same font, so clearing one must not reset the other.
        QVERIFY(label.Underline());
        label.SetPointerShape(tw::Label::Pointer::PointingHand);
        QCOMPARE(label.PointerShape(), tw::Label::Pointer::PointingHand);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        label.SetPointerShape(tw::Label::Pointer::Arrow);
        QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    }

    void label_pressTakenOrPassedOn_data()
    {
        QTest::addColumn<bool>("take");
        QTest::newRow("taken") << true;
        QTest::newRow("not taken") << false;
    }
    // As a canvas: a taken press has its release wherever the pointer is; one
    // not taken goes on to the parent. Entering and leaving are told.
    void label_pressTakenOrPassedOn()
    {
        QFETCH(bool, take);
        twtest::PressCounter window;
        window.resize(200, 80);
        // On the heap because the parent window deletes its children; a label on the stack would
        // be destroyed twice.
        auto* label = new tw::Label(QStringLiteral("Calculate"));
        label->setParent(&window);
        label->setGeometry(20, 20, 100, 20);
        QList<QPoint> downs, ups;
        QStringList crossings;
        tw::Label* pressed = nullptr;
        label->Events.MouseDown.Bind([&](tw::Label* sender, int x, int y) {
            pressed = sender;
            downs << QPoint(x, y);
            // The answer decides where the press goes: true keeps it and its release with the
            // label, false hands it to the parent.
            return take;
        });
        label->Events.MouseUp.Bind([&](tw::Label*, int x, int y) { ups << QPoint(x, y); });
        label->Events.MouseEnter.Bind([&](tw::Label*) { crossings << QStringLiteral("enter"); });
        label->Events.MouseExit.Bind([&](tw::Label*) { crossings << QStringLiteral("exit"); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The label covers x 20 to 119 and y 20 to 39 of the window. Starting at (5, 5), outside
        // it, makes the next move a real crossing.
        QTest::mouseMove(&window, QPoint(5, 5));
        QTest::mouseMove(label, QPoint(10, 10));
        QVERIFY(twtest::WaitUntil([&] { return crossings.size() == 1; }, 5000));
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(7, 8));
        // In label coordinates, so (170, 14) in the window, outside the label. A taken press must
        // still get this release, with the coordinates unclamped.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, -6));
        QCOMPARE(pressed, label);
        QCOMPARE(downs, QList<QPoint>{QPoint(7, 8)});
        QCOMPARE(ups, take ? QList<QPoint>{QPoint(150, -6)} : QList<QPoint>{});
        QCOMPARE(window.presses, take ? 0 : 1);
        QTest::mouseMove(&window, QPoint(150, 70));
        QVERIFY(twtest::WaitUntil([&] { return crossings.size() == 2; }, 5000));
        QCOMPARE(crossings, (QStringList{"enter", "exit"}));
    }

    // A multiline label wraps a word longer than its line too.
    void label_wrapsALongWordInside()
    {
        // There is no space among the 200 letters, so wrapping at word ends alone would leave them
        // on one line.
        tw::Label label(QString(200, u'W'));
        label.resize(200, 60);
        label.SetTextColor(Qt::black);
        const int oneLine = inkedRows(label);
        label.SetMultiline(true);
        const int wrapped = inkedRows(label);
        QVERIFY2(wrapped >= 2 * oneLine, qPrintable(QStringLiteral("%1 / %2").arg(wrapped).arg(oneLine)));
    }

    // A line end in a multiline label's text starts a new line.
    void label_breaksAtItsLineEnds()
    {
        tw::Label label(QStringLiteral("ab"));
        label.resize(200, 60);
        label.SetTextColor(Qt::black);
        label.SetMultiline(true);
        // Measured with multiline already on, so the comparison differs in the text alone. "ab" is
        // far narrower than 200 pixels, so a second line can come just from the line end.
        const int oneLine = inkedRows(label);
        for (const QString& text : {QStringLiteral("ab\nab"), QStringLiteral("ab\r\nab")}) {
            label.SetText(text);
            const int broken = inkedRows(label);
            QVERIFY2(broken >= 2 * oneLine, qPrintable(QStringLiteral("%1 / %2").arg(broken).arg(oneLine)));
        }
    }

    void window_titleBarBoxes_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("maximize");
        QTest::newRow("all") << true << true << true;
        QTest::newRow("no maximize box") << true << true << false;
        QTest::newRow("no close box") << false << true << false;
        QTest::newRow("close only") << true << false << false;
    }
    void window_titleBarBoxes()
    {
        QFETCH(bool, close);
        QFETCH(bool, minimize);
        QFETCH(bool, maximize);
        tw::WindowBase w;
        w.SetHasCloseBox(close);
        w.SetHasMinimizeBox(minimize);
        w.SetHasMaximizeBox(maximize);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowCloseButtonHint), close);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowMinimizeButtonHint), minimize);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowMaximizeButtonHint), maximize);
        // Changing the title bar flags must not lose the window type, which is stored in the same
        // flags.
        QVERIFY(w.isWindow());
    }

    void window_fixedSizeFollowsTheProgram()
    {
        tw::WindowBase w;
        w.Super_Constructor();
        w.resize(500, 150);
        w.SetResizable(false);
        // A fixed size is kept as equal minimum and maximum, taken from the size at the moment of
        // the call, which is why resize() comes first.
        QCOMPARE(w.minimumSize(), QSize(500, 150));
        QCOMPARE(w.maximumSize(), QSize(500, 150));
        // The program may still change the size: the limits have to move along, or Qt would clamp
        // the width back to 500.
        w.SetWidth(616);
        QCOMPARE(w.Width(), 616);
        QCOMPARE(w.maximumSize(), QSize(616, 150));
        w.resize(800, 400);
        // A plain resize() does not move the limits, so Qt clamps 800 by 400 to them.
        QCOMPARE(w.size(), QSize(616, 150));
        w.SetResizable(true);
        w.resize(800, 400);
        QCOMPARE(w.size(), QSize(800, 400));
    }

    // Shown modally over a parent: the parent stacks it, but does not own it.
    void window_modalOverAParent_isNotItsChild()
    {
        // On the heap so that the script can delete it while the dialog is still open.
        auto* parent = new tw::WindowBase;
        parent->Super_Constructor();
        parent->Show();
        QPointer<tw::WindowBase> dialog = new tw::WindowBase;
        dialog->Super_Constructor();
        tw::test::ScriptedModal script;
        // Runs while ShowModal() is waiting. A failed check in here leaves just this lambda, so
        // Close() is then not reached by it.
        script.OnDialog<tw::WindowBase>([&](tw::WindowBase& d) {
            QCOMPARE(d.windowHandle()->transientParent(), parent->windowHandle());
            QVERIFY(d.parent() == nullptr);
            // Qt deletes child widgets with their parent, so the dialog outliving this line shows
            // it is merely stacked over it.
            delete parent;
            QVERIFY(!dialog.isNull());
            QVERIFY(d.Close());
        });
        dialog->ShowModal(parent);
        // Without this the test could pass with the checks in the script not having run.
        QVERIFY(script.Consumed());
        tw::test::settle();
        // Nothing here deletes the dialog: it goes by itself after closing, once settle() has let
        // pending events run.
        QVERIFY(dialog.isNull());
    }
};

TW_TEST_MAIN(TestSmallControls)
#include "tst_small_controls.moc"
