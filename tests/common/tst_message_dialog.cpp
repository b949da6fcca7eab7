/*
 * Checks the message dialog and small layout helpers for buttons and text sizes. Most dialog tests
 * let a ScriptedModal answer in place of a box, which shows what was requested and how answers
 * become result codes; productionBox opens a real QMessageBox and works it from a timer. The
 * result is 1 for the action button, 2 for the alternate one and 0 for cancel or any other way
 * out. Sound and text measuring are replaced through scoped services, each for the length of one
 * test.
 */
#include "common/dialog_layout.h"
#include "common/message_dialog.h"
#include "framework/gui/application.h"
#include "framework/gui/label.h"
#include "framework/gui/push_button.h"
#include "framework/core/services.h"
#include "framework/gui/sound_player.h"
#include "framework/gui/text_measurer.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/test_main.h"

// Qt needs this before AlertIcon can be a test data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(AlertIcon)

namespace {

// Records beeps in the order they happen relative to the boxes.
class RecordingSound final : public tw::SoundPlayer {
public:
    // Not owned, and it must be set before the first call, since both methods write through it
    // unchecked.
    QStringList* events = nullptr;
    void Beep() override { *events << QStringLiteral("beep"); }
    void PlayFile(const QString& path) override { *events << QStringLiteral("play ") + path; }
};

class FixedMeasurer final : public tw::TextMeasurer {
public:
    // The fractions tell truncating from rounding: 57.9 must become 57, while the height of 15.7
    // must become 16.
    double width = 57.9;
    // The text is ignored, so even an empty one measures 57.9 here. A width of 0 for it can then
    // only come from the function under test.
    double Width(const QString&, const QFont&) const override { return width; }
    double Height(const QString&, const QFont&, int) const override { return 15.7; }
};

// "Yes" is the action button, "No" the cancel button and "Later" the alternate one; they give 1, 0
// and 2.
int showThreeWay(bool cancelVisible, bool alternateVisible, bool beep = false)
{
    return Interface_ShowMessageDialog(AlertIcon::Question, QStringLiteral("Title"), QStringLiteral("Message"),
                                       QStringLiteral("More"), QStringLiteral("Yes"), QStringLiteral("No"),
                                       QStringLiteral("Later"), cancelVisible, alternateVisible, nullptr, beep);
}

} // namespace

class TestMessageDialog : public QObject {
    Q_OBJECT

private slots:
    void resultCodes_data()
    {
        QTest::addColumn<int>("driverAnswer");
        QTest::addColumn<int>("result");
        QTest::newRow("action") << 1 << 1;
        QTest::newRow("alternate") << 2 << 2;
        QTest::newRow("cancel") << 0 << 0;
        // An answer that belongs to no button counts as cancel.
        QTest::newRow("any other dismissal") << -1 << 0;
    }
    void resultCodes()
    {
        QFETCH(int, driverAnswer);
        QFETCH(int, result);
        tw::test::ScriptedModal script;
        // The answer has to be laid down before the call, which needs it while it runs.
        script.AnswerMessageDialog(driverAnswer);
        QCOMPARE(showThreeWay(true, true), result);
        // Without this, a function that returned the right number but never asked for a box would
        // pass.
        QVERIFY(script.Consumed());
    }

    void request_carriesEveryArgument()
    {
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        QCOMPARE(Interface_ShowMessageDialog(AlertIcon::Stop, QStringLiteral("Error"), QStringLiteral("Failed"),
                                             QString(), QStringLiteral("OK"), QString(), QString(), false, false,
                                             nullptr, true),
                 1);
        const tw::MessageDialogRequest& r = script.MessageDialogs().first();
        // The request carries the kind as a plain number; Stop arrives as 2.
        QCOMPARE(r.icon, 2);
        QCOMPARE(r.title, QStringLiteral("Error"));
        QCOMPARE(r.message, QStringLiteral("Failed"));
        QCOMPARE(r.action, QStringLiteral("OK"));
        QVERIFY(!r.cancelVisible);
        QVERIFY(!r.alternateVisible);
    }

