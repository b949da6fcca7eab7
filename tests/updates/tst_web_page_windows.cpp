#include "updates/update_fixture.h"

#include "startup/resources/built_resources.h"
#include "support/web_engine_app.h"
#include "startup/startup.h"
#include "startup/resources/resource_accessors.h"
#include "updates/dlg_license_agreement.h"
#include "updates/dlg_version_history.h"

#include "framework/core/services.h"
#include "framework/gui/menu_router.h"
#include "kits/htmlview/html_viewer_engine.h"

#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <QtTest>

#include <unistd.h>

#include "support/no_browser_launcher.h"
#include "support/test_main.h"

namespace {

// A web engine module that is not there.
class MissingEngineModule final : public kits::HTMLEngineModule {
public:
    explicit MissingEngineModule(QString file) : file_(std::move(file)) {}
    QString File() const override { return file_; }

private:
    // A path at which no file exists. The test also searches the error log for it, so it must be
    // the same text the window is given.
    QString file_;
};

// The upper limit of a single wait, one minute. A wait ends as soon as its condition holds, so the
// full length is spent only when something goes wrong.
constexpr int kPageWaitMs = 60000;
// Replies are set by path alone, without a query. The requests recorded by the server carry path
// and query together, as kHelpMenuTarget does.
const QString kHistoryPath = QStringLiteral("/store/getnews.php");
const QString kLicensePath = QStringLiteral("/site/support/us/common/license_agreement.php");
// What the Help menu must ask for: fromversion stays empty, and toversion is the bare 1.5.3,
// although the application's version is set to 1.5.3-US (16).
const QString kHelpMenuTarget = QStringLiteral("/store/getnews.php?sku=11&fromversion=&toversion=1.5.3&output=html");

// Makes the reply for a page that loads normally. Without a content type of text/html the engine
// could take the body for something other than a page.
twtest::WebScenario htmlPage(const QString& body)
{
    return {.headers = {{u"Content-Type"_qs, u"text/html; charset=utf-8"_qs}}, .body = body};
}

// The windows must show exactly these words in place of a page. They are looked for in the page's
// text, or in a label when there is no web engine.
const QString kNotLoaded = QStringLiteral("This page could not be loaded. Please try again later.");

// Tests depend on parts of this text: the heading is what pageSays looks for, and its dark letters
// are what save waits for. Sturdier TLS is the last item, so finding it on the clipboard shows
// that the selection reached the end.
const QString kPlainPage = QStringLiteral(
    "<html><body style='font-family:sans-serif'><h2>What's new in Tarnwell 1.5.3</h2>"
    "<ul><li>Faster listings</li><li>Sturdier TLS</li></ul></body></html>");

// Another window to move the activation to.
class OtherWindow final : public tw::WindowBase {
public:
    OtherWindow() { Super_Constructor(); }
};

// A new page window: the licence, or the version history up to 1.5.3.
WebPageWindow* newPageWindow(bool license)
{
    // Both kinds come back as their common base, so one test body can serve both. The tests do not
    // delete the pointer; cleanup closes what is still open.
    if (license)
        return new Dlg_LicenseAgreement(u"License Agreement"_qs, u"11"_qs);
    return new Dlg_VersionHistory(u"What's new?"_qs, u"11"_qs, QString(), u"1.5.3"_qs);
}

// Keeps the order and the repeats of the requests, so that comparing the list checks how many
// there were as well as what they asked for.
QStringList targetsOf(const QList<twtest::WebRequest>& requests)
{
    QStringList targets;
    for (const twtest::WebRequest& r : requests)
        targets << r.target;
    return targets;
}

} // namespace

