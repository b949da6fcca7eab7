/*
 * Shows real windows and message boxes on a fixed screen and checks where they open, which window
 * they are transient for and whether they close with their owner. The window tests first build a
 * ShownOwner, which puts the fixed screen in service and shows a window on it, and wait for it to
 * become active, because the code under test looks for the active window when it is given no
 * owner. Blocking boxes and modal windows are inspected from a callback that is set up before they
 * open and that also closes them. The placement rows are pure arithmetic and open nothing.
 */
#include "framework/core/services.h"
#include "framework/gui/application.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/window_base.h"
#include "framework/gui/window_owner.h"
#include "support/scripted_modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/test_main.h"

namespace {

// A screen of 1600 x 1000 whose lowest 40 pixels a bar takes.
const QRect kScreen(0, 0, 1600, 1000);
// QRect counts inclusively: right() is 1599 and bottom() is 959 here, and contains() accepts a
// frame that ends exactly there.
const QRect kAvailable(0, 0, 1600, 960);

class OwnerScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> Screens() const override { return {{kScreen, kAvailable}}; }
};

// The screen above with a plain window of the program shown on it in that
// frame, the active one.
struct ShownOwner {
    explicit ShownOwner(const QRect& frame)
    {
        // The window is a member, not a heap object, so closing it must not delete it.
        window.DestroyOnClose = false;
        window.SetBounds(frame);
        window.Show();
    }
    // Activation comes asynchronously from the window system. False means the wait ran out, so
    // callers must check the result before relying on an active window.
    bool active() { return QTest::qWaitForWindowActive(&window); }

    // The order of these members matters: the service refers to screens, and the window is
    // destroyed first, while the service still stands.
    OwnerScreens screens;
    tw::ScopedService<tw::ScreenInfo> useScreens{screens};
    tw::WindowBase window;
};

class Dlg_Owned final : public tw::WindowBase {
public:
    explicit Dlg_Owned(bool belongs)
    {
        BelongsToOwner = belongs;
        Super_Constructor();
    }
    void Layout() override { resize(420, 180); }
};

// Differs from QRect::center(), which halves left + right: for left 0 and width 10 this gives 5,
// center() gives 4.
QPoint centreOf(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

// The distance is the sum of both axes, so being off by (1, 1) passes and (2, 1) fails. This
// leaves room for halves truncated in either frame.
bool nearlyCentred(const QRect& window, const QRect& owner)
{
    return (centreOf(window) - centreOf(owner)).manhattanLength() <= 2;
}

// What a box showing now stands to its owner; the box is then answered.
struct BoxSeen {
    bool shown = false;
    QWindow* transientParent = nullptr;
    QRect frame;
};

// The timer has to be set before raise(), which returns only once the box is answered; the event
// loop the box runs then fires the timer. If no box is visible at that moment, shown stays false.
BoxSeen answerTheBoxShown(const std::function<void()>& raise)
{
    BoxSeen seen;
    QTimer::singleShot(0, [&seen] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            seen.shown = true;
            // A widget has no window handle until its native window exists, so the visibility
            // check has to come first.
            seen.transientParent = box->windowHandle()->transientParent();
            seen.frame = box->frameGeometry();
            // Clicking the accepting button ends the box and lets raise() return. A box without
            // such a button would stay open.
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole)
                    button->click();
            }
        }
    });
    raise();
    return seen;
}

} // namespace

