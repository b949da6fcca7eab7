#include "dialogs/info/info_fixture.h"

#include "app/review_state.h"
#include "preferences/dlg_prefs.h"
#include "startup/resources/resource_accessors.h"
#include "startup/started_program.h"
#include "support/review/dlg_review.h"
#include "updates/dlg_about.h"

#include "framework/gui/menu_router.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/wait_until.h"
#include "support/x_focus.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Generous: a busy machine may be slow, and each wait ends on its event.
constexpr int kKeysWaitMs = 30000;

enum class Which { About, Info, Prefs, Review };
// What reaches the front window: a key from the X server, or the window
// manager's close request (its close button).
enum class Way { CtrlQ, CtrlW, CloseButton };
enum class Outcome { Quits, Closes, Cancels };

// A window behind the one in front, standing for a main window.
class StandInBehind final : public tw::WindowBase {
public:
    StandInBehind()
    {
        Super_Constructor();
        SetWidth(400);
        SetHeight(300);
    }
};

// Sees the release of a key: its press has been handled by then, whatever
// it was going to run has run. Optionally ends the program's loop with 1
// once the events that the press queued have come too (a quit among them).
class ReleaseWatch final : public QObject {
public:
    ReleaseWatch(Qt::Key key, bool endLoop) : key_(key), endLoop_(endLoop) { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == key_) {
            seen = true;
            if (endLoop_)
                QTimer::singleShot(0, this, [] { QCoreApplication::exit(1); });
        }
        return false;
    }
    bool seen = false;

private:
    Qt::Key key_;
    bool endLoop_;
};

Qt::Key keyOf(Way way)
{
    return way == Way::CtrlQ ? Qt::Key_Q : Qt::Key_W;
}

// The key or the close request, to the window once it holds the focus; true once sent.
bool send(QWidget& window, Way way)
{
    if (!twtest::FocusWindow(window, kKeysWaitMs))
        return false;
    if (way == Way::CloseButton) {
        return QProcess::execute(QStringLiteral("wmctrl"),
                                 {QStringLiteral("-i"), QStringLiteral("-c"),
                                  QStringLiteral("0x") + QString::number(window.winId(), 16)}) == 0;
    }
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("key"), way == Way::CtrlQ ? u"ctrl+q"_qs : u"ctrl+w"_qs}) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Outcome)