// The web-page windows against the stand-in of the maker's site: each
// activation loads the page, the wheel turns until the first page has
// loaded, nothing reaches past the one site over https, and no page script
// runs.
class TestWebPageWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test authority has to be trusted in two places before a page is loaded: in the NSS
        // database, which the Chromium engine reads on Linux, and in this process. An empty string
        // means that the first step succeeded; otherwise it holds the reason.
        const QString nss = TrustTestCaInNss();
        QVERIFY2(nss.isEmpty(), qPrintable(nss));
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
        QVERIFY(service->setScenario(
            kLicensePath, htmlPage(u"<html><body><h2>License Agreement</h2><p>Use it well.</p></body></html>"_qs)));
        resources = std::make_unique<BuiltResources>();
        app = Startup_CreateApplication();
        QVERIFY(app->Prefs_CreateFolders());
        app->Prefs_Load();
        // Set after Prefs_Load, so that nothing loaded there can replace them. The licence test
        // expects this version in the window, followed by 64bit.
        app->Prefs_AppVersion = u"1.5.3-US (16)"_qs;
        app->Prefs_AppIcon = *Icon_App_128x128();
        Startup_RegisterWindows();
        Startup_AddMenuHandlers();
        site = std::make_unique<StandInMakerSite>(service->port());
        useSite = std::make_unique<tw::ScopedService<MakerSite>>(*site);
    }
    // Qt Test runs this after each data row, also after one that failed half way, so a window left
    // open cannot load pages into the next test's count.
    void cleanup() { CloseOpenWindows(); }
    void cleanupTestCase()
    {
        useSite.reset();
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
        app.reset();
        service.reset();
        resources.reset();
    }

    // Run as root with the engine's sandbox left as it comes (the run that
    // tests this, the first window of its process), the window turns the
    // sandbox off, says so in the error log and shows its page instead of
    // ending the program. With the sandbox off already nothing is logged.
    void asRootTheWindowShowsItsPage()
    {
        // Must be read before the window opens, because opening it may turn the sandbox off and
        // the earlier state could no longer be told.
        const bool offBefore = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        if (!offBefore && geteuid() != 0)
            QSKIP("only a run as root shows it");
        Dlg_VersionHistory* window = nullptr;
        QCOMPARE(showHistory(window), std::optional<bool>(true));
        QVERIFY(pageSays(*window, u"What's new in Tarnwell 1.5.3"_qs));
        const QStringList said = FreshApp::errorLogLines().filter(u"web engine's sandbox"_qs);
        if (offBefore) {
            QCOMPARE(said, QStringList());
        } else {
            // One line is expected, no more. Just its end is compared, so whatever the log puts in
            // front does not matter.
            QCOMPARE(said.size(), 1);
            QVERIFY2(said.constFirst().endsWith(u"[HTMLViewer] PrepareEngine (method) - Running as root: web pages "
                                                "are shown without the web engine's sandbox"_qs),
                     qPrintable(said.constFirst()));
        }
    }

    void theHelpMenuLoadsThePageAtEachActivation()
    {
        // The server's list of requests grows across all tests. Remembering its size here lets
        // mid(before) give the requests of this test alone.
        const qsizetype before = service->requests().size();
        QVERIFY(tw::Router().ChooseByName(u"HelpWhatsNewMenu"));
        // The menu handler creates the window and hands back no pointer, so the window is looked
        // up among the open ones. The count of 1 also shows that no earlier window was left.
        const QList<Dlg_VersionHistory*> open = OpenWindowsOf<Dlg_VersionHistory>();
        QCOMPARE(open.size(), 1);
        Dlg_VersionHistory* window = open.constFirst();
        QCOMPARE(window->Title(), u"What's new?"_qs);
        QVERIFY(window->Progress_Wheel()->Turning());
        QVERIFY(twtest::WaitUntil([&] { return !window->Progress_Wheel()->isVisible(); }, kPageWaitMs));
        QCOMPARE(targetsOf(service->requests().mid(before)), QStringList{kHelpMenuTarget});

        // Created after the first load, so that a signal recorded here belongs to the second one.
        QSignalSpy loads(WebPageOf(*window->HTML_Viewer()), &QWebEnginePage::loadFinished);
        // The activation has to leave the page window before it can come back: activating a window
        // that is already active would bring no new activation and thus no second load.
        OtherWindow other;
        other.SetWidth(200);
        other.SetHeight(100);
        other.Show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(twtest::WaitUntil([&] { return !loads.isEmpty(); }, kPageWaitMs));
        QCOMPARE(targetsOf(service->requests().mid(before)), (QStringList{kHelpMenuTarget, kHelpMenuTarget}));
        QVERIFY(!window->Progress_Wheel()->isVisible());
        QVERIFY(!window->Progress_Wheel()->Turning());
    }

    // A page that cannot be loaded says so in the view, and the wheel
    // stops: the site down, an error status, a move off the site, a
    // certificate no one trusts. A move within the site is shown.
    void aPageThatCannotBeLoadedSaysSo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the site down") << u"down"_qs << kNotLoaded;
        QTest::newRow("404") << u"404"_qs << kNotLoaded;
        QTest::newRow("moved to another host") << u"elsewhere"_qs << kNotLoaded;
        QTest::newRow("an untrusted certificate") << u"untrusted"_qs << kNotLoaded;
        // Given up after the site's time-out, here a short one.
        QTest::newRow("stalled") << u"stalled"_qs << kNotLoaded;
        QTest::newRow("moved within the site") << u"moved"_qs << u"What's new in Tarnwell 1.5.3"_qs;
        QTest::newRow("moved to a relative address") << u"relative"_qs << u"What's new in Tarnwell 1.5.3"_qs;
    }
    void aPageThatCannotBeLoadedSaysSo()
    {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        // This second server is started just for the rows "down" and "untrusted". In the others it
        // stays idle, and the shared server answers.
        twtest::WebService other(how == u"untrusted");
        std::optional<StandInMakerSite> gone;
        std::optional<tw::ScopedService<MakerSite>> use;
        if (how == u"down" || how == u"untrusted") {
            QVERIFY2(other.start(), qPrintable(other.errorString()));
            QVERIFY(other.setScenario(kHistoryPath, htmlPage(kPlainPage)));
            // For "down" the address leads to a port that refuses connections; for "untrusted" it
            // leads to the second server, which has a good page ready behind its certificate.
            gone.emplace(how == u"down" ? twtest::WebService::refusingPort() : other.port());
            use.emplace(*gone);
        } else if (how == u"stalled") {
            // The page would arrive after 120000 ms, twice the length of a single wait, and would
            // then be the plain one. The expected words can therefore appear only if the window
            // gives up by itself.
            QVERIFY(service->setScenario(kHistoryPath, {.body = kPlainPage, .delayMs = 120000}));
            gone.emplace(service->port(), 3);
            use.emplace(*gone);
        } else if (how == u"404") {
            // The error reply carries the plain page as its body, so a window that showed the body
            // in spite of the status would be caught.
            QVERIFY(service->setScenario(kHistoryPath, {.status = 404, .body = kPlainPage}));
        } else {
            // For "relative" the target stays as it is, /store/news/1.5.3.html. For "moved" it
            // gets the server's own address in front; for "elsewhere" it gets localhost with the
            // same port, which is the same server but a different host name from 127.0.0.1.
            QString target = u"/store/news/1.5.3.html"_qs;
            if (how == u"moved")
                target = service->url(target);
            else if (how == u"elsewhere")
                target = u"https://localhost:%1"_qs.arg(service->port()) + target;
            QVERIFY(service->setScenario(u"/store/news/1.5.3.html"_qs, htmlPage(kPlainPage)));
            QVERIFY(service->setScenario(kHistoryPath, {.status = 302, .headers = {{u"Location"_qs, target}}}));
        }
        const qsizetype before = service->requests().size();
        Dlg_VersionHistory* window = nullptr;
        // The result is not looked at, since the rows end differently; the text shown decides.
        // What matters here is that the window was made.
        showHistory(window);
        QVERIFY(window);
        QVERIFY(pageSays(*window, shown));
        QVERIFY(!window->Progress_Wheel()->isVisible());
        QVERIFY(!window->Progress_Wheel()->Turning());
        // The connection must end at the certificate, before any request is sent, although a page
        // was waiting there.
        if (how == u"untrusted")
            QVERIFY(other.requests().isEmpty());
        // A move that is followed adds a request of its own, so only the first target is the same
        // in these three rows.
        if (how == u"moved" || how == u"relative" || how == u"elsewhere")
            QCOMPARE(targetsOf(service->requests().mid(before)).constFirst(), kHelpMenuTarget);
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
    }

    // A link that no browser takes is told in a short alert; the page stays.
    void aLinkNoBrowserTakesIsTold()
    {
        tw::test::ScriptedModal modal;
        NoBrowserLauncher launcher(modal);
        QVERIFY(service->setScenario(
            kHistoryPath,
            htmlPage(u"<html><body style='margin:0'><a href='https://corvane.example/elsewhere' "
                     "style='display:block;width:100%;height:400px;background:#eef'>Elsewhere</a></body></html>"_qs)));
        Dlg_VersionHistory* window = nullptr;
        QCOMPARE(showHistory(window), std::optional<bool>(true));
        // The window already shows the link page, so changing the reply does not affect it. Should
        // the window load again by mistake, it would get the plain page, and the search for
        // Elsewhere at the end would fail.
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
        QWidget* surface = SurfaceOf(*window->HTML_Viewer());
        QVERIFY(twtest::WaitUntil(
            [&] {
                // The link is a block 400 pixels high on a page without margins, so the point
                // (100, 100) lies inside it.
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
                return !launcher.urls.isEmpty();
            },
            kPageWaitMs));
        // More than one click may have landed before the loop ended, so the alerts are counted
        // against the launches and not against 1.
        QVERIFY(twtest::WaitUntil([&] { return modal.MessageDialogs().size() == launcher.urls.size(); }, kPageWaitMs));
        QVERIFY(modal.Consumed());
        for (const tw::MessageDialogRequest& r : modal.MessageDialogs()) {
            QCOMPARE(r.message, u"The link could not be opened: no web browser could be started."_qs);
            QCOMPARE(r.explanation, u"https://corvane.example/elsewhere"_qs);
            QCOMPARE(r.icon, 1);
        }
        QVERIFY(pageSays(*window, u"Elsewhere"_qs));
    }

    // The page's own image loads; its scripts, what they would write and an
    // image of another host (localhost is the same server by another name)
    // are never asked for.
    void scriptsAndOtherHostsNeverReachTheSite()
    {
        const QString svg = u"<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='#2d5382'/></svg>"_qs;
        // Even the paths that must not be asked for have a reply ready, so a request for one would
        // be answered normally and show up in the list. The reply for /script.js is replaced just
        // below by a real script.
        for (const QString& path : {u"/own.svg"_qs, u"/script.js"_qs, u"/script-ran.svg"_qs, u"/other-host.svg"_qs})
            QVERIFY(service->setScenario(path, {.headers = {{u"Content-Type"_qs, u"image/svg+xml"_qs}}, .body = svg}));
        QVERIFY(service->setScenario(u"/script.js"_qs, {.headers = {{u"Content-Type"_qs, u"text/javascript"_qs}},
                                                       .body = u"document.write('<img src=\"/script-ran.svg\">');"_qs}));
        // The inline script and the external one both write the same image, so a request for
        // /script-ran.svg would show that either of them ran.
        const QString page = u"<html><body><img src='/own.svg'>"
                             "<script>document.write('<img src=\"/script-ran.svg\">');</script>"
                             "<script src='/script.js'></script>"
                             "<img src='https://localhost:%1/other-host.svg'></body></html>"_qs.arg(service->port());
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(page)));
        const qsizetype before = service->requests().size();
        Dlg_VersionHistory* window = nullptr;
        QCOMPARE(showHistory(window), std::optional<bool>(true));
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
        const QStringList targets = targetsOf(service->requests().mid(before));
        // This is the counterpart of the checks below: it proves that the page's images are
        // fetched at all. Without it, a page that loaded nothing would pass too.
        QVERIFY2(targets.contains(u"/own.svg"_qs), qPrintable(targets.join(u' ')));
        for (const QString& never : {u"/script.js"_qs, u"/script-ran.svg"_qs, u"/other-host.svg"_qs})
            QVERIFY2(!targets.contains(never), qPrintable(targets.join(u' ')));
    }

    void aClickedLinkGoesToTheBrowserAndThePageStays()
    {
        RecordingLauncher launcher;
        QVERIFY(service->setScenario(
            kHistoryPath,
            htmlPage(u"<html><body style='margin:0'><a href='https://corvane.example/elsewhere' "
                     "style='display:block;width:100%;height:400px;background:#eef'>Elsewhere</a></body></html>"_qs)));
        Dlg_VersionHistory* window = nullptr;
        QCOMPARE(showHistory(window), std::optional<bool>(true));
        // Set up after the first load has ended, so any signal it records means that the click
        // made the view load something.
        QSignalSpy loads(WebPageOf(*window->HTML_Viewer()), &QWebEnginePage::loadFinished);
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
        const QString shown = WebPageOf(*window->HTML_Viewer())->url().toString();
        const qsizetype before = service->requests().size();
        QWidget* surface = SurfaceOf(*window->HTML_Viewer());
        QVERIFY(surface);
        // The page takes clicks once its first frame is up: click until one arrives.
        QVERIFY(twtest::WaitUntil(
            [&] {
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
                return !launcher.urls.isEmpty();
            },
            kPageWaitMs));
        QCOMPARE(launcher.urls.constFirst(), u"https://corvane.example/elsewhere"_qs);
        // Gives a mistaken navigation time to begin; checked at once, the three conditions below
        // could hold merely because nothing had happened yet.
        tw::test::settle();
        // The address, the load signal and the server's count are all checked. The last two would
        // also catch a reload that left the address unchanged.
        QCOMPARE(WebPageOf(*window->HTML_Viewer())->url().toString(), shown);
        QVERIFY(loads.isEmpty());
        QCOMPARE(service->requests().size(), before);
    }

    // With the page focused, the Edit commands reach the view through the window.
    void theEditCommandsReachThePage()
    {
        Dlg_VersionHistory* window = nullptr;
        QCOMPARE(showHistory(window), std::optional<bool>(true));
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The commands follow the keyboard focus, so the page's own surface must have it before
        // the menu items are chosen.
        SurfaceOf(*window->HTML_Viewer())->setFocus();
        // Emptied first, so that the text found later can only come from this copy.
        QGuiApplication::clipboard()->clear();
        QVERIFY(tw::Router().ChooseByName(u"EditSelectAll"));
        // The engine selects in a process of its own and reports back later. Copying before the
        // selection is there could leave the clipboard empty.
        QVERIFY(twtest::WaitUntil([&] { return WebPageOf(*window->HTML_Viewer())->hasSelection(); }, kPageWaitMs));
        QVERIFY(tw::Router().ChooseByName(u"EditCopy"));
        QVERIFY(twtest::WaitUntil(
            [] { return QGuiApplication::clipboard()->text().contains(u"Sturdier TLS"_qs); }, kPageWaitMs));
        // A page that is only shown has nothing to clear, so nobody may take this command.
        QVERIFY(!tw::Router().ChooseByName(u"EditClear"));
    }

    void theFrameKeepsItsAnchors_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("atMinimum");
        // From the designed size to the minimum the window loses 300 in width and 200 in height.
        // The view is tied to all four sides and shrinks: 900 - 300 = 600 and 443 - 200 = 243.
        QTest::newRow("view") << u"HTML_Viewer"_qs << QRect(0, 0, 900, 443) << QRect(0, 0, 600, 243);
        // Tied to the right and the bottom, the button keeps its size and moves: 780 - 300 = 480
        // and 460 - 200 = 260. The wheel moves with it.
        QTest::newRow("close") << u"PB_Close"_qs << QRect(780, 460, 100, 20) << QRect(480, 260, 100, 20);
        QTest::newRow("wheel") << u"Progress_Wheel"_qs << QRect(752, 463, 16, 16) << QRect(452, 263, 16, 16);
        // Tied to the left and the bottom, the icon and the two texts move up by 200 and keep
        // their left edge, as in 456 - 200 = 256.
        QTest::newRow("icon") << u"Canvas1"_qs << QRect(9, 456, 32, 32) << QRect(9, 256, 32, 32);
        QTest::newRow("name") << u"StaticText7"_qs << QRect(50, 454, 420, 20) << QRect(50, 254, 420, 20);
        QTest::newRow("version") << u"StaticText4"_qs << QRect(50, 472, 420, 20) << QRect(50, 272, 420, 20);
    }
    void theFrameKeepsItsAnchors()
    {
        QFETCH(QString, control);
        QFETCH(QRect, designed);
        QFETCH(QRect, atMinimum);
        // The window is never shown, so it lives on the stack and the geometry is brought up to
        // date by hand, here and again after the change of size.
        Dlg_LicenseAgreement window(u"License Agreement"_qs, u"11"_qs);
        window.UpdateContentGeometry();
        QWidget* c = window.Control<QWidget>(control).get();
        QCOMPARE(c->geometry(), designed);
        // Both values lie below the minimum. The window must stop at 600 by 300, which is checked
        // first because the second set of rectangles is worked out from that size.
        window.SetWidth(500);
        window.SetHeight(200);
        window.UpdateContentGeometry();
        QCOMPARE(QSize(window.Width(), window.Height()), QSize(600, 300));
        QCOMPARE(c->geometry(), atMinimum);
    }

    void returnPressesCloseAndEscapeDoesNothing()
    {
        auto* window = new Dlg_VersionHistory(u"What's new?"_qs, u"11"_qs, QString(), u"1.5.3"_qs);
        // Closing may delete the window. The guarded pointer then becomes null, where the plain
        // one would dangle.
        QPointer<Dlg_VersionHistory> alive(window);
        QCOMPARE(window->PB_Close()->Default, true);
        // Escape would press a button marked as Cancel; with the mark off, the key has nothing to
        // act on.
        QCOMPARE(window->PB_Close()->Cancel, false);
        QSignalSpy loads(WebPageOf(*window->HTML_Viewer()), &QWebEnginePage::loadFinished);
        window->Show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(twtest::WaitUntil([&] { return !loads.isEmpty(); }, kPageWaitMs));
        window->PB_Close()->setFocus();
        // The key goes to the Close button itself, the likeliest place for it to close the window
        // by mistake.
        QTest::keyClick(window->PB_Close().get(), Qt::Key_Escape);
        tw::test::settle();
        QVERIFY(alive && !alive->IsClosed());
        // From the page, as the window opens with it focused.
        QWidget* surface = SurfaceOf(*window->HTML_Viewer());
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_Return);
        // Closed and already deleted both count as success, as the deletion may follow at once or
        // later.
        QVERIFY(twtest::WaitUntil([&] { return alive.isNull() || alive->IsClosed(); }, kPageWaitMs));
    }

    void theVersionHistoryAndLicenceWithThePage()
    {
        const qsizetype before = service->requests().size();
        auto* license = new Dlg_LicenseAgreement(u"License Agreement"_qs, u"11"_qs);
        license->Show();
        QVERIFY(twtest::WaitUntil([&] { return !license->Progress_Wheel()->isVisible(); }, kPageWaitMs));
        // Comparing the whole list also shows that opening the window made a single request.
        QCOMPARE(targetsOf(service->requests().mid(before)),
                 QStringList{u"/site/support/us/common/license_agreement.php?sku=11&output=html"_qs});
        QCOMPARE(license->StaticText4()->Text(), u"1.5.3-US (16) 64bit"_qs);
        QCOMPARE(license->StaticText7()->Text(), u"Tarnwell"_qs);
        QVERIFY(license->StaticText7()->Bold());
        QCOMPARE(license->StaticText7()->TextColor(), QColor(0x4F, 0x4F, 0x4F));
        QCOMPARE(license->StaticText4()->TextColor(), QColor(0x2D, 0x53, 0x82));
        save(*license, u"license-agreement.png"_qs);
        license->Close();

        // Here both versions are given, as for an update offer, so fromversion is filled where the
        // other windows of this test class leave it empty.
        auto* history = new Dlg_VersionHistory(u"What's new?"_qs, u"11"_qs, u"1.5.3"_qs, u"1.6"_qs);
        history->Show();
        QVERIFY(twtest::WaitUntil([&] { return !history->Progress_Wheel()->isVisible(); }, kPageWaitMs));
        QCOMPARE(service->requests().constLast().target,
                 u"/store/getnews.php?sku=11&fromversion=1.5.3&toversion=1.6&output=html"_qs);
        save(*history, u"version-history.png"_qs);
    }

    // The two windows when their page cannot be loaded: the site down, a
    // 404, a move off the site.
    void theWindowsWhenThePageCannotBeLoaded_data()
    {
        QTest::addColumn<bool>("license");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picture");
        QTest::newRow("What's New, the site down") << false << u"down"_qs << u"version-history-not-loaded.png"_qs;
        QTest::newRow("the licence, 404") << true << u"404"_qs << u"license-agreement-not-loaded.png"_qs;
        QTest::newRow("What's New, moved off the site")
            << false << u"elsewhere"_qs << u"version-history-moved-off-site.png"_qs;
        QTest::newRow("the licence, moved off the site")
            << true << u"elsewhere"_qs << u"license-agreement-moved-off-site.png"_qs;
    }
    void theWindowsWhenThePageCannotBeLoaded()
    {
        QFETCH(bool, license);
        QFETCH(QString, how);
        QFETCH(QString, picture);
        // The reply is changed only for the page that this row opens.
        const QString path = license ? kLicensePath : kHistoryPath;
        if (how == u"404")
            QVERIFY(service->setScenario(path, {.status = 404, .body = u"<h1>Not Found</h1>"_qs}));
        else if (how == u"elsewhere")
            QVERIFY(service->setScenario(path, {.status = 302,
                                                .headers = {{u"Location"_qs,
                                                             u"https://localhost:%1/page"_qs.arg(service->port())}}}));
        StandInMakerSite gone(twtest::WebService::refusingPort());
        // Filled only for "down". In the other rows it stays empty and the shared server goes on
        // answering, with the reply set above.
        std::optional<tw::ScopedService<MakerSite>> use;
        if (how == u"down")
            use.emplace(gone);
        WebPageWindow* window = newPageWindow(license);
        window->Show();
        // Kept in a variable and checked after the replies are put back: a failing QVERIFY leaves
        // the function at once, and the bad reply would then spoil the tests that follow.
        const bool said = pageSays(*window, kNotLoaded);
        QVERIFY(service->setScenario(kHistoryPath, htmlPage(kPlainPage)));
        QVERIFY(service->setScenario(
            kLicensePath, htmlPage(u"<html><body><h2>License Agreement</h2><p>Use it well.</p></body></html>"_qs)));
        QVERIFY(said);
        QVERIFY(!window->Progress_Wheel()->isVisible());
        save(*window, picture);
    }

    // The web engine's module missing from beside the program: the window
    // says what it says of a page that cannot be loaded, the wheel goes,
    // nothing reaches the site, and the error log tells why.
    void withoutTheWebEngineTheWindowSaysThePageCannotBeLoaded_data()
    {
        QTest::addColumn<bool>("license");
        QTest::addColumn<QString>("picture");
        QTest::newRow("What's New") << false << u"version-history-without-engine.png"_qs;
        QTest::newRow("the licence") << true << u"license-agreement-without-engine.png"_qs;
    }
    void withoutTheWebEngineTheWindowSaysThePageCannotBeLoaded()
    {
        QFETCH(bool, license);
        QFETCH(QString, picture);
        // A new, empty directory, so the path made from it names no file, and its unique name
        // keeps this row's log lines apart from others.
        QTemporaryDir nothing;
        const QString missing = nothing.filePath(u"tarnwell-web-engine.so"_qs);
        MissingEngineModule module(missing);
        // Has to be in place before the window is built, because the viewer looks for the engine
        // in its constructor.
        const tw::ScopedService<kits::HTMLEngineModule> useModule(module);
        const qsizetype loggedBefore = FreshApp::errorLogLines().filter(missing).size();
        const qsizetype before = service->requests().size();
        WebPageWindow* window = newPageWindow(license);
        window->Show();
        // Without an engine there is no web view and so no page to question. That is why the words
        // are read from a label here and not through pageSays.
        QCOMPARE(WebViewOf(*window->HTML_Viewer()), nullptr);
        // Looks the label up anew at each call, since it may not exist yet at the first; until
        // then the text is empty and the wait goes on.
        const auto notice = [&] {
            const auto* label = window->HTML_Viewer()->findChild<QLabel*>();
            return label ? label->text() : QString();
        };
        QVERIFY(twtest::WaitUntil([&] { return notice() == kNotLoaded; }, kPageWaitMs));
        QVERIFY(twtest::WaitUntil([&] { return !window->Progress_Wheel()->isVisible(); }, kPageWaitMs));
        QVERIFY(!window->Progress_Wheel()->Turning());
        QCOMPARE(service->requests().size(), before);
        const QStringList said = FreshApp::errorLogLines().filter(missing);
        // Exactly one new line: the failure is logged once for the window, not again when it is
        // activated.
        QCOMPARE(said.size(), loggedBefore + 1);
        QVERIFY2(said.constLast().contains(u"[HTMLViewer] Constructor (method) - The web engine could not be loaded: "_qs),
                 qPrintable(said.constLast()));
        save(*window, picture);
    }

