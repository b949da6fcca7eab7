#include "kits/htmlview/html_viewer.h"
#include "kits/htmlview/html_viewer_engine.h"

#include "framework/core/host.h"
#include "framework/core/services.h"
#include "framework/gui/launcher.h"

#include "support/recording_launcher.h"
#include "support/scripted_modal.h"
#include "support/wait_until.h"
#include "support/web_engine_app.h"
#include "support/web_service.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <unistd.h>

#include "support/test_main.h"

namespace {

constexpr int kViewWaitMs = 60000;

// What the view told of its loads and clicked links.
struct ViewEvents {
    explicit ViewEvents(kits::HTMLViewer& view)
    {
        view.Events.DocumentComplete.Bind([this](kits::HTMLViewer*, const QString& url) { complete << url; });
        view.Events.LoadFailed.Bind([this](kits::HTMLViewer*, const QString& url) { failed << url; });
        view.Events.LinkClicked.Bind([this](kits::HTMLViewer*, const QUrl& url) { links << url.toString(); });
    }
    QStringList complete;
    QStringList failed;
    QStringList links;
};

bool runCommand(kits::HTMLViewer& view, const QString& name)
{
    const tw::MenuHandler* handler = view.MenuHandlers.Find(name);
    return handler && (*handler)();
}

// The program's "Temporary Files" folder in a folder of the test's own, and
// what would go to the error log kept.
class TestHost final : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override { logged << location + u": "_qs + kind; }
    tw::FolderItem Folder_Temporary() const override { return tw::FolderItem(folder.path()); }
    QString Prefs_TextFile_Ext() const override { return {}; }
    QTemporaryDir folder;
    QStringList logged;
};

// Loads the page and waits for it; false when it did not load.
bool loadPage(kits::HTMLViewer& view, const QByteArray& html, const QUrl& base)
{
    QSignalSpy finished(WebViewOf(view), &QWebEngineView::loadFinished);
    view.LoadPage(QString::fromUtf8(html), base);
    return twtest::WaitUntil([&] { return !finished.isEmpty(); }, kViewWaitMs) &&
           finished.constFirst().constFirst().toBool();
}

QByteArray pngDataAddress()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

// The longest text body setHtml takes: its data: address at the engine's
// 2 MB limit.
constexpr qsizetype kLongestContent = 2 * 1024 * 1024 - qsizetype(sizeof("data:text/html;charset=UTF-8,") - 1);

} // namespace