class TestWindowOwner : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { tw::test::settle(); }

    // Centred over the owner's frame, then wholly on the available area.
    void placementOverTheOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // 1001 - 200 leaves 801, half of it truncated is 400, so x is 100 + 400 = 500; 301 - 100
        // leaves 201, so y is 100 + 100 = 200.
        QTest::newRow("halves truncated") << QRect(100, 100, 1001, 301) << QSize(200, 100) << QPoint(500, 200);
        // Centring gives (1250, 820), which would end at 1750 and 1080; pushed back it is 1600 -
        // 500 = 1100 and 960 - 260 = 700.
        QTest::newRow("owner at the lower right corner")
            << QRect(1300, 800, 400, 300) << QSize(500, 260) << QPoint(1100, 700);
        QTest::newRow("owner beyond the upper left") << QRect(-300, -200, 400, 300) << QSize(300, 200) << QPoint(0, 0);
        // A frame that cannot fit keeps its size, and its upper left corner stays visible.
        QTest::newRow("larger than the screen") << QRect(0, 0, 1600, 1000) << QSize(2000, 1200) << QPoint(0, 0);
    }
    void placementOverTheOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(tw::Placement_OverOwner(owner, frame, kAvailable), QRect(expected, frame));
    }

    // The program's message boxes belong to the window given, else to the
    // active one: its transient, centred over it, wholly on its screen.
    void aMessageBoxOpensOverItsOwner_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QRect>("ownerFrame");
        QTest::newRow("given") << true << QRect(200, 150, 900, 600);
        QTest::newRow("the active window") << false << QRect(300, 100, 700, 500);
        QTest::newRow("given, at the lower right corner") << true << QRect(1350, 850, 400, 250);
    }
    void aMessageBoxOpensOverItsOwner()
    {
        QFETCH(bool, given);
        QFETCH(QRect, ownerFrame);
        ShownOwner shown(ownerFrame);
        QVERIFY(shown.active());
        tw::WindowBase& owner = shown.window;
        tw::MessageDialogRequest request;
        request.icon = 1;
        request.title = QStringLiteral("Warning");
        request.message = QStringLiteral("A file named \"notes.txt\" already exists.");
        request.action = QStringLiteral("OK");
        if (given)
            request.owner = &owner;
        const BoxSeen seen = answerTheBoxShown([&] { tw::ModalDriver::Production().MessageDialog(request); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.transientParent, owner.windowHandle());
        QVERIFY2(kAvailable.contains(seen.frame), qPrintable(QDebug::toString(seen.frame)));
        // The third row's owner reaches 1750 and 1100, outside the available area. Its centre is
        // near (1550, 975), so a box centred there would overrun and must end at the right and
        // bottom edges instead.
        if (kAvailable.contains(ownerFrame)) {
            QVERIFY2(nearlyCentred(seen.frame, owner.Bounds()),
                     qPrintable(QDebug::toString(QList{seen.frame, owner.Bounds()})));
        } else {
            QCOMPARE(seen.frame.right(), kAvailable.right());
            QCOMPARE(seen.frame.bottom(), kAvailable.bottom());
        }
        // The plain box follows the same rule.
        const BoxSeen plain = answerTheBoxShown(
            [&] { tw::ModalDriver::Production().MsgBox(request.message, tw::msgbox::OK, QString(), &owner); });
        QCOMPARE(plain.transientParent, owner.windowHandle());
        QVERIFY(kAvailable.contains(plain.frame));
        owner.Close();
    }

    // A window that belongs to its owner opens over the front window as its
    // transient, modal or not; a window of its own, as a main window, does not.
    void aWindowOpensOverTheFrontWindow_data()
    {
        QTest::addColumn<bool>("belongs");
        QTest::addColumn<bool>("modal");
        QTest::newRow("owned") << true << false;
        // Being modal is enough: this window does not declare that it belongs to an owner, yet
        // must still become a transient.
        QTest::newRow("modal") << false << true;
        QTest::newRow("a window of its own") << false << false;
    }
    void aWindowOpensOverTheFrontWindow()
    {
        QFETCH(bool, belongs);
        QFETCH(bool, modal);
        // The owner's centre is (1280, 770), so a dialog of 420 x 180 fits around it without being
        // pushed back from a screen edge.
        ShownOwner shown(QRect(1000, 600, 560, 340));
        QVERIFY(shown.active());
        tw::WindowBase& front = shown.window;
        Dlg_Owned window(belongs);
        window.DestroyOnClose = false;
        QWindow* transientParent = nullptr;
        QRect frame;
        if (modal) {
            // The script must be in place before ShowModal(), which blocks until the handler
            // closes the dialog. Handle and bounds are copied while it is open.
            tw::test::ScriptedModal script;
            script.OnDialog<Dlg_Owned>([&](Dlg_Owned& d) {
                transientParent = d.windowHandle()->transientParent();
                frame = d.Bounds();
                d.Close();
            });
            window.ShowModal();
            QVERIFY(script.Consumed());
        } else {
            window.Show();
            transientParent = window.windowHandle()->transientParent();
            frame = window.Bounds();
            window.Close();
        }
        if (!belongs && !modal) {
            QCOMPARE(transientParent, nullptr);
            return;
        }
        QCOMPARE(transientParent, front.windowHandle());
        QCOMPARE(window.windowType(), Qt::Dialog);
        QVERIFY2(nearlyCentred(frame, front.Bounds()), qPrintable(QDebug::toString(QList{frame, front.Bounds()})));
        front.Close();
    }

    // A window that belongs to its owner does not outlive it: when the owner
    // closes, so does what was opened over it, shown or hidden; a window of its
    // own, or one that belongs to another window, stays.
    void aWindowClosesWithItsOwner_data()
    {
        QTest::addColumn<bool>("belongs");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("owned, shown") << true << false;
        QTest::newRow("owned, hidden") << true << true;
        QTest::newRow("a window of its own") << false << false;
    }
    void aWindowClosesWithItsOwner()
    {
        QFETCH(bool, belongs);
        QFETCH(bool, hidden);
        ShownOwner shown(QRect(200, 150, 900, 600));
        QVERIFY(shown.active());
        tw::WindowBase other;
        other.DestroyOnClose = false;
        other.SetBounds(QRect(100, 100, 300, 200));
        other.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QPointer<Dlg_Owned> window = new Dlg_Owned(belongs);
        QPointer<Dlg_Owned> ofTheOther = new Dlg_Owned(true);
        // Showing the other window may have taken the activation. It must return to the owner
        // first, or the new window would open over the wrong one.
        shown.window.activateWindow();
        QVERIFY(shown.active());
        window->Show();
        if (hidden)
            window->Hide();
        // Names the owner explicitly, although a different window is in front.
        ofTheOther->CentreOver(&other);
        ofTheOther->Show();
        QCOMPARE(ofTheOther->Owner(), &other);
        QVERIFY(shown.window.Close());
        tw::test::settle();
        // QPointer turns null when its object is deleted, so this checks that the owned window was
        // destroyed and not merely hidden.
        QCOMPARE(window.isNull(), belongs);
        QVERIFY(ofTheOther);
        QVERIFY(!ofTheOther->IsClosed());
        if (window)
            window->Close();
        ofTheOther->Close();
        other.Close();
    }
};

TW_TEST_MAIN_WITH(TestWindowOwner, tw::Application)

#include "tst_window_owner.moc"
