/*
 * Runs the program's own start-up steps and then starts update checks the two ways a user meets
 * them: by the menu command and by the daily check at launch. Each test replaces the maker's site
 * with the local service for its own scope, so the checker that start-up wired in sends its
 * requests there. Application and service live for the whole run, and each test counts only the
 * requests made after it began.
 */
#include "startup/startup.h"

#include "app/main.h"
#include "app/maker_site.h"
#include "app/window_registry.h"
#include "updates/update_progress.h"

#include "framework/core/services.h"
#include "framework/gui/menu_router.h"
#include "support/scripted_modal.h"
#include "support/test_ca.h"
#include "support/test_clock.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// An upper bound only: a wait ends as soon as its condition holds.
constexpr int kWiringWaitMs = 30000;

// Gives the checker the address of the local service, whose port is known only once it has
// started.
class WiringMakerSite final : public MakerSite {
public:
    explicit WiringMakerSite(int port) : port_(port) {}
    QString Host() const override { return QStringLiteral("127.0.0.1"); }
    int Port() const override { return port_; }

private:
    int port_;
};

} // namespace

// The program's own commands reach the stand-in service through the
// composition root's checker.
class TestUpdateWiring : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        // The same number as the running version, so a check finds nothing newer until a test sets
        // another reply.
        service->setScenario(u"/pads/getversion.php"_qs, {.body = u"1.5.3"_qs});
        app = Startup_CreateApplication();
        QVERIFY(app->Prefs_CreateFolders());
        Startup_RegisterWindows();
        Startup_AddMenuHandlers();
    }
    void cleanupTestCase()
    {
        // The registry is emptied and the router lets go of the application before it is
        // destroyed, so that neither is left pointing at it.
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
        app.reset();
        service.reset();
    }

    void checkForUpdatesAsksTheService()
    {
        WiringMakerSite site(service->port());
        const tw::ScopedService<MakerSite> use(site);
        const qsizetype before = service->requests().size();
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(1);
        QVERIFY(tw::Router().ChooseByName(u"AppleCheckForUpdatesMenu"));
        // The window is open as soon as the command returns, before the reply can have been
        // handled.
        QVERIFY(UpdateProgress_Open());
        QVERIFY(twtest::WaitUntil([&] { return modal.Consumed(); }, kWiringWaitMs));
        QCOMPARE(modal.MessageDialogs().constFirst().message, u"You are using the latest version of Tarnwell."_qs);
        QCOMPARE(service->requests().mid(before).size(), 1);
        QCOMPARE(service->requests().constLast().target, u"/pads/getversion.php?sku=11&os=win"_qs);
        QVERIFY(!UpdateProgress_Open());
    }

    // The daily check with the setting on: quiet, and the newer version offered.
    void theLaunchCheckAsksTheServiceOnceADay()
    {
        service->setScenario(u"/pads/getversion.php"_qs, {.body = u"1.6"_qs});
        WiringMakerSite site(service->port());
        const tw::ScopedService<MakerSite> use(site);
        // With the clock fixed, the stored date is yesterday and the check is due. Dates are kept
        // as one number: 2026 * 10000 + 3 * 100 + 14 = 20260314.
        const twtest::TestClock clock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        app->Prefs_CheckForUpdatesAtLaunch = 1;
        app->Prefs_LastUpdateCheckDate = 20260313;
        const qsizetype before = service->requests().size();
        tw::test::ScriptedModal modal;
        // Declines the offer, so the version query stays the only request.
        modal.AnswerMessageDialog(0);
        app->Prefs_CheckForUpdates();
        // An automatic check opens no progress window.
        QVERIFY(!UpdateProgress_Open());
        QVERIFY(twtest::WaitUntil([&] { return modal.Consumed(); }, kWiringWaitMs));
        QVERIFY(modal.MessageDialogs().constFirst().message.startsWith(u"Version 1.6 is now available."_qs));
        QCOMPARE(app->Prefs_LastUpdateCheckDate, 20260314);
        QCOMPARE(service->requests().mid(before).size(), 1);
        // The same day again starts no check.
        const auto wired = Windows().cVersionChecker;
        // The wired checker is swapped for a counter, so a check started by mistake is counted
        // instead of sent. It is put back before the comparison, which may leave the function.
        int started = 0;
        Windows().cVersionChecker = [&](const QString&, const QString&, bool) { ++started; };
        app->Prefs_CheckForUpdates();
        Windows().cVersionChecker = wired;
        QCOMPARE(started, 0);
    }

private:
    // Declared before the application and so destroyed after it, even if the clean-up function did
    // not run.
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<Main> app;
};

TW_TEST_MAIN(TestUpdateWiring)
#include "tst_update_wiring.moc"