class TestHTMLViewer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString nss = TrustTestCaInNss();
        QVERIFY2(nss.isEmpty(), qPrintable(nss));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(u"/page"_qs, page(u"<p>Arrived</p>"_qs)));
    }
    void cleanupTestCase() { service.reset(); }

    // Run as root, the engine cannot start its sandbox and would end the
    // program: the view turns it off first and says so in the log. A run
    // with the sandbox off already changes and logs nothing. The first view
    // of its process in the run that tests it.
    void asRootThePagesComeWithoutTheSandbox()
    {
        const bool offBefore = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        if (!offBefore && geteuid() != 0)
            QSKIP("only a run as root shows it");
        TestHost host;
        const tw::ScopedService<tw::Host> useHost(host);
        kits::HTMLViewer view;
        ViewEvents events(view);
        view.resize(300, 200);
        view.show();
        view.LoadURL(u"data:text/html,<p>Shown</p>"_qs);
        QVERIFY(twtest::WaitUntil([&] { return !events.complete.isEmpty() || !events.failed.isEmpty(); }, kViewWaitMs));
        QCOMPARE(events.failed, QStringList());
        QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
        kits::HTMLViewer_PrepareEngine();
        QCOMPARE(host.logged, offBefore ? QStringList()
                                        : QStringList{u"[HTMLViewer] PrepareEngine (method): Running as root: web pages "
                                                      "are shown without the web engine's sandbox"_qs});
    }

    // A load ends in its page, or in its failure told once: no connection,
    // an error status, a move off the site or round in circles. A move
    // within the site is shown, also one to a relative address, which the
    // engine resolves against the page's own before the view sees it.
    void aLoadEndsInItsPageOrItsFailure_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<twtest::WebScenario>("reply");
        QTest::addColumn<bool>("shown");
        const QString site = u"https://127.0.0.1:%1"_qs;
        QTest::newRow("a page") << QString() << page(u"<p>Arrived</p>"_qs) << true;
        QTest::newRow("404") << QString() << twtest::WebScenario{.status = 404, .body = u"<p>Arrived</p>"_qs}
                             << false;
        QTest::newRow("500") << QString() << twtest::WebScenario{.status = 500, .body = u"<p>Arrived</p>"_qs}
                             << false;
        QTest::newRow("refused") << u"refused"_qs << twtest::WebScenario{} << false;
        QTest::newRow("moved within the site") << site + u"/page"_qs << twtest::WebScenario{.status = 302} << true;
        QTest::newRow("moved to a relative address") << u"/page"_qs << twtest::WebScenario{.status = 302} << true;
        QTest::newRow("moved to another host")
            << u"https://localhost:%1/page"_qs << twtest::WebScenario{.status = 302} << false;
        QTest::newRow("moved to http") << u"http://127.0.0.1:%1/page"_qs << twtest::WebScenario{.status = 301}
                                       << false;
        QTest::newRow("round in circles") << site + u"/asked"_qs << twtest::WebScenario{.status = 307} << false;
    }
    void aLoadEndsInItsPageOrItsFailure()
    {
        QFETCH(QString, location);
        QFETCH(twtest::WebScenario, reply);
        QFETCH(bool, shown);
        if (!location.isEmpty() && location != u"refused")
            reply.headers.append({u"Location"_qs, location.contains(u"%1") ? location.arg(service->port()) : location});
        QVERIFY(service->setScenario(u"/asked"_qs, reply));
        const int port = location == u"refused" ? twtest::WebService::refusingPort() : service->port();
        kits::HTMLViewer view;
        view.SetSite(u"127.0.0.1"_qs, port);
        ViewEvents events(view);
        view.resize(300, 200);
        view.show();
        const QString asked = u"https://127.0.0.1:%1/asked"_qs.arg(port);
        view.LoadURL(asked);
        QVERIFY(twtest::WaitUntil([&] { return !events.complete.isEmpty() || !events.failed.isEmpty(); }, kViewWaitMs));
        tw::test::settle();
        QCOMPARE(events.complete.size(), shown ? 1 : 0);
        QCOMPARE(events.failed, shown ? QStringList() : QStringList{asked});
        if (shown)
            QCOMPARE(PageAnswer(*WebPageOf(view), u"document.body.innerText"_qs).toString(), u"Arrived"_qs);
        // Nor does a failure bring the engine's own error page, whose buttons
        // its scripts would label: without them they are empty boxes.
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.querySelectorAll('button').length"_qs).toInt(), 0);
    }

    // A load that a newer one replaces has not failed.
    void aReplacedLoadIsNoFailure()
    {
        QVERIFY(service->setScenario(u"/slow"_qs, {.body = u"<p>Late</p>"_qs, .delayMs = 3000}));
        kits::HTMLViewer view;
        view.SetSite(u"127.0.0.1"_qs, service->port());
        ViewEvents events(view);
        view.resize(300, 200);
        view.show();
        view.LoadURL(service->url(u"/slow"_qs));
        QVERIFY(twtest::WaitUntil([&] { return !service->requests().isEmpty() &&
                                                service->requests().constLast().target == u"/slow"; },
                                  kViewWaitMs));
        view.LoadURL(service->url(u"/page"_qs));
        QVERIFY(twtest::WaitUntil([&] { return !events.complete.isEmpty(); }, kViewWaitMs));
        QTest::qWait(3500);
        QCOMPARE(events.failed, QStringList());
        QCOMPARE(events.complete, QStringList{service->url(u"/page"_qs)});
    }

    // A clicked https link is handed to the view's owner, which opens it;
    // the view opens nothing itself and its page stays.
    void aClickedLinkIsHandedToTheOwner()
    {
        RecordingLauncher launcher;
        kits::HTMLViewer view;
        ViewEvents events(view);
        view.resize(300, 200);
        view.show();
        QVERIFY(loadPage(view,
                         "<html><body style='margin:0'><a href='https://corvane.example/more' "
                         "style='display:block;width:100%;height:200px'>More</a></body></html>",
                         QUrl(u"https://corvane.example/"_qs)));
        QSignalSpy loads(WebViewOf(view), &QWebEngineView::loadFinished);
        QWidget* surface = SurfaceOf(view);
        QVERIFY(surface);
        // The page takes clicks once its first frame is up: click until one arrives.
        QVERIFY(twtest::WaitUntil(
            [&] {
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
                return !events.links.isEmpty();
            },
            kViewWaitMs));
        tw::test::settle();
        QCOMPARE(events.links, QStringList(events.links.size(), u"https://corvane.example/more"_qs));
        QCOMPARE(launcher.urls, QStringList());
        QCOMPARE(events.failed, QStringList());
        QVERIFY(loads.isEmpty());
    }

    // One profile for every view, off the record, with the page powers off.
    void theViewsShareOneLockedDownProfile_data()
    {
        QTest::addColumn<QWebEngineSettings::WebAttribute>("attribute");
        for (const auto attribute :
             {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanOpenWindows,
              QWebEngineSettings::JavascriptCanAccessClipboard, QWebEngineSettings::JavascriptCanPaste,
              QWebEngineSettings::LocalContentCanAccessFileUrls, QWebEngineSettings::LocalContentCanAccessRemoteUrls,
              QWebEngineSettings::LocalStorageEnabled, QWebEngineSettings::PluginsEnabled,
              QWebEngineSettings::PdfViewerEnabled, QWebEngineSettings::FullScreenSupportEnabled,
              QWebEngineSettings::ScreenCaptureEnabled, QWebEngineSettings::WebGLEnabled,
              QWebEngineSettings::Accelerated2dCanvasEnabled, QWebEngineSettings::AllowRunningInsecureContent,
              QWebEngineSettings::AllowGeolocationOnInsecureOrigins,
              QWebEngineSettings::AllowWindowActivationFromJavaScript, QWebEngineSettings::DnsPrefetchEnabled,
              QWebEngineSettings::NavigateOnDropEnabled, QWebEngineSettings::HyperlinkAuditingEnabled,
              QWebEngineSettings::AutoLoadIconsForPage, QWebEngineSettings::ErrorPageEnabled})
            QTest::addRow("%d", int(attribute)) << attribute;
    }
    void theViewsShareOneLockedDownProfile()
    {
        QFETCH(QWebEngineSettings::WebAttribute, attribute);
        kits::HTMLViewer first;
        kits::HTMLViewer second;
        QCOMPARE(WebPageOf(first)->profile(), WebPageOf(second)->profile());
        QVERIFY(WebPageOf(first)->profile()->isOffTheRecord());
        QVERIFY(!WebPageOf(first)->settings()->testAttribute(attribute));
    }

    // Select All and Copy act on the page; Clear is bound and answers not handled.
    void theEditCommandsActOnThePage()
    {
        kits::HTMLViewer view;
        view.resize(300, 200);
        QSignalSpy complete(WebViewOf(view), &QWebEngineView::loadFinished);
        QStringList completed;
        view.Events.DocumentComplete.Bind([&](kits::HTMLViewer* sender, const QString& url) {
            QCOMPARE(sender, &view);
            completed << url;
        });
        const QString page = u"data:text/html,<p>Plain words</p>"_qs;
        view.LoadURL(page);
        view.show();
        QVERIFY(twtest::WaitUntil([&] { return !complete.isEmpty(); }, kViewWaitMs));
        QCOMPARE(complete.constFirst().constFirst().toBool(), true);
        QCOMPARE(completed, QStringList{QUrl(page).toString()});
        QCOMPARE(view.URL(), QUrl(page).toString());

        QGuiApplication::clipboard()->clear();
        QVERIFY(runCommand(view, u"EditSelectAll"_qs));
        QVERIFY(twtest::WaitUntil([&] { return WebPageOf(view)->hasSelection(); }, kViewWaitMs));
        QVERIFY(runCommand(view, u"EditCopy"_qs));
        QVERIFY(twtest::WaitUntil([&] { return QGuiApplication::clipboard()->text().contains(u"Plain words"_qs); },
                                  kViewWaitMs));
        QVERIFY(view.MenuHandlers.Has(u"EditClear"));
        QVERIFY(!runCommand(view, u"EditClear"_qs));
        QVERIFY(view.MenuHandlers.Has(u"EditCut") && view.MenuHandlers.Has(u"EditPaste"));
    }

    // A page handed over as text: under its base address, up to setHtml's
    // limit in memory, past it from a file of the temporary folder that goes
    // when the next page comes. Either way no other local file is read.
    void aPageComesUnderItsBase_data()
    {
        // The page's length once percent-encoded, as setHtml sends it.
        QTest::addColumn<qsizetype>("encoded");
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("short") << qsizetype(0) << false;
        QTest::newRow("at the limit") << kLongestContent << false;
        QTest::newRow("one byte more") << kLongestContent + 1 << true;
        QTest::newRow("8 MB") << qsizetype(8 * 1024 * 1024) << true;
    }
    void aPageComesUnderItsBase()
    {
        QFETCH(qsizetype, encoded);
        QFETCH(bool, fromFile);
        TestHost host;
        QVERIFY(host.folder.isValid());
        const tw::ScopedService<tw::Host> useHost(host);
        QTemporaryDir elsewhere;
        const QString secret = elsewhere.filePath(u"secret.png"_qs);
        QImage(5, 5, QImage::Format_RGB32).save(secret);

        const QByteArray head = "<!DOCTYPE html><html><body><p id=\"words\">Plain words</p>"
                                "<img id=\"own\" src=\"" + pngDataAddress() + "\">"
                                "<img id=\"local\" src=\"" + QUrl::fromLocalFile(secret).toEncoded() + "\"><!--";
        const QByteArray tail = "--></body></html>";
        const qsizetype frame = head.toPercentEncoding().size() + tail.toPercentEncoding().size();
        const QByteArray html = head + QByteArray(std::max<qsizetype>(0, encoded - frame), 'a') + tail;
        QCOMPARE(html.toPercentEncoding().size(), std::max(encoded, frame));

        kits::HTMLViewer view;
        view.resize(300, 200);
        view.show();
        const QUrl base(u"https://support.example/"_qs);
        QVERIFY(loadPage(view, html, base));
        QCOMPARE(view.PageFile().isEmpty(), !fromFile);
        if (fromFile)
            QCOMPARE(QFileInfo(view.PageFile()).absolutePath(), QDir(host.folder.path()).absolutePath());
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('words').textContent"_qs).toString(), u"Plain words"_qs);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.baseURI"_qs).toString(), base.toString());
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('own').naturalWidth"_qs).toInt(), 4);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('local').naturalWidth"_qs).toInt(), 0);

        const QString file = view.PageFile();
        QVERIFY(loadPage(view, "<p id=\"words\">Next</p>", base));
        QVERIFY(view.PageFile().isEmpty());
        if (fromFile)
            QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('words').textContent"_qs).toString(), u"Next"_qs);
    }

    // The one page file is all a view may read: a page of its own folder
    // that it was not given stays out.
    void onlyTheGivenFileIsRead()
    {
        TestHost host;
        const tw::ScopedService<tw::Host> useHost(host);
        const QString other = host.folder.filePath(u"other.png"_qs);
        QImage(6, 6, QImage::Format_RGB32).save(other);
        const QByteArray head = "<img id=\"other\" src=\"other.png\"><img id=\"absolute\" src=\""
                                + QUrl::fromLocalFile(other).toEncoded() + "\"><!--";
        const QByteArray html = head + QByteArray(kLongestContent, 'a') + "-->";
        kits::HTMLViewer view;
        view.resize(300, 200);
        view.show();
        QVERIFY(loadPage(view, html, QUrl::fromLocalFile(host.folder.path() + u'/')));
        QVERIFY(!view.PageFile().isEmpty());
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('other').naturalWidth"_qs).toInt(), 0);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('absolute').naturalWidth"_qs).toInt(), 0);
    }

private:
    static twtest::WebScenario page(const QString& html)
    {
        return {.headers = {{u"Content-Type"_qs, u"text/html; charset=utf-8"_qs}}, .body = html};
    }

    std::unique_ptr<twtest::WebService> service;
};

TW_TEST_MAIN_WITH(TestHTMLViewer, WebEngineTestApplication)
#include "tst_html_viewer.moc"