    void beep_soundsBeforeTheBoxAppears()
    {
        QStringList events;
        // Declared in the order list, sound, service, so they are destroyed the other way round
        // and nothing refers to an object that is gone.
        RecordingSound sound;
        sound.events = &events;
        tw::ScopedService<tw::SoundPlayer> useSound(sound);
        tw::test::ScriptedModal script;
        // This handler answers the first of the two calls below and the fixed answer after it the
        // second. That is why one "box" is expected for two dialogs, and the missing second "beep"
        // shows that the flag is obeyed.
        script.OnMessageDialog([&](const tw::MessageDialogRequest&) {
            events << QStringLiteral("box");
            return 1;
        });
        script.AnswerMessageDialog(1);
        showThreeWay(false, false, true);
        showThreeWay(false, false, false);
        QCOMPARE(events, (QStringList{u"beep"_qs, u"box"_qs}));
    }

    // The production box: plain text, the icon of the kind, hidden buttons
    // really hidden, and the pressed button mapped to its code.
    void productionBox_data()
    {
        QTest::addColumn<AlertIcon>("icon");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<bool>("cancelVisible");
        QTest::addColumn<bool>("alternateVisible");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("note, action") << AlertIcon::Note << int(QMessageBox::Information) << false << false
                                      << u"Yes"_qs << 1;
        QTest::newRow("caution, cancel") << AlertIcon::Caution << int(QMessageBox::Warning) << true << false
                                         << u"No"_qs << 0;
        QTest::newRow("stop, alternate") << AlertIcon::Stop << int(QMessageBox::Critical) << true << true
                                         << u"Later"_qs << 2;
        // "esc" is no button text but makes the test press the Escape key, which must give the
        // cancel code.
        QTest::newRow("question, escape") << AlertIcon::Question << int(QMessageBox::Question) << true << true
                                          << u"esc"_qs << 0;
        // A value outside the named kinds must still show a box, just without an icon.
        QTest::newRow("kind 4 has no icon") << AlertIcon(4) << int(QMessageBox::NoIcon) << false << false
                                            << u"Yes"_qs << 1;
        QTest::newRow("none") << AlertIcon::None << int(QMessageBox::NoIcon) << false << false << u"Yes"_qs << 1;
    }
    void productionBox()
    {
        QFETCH(AlertIcon, icon);
        QFETCH(int, expectedIcon);
        QFETCH(bool, cancelVisible);
        QFETCH(bool, alternateVisible);
        QFETCH(QString, press);
        QFETCH(int, result);
        QStringList visible;
        // A QVERIFY or QCOMPARE that fails inside the lambda leaves only the lambda. This flag
        // tells the test itself whether the checks on the box were all passed.
        bool checked = false;
        // Set up before the call because the call blocks until the box is closed; the timer then
        // fires inside the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(int(box->icon()), expectedIcon);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            for (QAbstractButton* b : box->buttons()) {
                // A hidden button may still belong to the box, so the buttons are judged by
                // visibility and not by their number.
                if (b->isVisible())
                    visible << b->text();
            }
            checked = true;
            if (press == u"esc") {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == press)
                    b->click();
            }
        });
        const int answer = Interface_ShowMessageDialog(icon, QStringLiteral("T"),
                                                       QStringLiteral("<b>reply</b>"), QString(), QStringLiteral("Yes"),
                                                       QStringLiteral("No"), QStringLiteral("Later"), cancelVisible,
                                                       alternateVisible, nullptr, false);
        QVERIFY(checked);
        QCOMPARE(answer, result);
        QStringList expected{u"Yes"_qs};
        if (cancelVisible)
            expected << u"No"_qs;
        if (alternateVisible)
            expected << u"Later"_qs;
        // Which button stands first is not part of this check, so both lists are sorted before
        // they are compared.
        std::sort(visible.begin(), visible.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(visible, expected);
    }

    // Widths are truncated; a height is rounded up, so lines placed by it are whole.
    void stringWidth_truncatesAndIsZeroForEmpty()
    {
        FixedMeasurer measurer;
        tw::ScopedService<tw::TextMeasurer> use(measurer);
        QCOMPARE(Interface_GetStringWidth(QStringLiteral("Resume"), QStringLiteral("System"), 0, false), 57);
        // The measurer would say 57.9, so the 0 shows that empty text is handled apart.
        QCOMPARE(Interface_GetStringWidth(QString(), QStringLiteral("System"), 0, false), 0);
        QCOMPARE(Interface_GetStringHeight(QStringLiteral("I"), QStringLiteral("System"), 12), 16);
    }

    void stringWidth_isTheSameOnEveryCall()
    {
        // No measurer is replaced here, and real widths depend on the fonts installed. Only
        // relations are checked: above zero, equal on a repeat, and wider at size 24 than at 12.
        const int first = Interface_GetStringWidth(QStringLiteral("Download"), QStringLiteral("System"), 12, false);
        QVERIFY(first > 0);
        QCOMPARE(Interface_GetStringWidth(QStringLiteral("Download"), QStringLiteral("System"), 12, false), first);
        QVERIFY(Interface_GetStringWidth(QStringLiteral("Download"), QStringLiteral("System"), 24, false) > first);
    }

    void setButtonHeight_movesPushButtonsOnly()
    {
        tw::PushButton button;
        button.setGeometry(10, 100, 80, 20);
        Interface_SetButtonHeight(&button);
        QCOMPARE(button.geometry(), QRect(10, 98, 80, 24));
        Interface_SetButtonHeight(&button);
        // The button moves up 2 pixels on each call, even if its height is already 24: top 100
        // becomes 98, then 96. Calling it once per button is therefore up to the caller.
        QCOMPARE(button.geometry(), QRect(10, 96, 80, 24));
        tw::Label label;
        label.setGeometry(10, 100, 80, 20);
        Interface_SetButtonHeight(&label);
        QCOMPARE(label.geometry(), QRect(10, 100, 80, 20));
        // A check box is a button to Qt as well, but not a push button, so its geometry stays as
        // it was.
        QCheckBox check;
        check.setGeometry(10, 100, 80, 20);
        Interface_SetButtonHeight(&check);
        QCOMPARE(check.geometry(), QRect(10, 100, 80, 20));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Interface_SetButtonHeight(nullptr));
    }

    void swapControlPositions_swapsLeftsOnly()
    {
        tw::PushButton cancel, ok;
        cancel.setGeometry(200, 50, 80, 24);
        ok.setGeometry(300, 60, 90, 24);
        Interface_SwapControlPositions(&cancel, &ok);
        // Only the left edges 200 and 300 change places; the tops 50 and 60 and the widths 80 and
        // 90 stay with their own buttons.
        QCOMPARE(cancel.geometry(), QRect(300, 50, 80, 24));
        QCOMPARE(ok.geometry(), QRect(200, 60, 90, 24));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Interface_SwapControlPositions(&ok, nullptr));
    }

    void sharedCloseHandler_closesTheOwner()
    {
        // The window is deleted after it closes, and a QPointer turns null at that moment where a
        // plain pointer would dangle. The handler below keeps its own copy of it.
        QPointer<tw::WindowBase> w = new tw::WindowBase;
        auto* close = w->RegisterControl(QStringLiteral("PB_Close"), new tw::PushButton(QStringLiteral("Close")));
        close->Events.Pressed.Bind([w](tw::PushButton* b) { Interface_CloseOwnerWindow(w, b); });
        w->Show();
        QTest::mouseClick(close, Qt::LeftButton);
        // The window is closed at once but still exists, so it can be asked here. Its deletion
        // comes later from the event loop, which settle() lets run before the null check.
        QVERIFY(w->IsClosed());
        tw::test::settle();
        QVERIFY(w.isNull());
    }
};

TW_TEST_MAIN_WITH(TestMessageDialog, tw::Application)

#include "tst_message_dialog.moc"