private:
    // Waits until the window's page holds words.
    static bool pageSays(WebPageWindow& window, const QString& words)
    {
        // The window must have a web page, as the pointer is used unchecked. The text is asked for
        // again at each turn, and running out of time gives false, which the caller has to check.
        return twtest::WaitUntil(
            [&] {
                // The body can still be null while a document is being set up; the empty string
                // then stands in and the wait continues.
                return PageAnswer(*WebPageOf(*window.HTML_Viewer()), u"document.body ? document.body.innerText : ''"_qs)
                    .toString()
                    .contains(words);
            },
            kPageWaitMs);
    }
    // A new version-history window, shown, and how its first load ended
    // (nothing when it did not end in time).
    static std::optional<bool> showHistory(Dlg_VersionHistory*& window)
    {
        // Stored in the caller's variable before anything is waited for, so the caller has the
        // window even when no result comes back.
        window = new Dlg_VersionHistory(u"What's new?"_qs, u"11"_qs, QString(), u"1.5.3"_qs);
        // Connected before Show, because showing activates the window and that starts the load; a
        // spy made later could miss the signal.
        QSignalSpy loads(WebPageOf(*window->HTML_Viewer()), &QWebEnginePage::loadFinished);
        window->Show();
        if (!twtest::WaitUntil([&] { return !loads.isEmpty(); }, kPageWaitMs))
            return std::nullopt;
        // The first signal's first argument is the engine's own verdict, true for a page that
        // loaded. Comparing with an optional holding true thus rejects a failed load and a missing
        // one alike.
        return loads.constFirst().constFirst().toBool();
    }
    // The page is drawn by the web engine a moment after it has loaded.
    static void save(tw::WindowBase& window, const QString& name)
    {
        // A QVERIFY that fails in this function returns from here alone: the test is marked as
        // failed, but its body runs on.
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/update-shots"_qs;
        QVERIFY(QDir().mkpath(dir));
        QImage picture;
        QVERIFY(twtest::WaitUntil(
            [&] {
                picture = window.grab().toImage();
                // Only the top strip is searched, where the heading stands. The name at the bottom
                // has the colour 4F4F4F, a grey of 79, and would count as ink before the page was
                // drawn.
                return hasInk(picture.copy(0, 0, 600, 120));
            },
            kPageWaitMs));
        QVERIFY(picture.save(dir + u"/"_qs + name));
    }
    // Dark pixels: the page's heading has been drawn.
    static bool hasInk(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The grey value runs from 0 for black to 255 for white, so a white page without
                // text gives no hit. One dark pixel is enough.
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    // Members are destroyed from the last to the first, so useSite goes before site even if
    // cleanupTestCase did not run.
    std::unique_ptr<BuiltResources> resources;
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<Main> app;
    std::unique_ptr<StandInMakerSite> site;
    std::unique_ptr<tw::ScopedService<MakerSite>> useSite;
};

TW_TEST_MAIN_WITH(TestWebPageWindows, WebEngineTestApplication)
#include "tst_web_page_windows.moc"