// Close and Quit from the keyboard, and the window manager's close button,
// in windows that show no menu bar of their own, on a display with a window
// manager: the keys come from the X server to the window in front.
class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        resources = std::make_unique<BuiltResources>();
        app = StartedProgram();
        QVERIFY(app);
        app->Prefs_AppVersion = u"1.5.3-US (16)"_qs;
        app->Prefs_AppIcon = *Icon_App_128x128();
    }
    void cleanupTestCase()
    {
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
        tw::Router().SetWindowKeys(nullptr);
        app.reset();
        resources.reset();
    }
    void cleanup()
    {
        for (tw::WindowBase* w : tw::Router().WindowsFrontToBack())
            w->Close();
        tw::test::settle();
    }

    void closeAndQuitReachTheFrontWindow_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<Way>("way");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("About, Ctrl+Q quits") << Which::About << Way::CtrlQ << Outcome::Quits;
        QTest::newRow("About, Ctrl+W closes it") << Which::About << Way::CtrlW << Outcome::Closes;
        QTest::newRow("information window, Ctrl+Q quits") << Which::Info << Way::CtrlQ << Outcome::Quits;
        QTest::newRow("information window, Ctrl+W closes it") << Which::Info << Way::CtrlW << Outcome::Closes;
        QTest::newRow("Preferences, Ctrl+Q quits") << Which::Prefs << Way::CtrlQ << Outcome::Quits;
        QTest::newRow("Preferences, close button is Cancel") << Which::Prefs << Way::CloseButton << Outcome::Cancels;
        QTest::newRow("Preferences, Ctrl+W is Cancel") << Which::Prefs << Way::CtrlW << Outcome::Cancels;
        QTest::newRow("review form, close button is Not yet") << Which::Review << Way::CloseButton << Outcome::Cancels;
        QTest::newRow("review form, Ctrl+W is Not yet") << Which::Review << Way::CtrlW << Outcome::Cancels;
    }
    void closeAndQuitReachTheFrontWindow()
    {
        QFETCH(Which, which);
        QFETCH(Way, way);
        QFETCH(Outcome, outcome);
        QPointer<StandInBehind> behind = new StandInBehind;
        behind->Show();
        QVERIFY(QTest::qWaitForWindowActive(behind, kKeysWaitMs));
        switch (which) {
        case Which::About: {
            QVERIFY(tw::Router().ChooseByName(u"AppleAboutMenu"));
            Dlg_About* about = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* w = qobject_cast<Dlg_About*>(top); w && !w->IsClosed())
                    about = w;
            }
            QVERIFY(about);
            checkFrontWindow(*about, way, outcome, [] { return true; });
            break;
        }
        case Which::Info: {
            QPointer<TstInfoOwner> owner = new TstInfoOwner;
            owner->add(TstInfoEntry{.name = u"a.txt"_qs}.item(), true);
            owner->Show();
            app->ParentWindow = owner.data();
            QPointer<Dlg_Info> info = new Dlg_Info(0);
            info->Show();
            checkFrontWindow(*info, way, outcome, [] { return true; });
            delete info.data();
            delete owner.data();
            break;
        }
        case Which::Prefs: {
            const QByteArray prefsBefore = FreshApp::prefsBytes();
            const qint64 checkBefore = app->Prefs_CheckForUpdatesAtLaunch;
            tw::test::ScriptedModal modal;
            modal.OnDialog<Dlg_Prefs>([&](Dlg_Prefs& prefs) {
                prefs.CK_CheckUpdatesAtLaunch()->SetValue(!prefs.CK_CheckUpdatesAtLaunch()->Value());
                checkFrontWindow(prefs, way, outcome, [&] {
                    return app->Prefs_CheckForUpdatesAtLaunch == checkBefore && FreshApp::prefsBytes() == prefsBefore;
                });
            });
            QVERIFY(tw::Router().ChooseByName(u"EditPreferences"));
            QVERIFY(modal.Consumed());
            break;
        }
        case Which::Review: {
            // Nothing answers there: the rating summary never comes.
            StandInMakerSite nowhere(1);
            const tw::ScopedService<MakerSite> useNowhere(nowhere);
            tw::test::ScriptedModal modal;
            modal.OnDialog<Dlg_Review>([&](Dlg_Review& form) {
                form.ED_Title()->SetText(u"Kept for later"_qs);
                checkFrontWindow(form, way, outcome, [] { return Review_SavedTitle == u"Kept for later"; });
            });
            Dlg_Review_Instance().ShowModal();
            QVERIFY(modal.Consumed());
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(behind && !behind->IsClosed(), outcome != Outcome::Quits);
    }

private:
    // Sends the key or the close request to the window in front and checks
    // the outcome: the program's loop ends (Quit), or the window closes, as
    // Cancel for a cancel (what Cancel leaves then checked by kept).
    void checkFrontWindow(tw::WindowBase& window, Way way, Outcome outcome, const std::function<bool()>& kept)
    {
        QPointer<tw::WindowBase> front(&window);
        if (outcome == Outcome::Quits) {
            // A key that quits ends the loop before its release comes.
            bool sent = false;
            ReleaseWatch release(keyOf(way), true);
            QTimer::singleShot(0, [&] {
                sent = send(window, way);
                if (!sent)
                    QCoreApplication::exit(2);
            });
            QTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(3); });
            limit.start(kKeysWaitMs);
            QCOMPARE(QApplication::exec(), 0);
            QVERIFY(sent);
        } else if (way == Way::CloseButton) {
            QVERIFY(send(window, way));
            QVERIFY(twtest::WaitUntil([&] { return !front || front->IsClosed(); }, kKeysWaitMs));
        } else {
            ReleaseWatch release(keyOf(way), false);
            QVERIFY(send(window, way));
            QVERIFY(twtest::WaitUntil([&] { return release.seen; }, kKeysWaitMs));
        }
        QVERIFY(!front || front->IsClosed());
        if (outcome == Outcome::Cancels)
            QVERIFY(kept());
    }

    std::unique_ptr<BuiltResources> resources;
    std::unique_ptr<Main> app;
};

TW_TEST_MAIN(TestWindowKeys)

#include "tst_window_keys.moc"
