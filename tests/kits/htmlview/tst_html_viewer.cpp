#include "kits/htmlview/html_viewer.h"
#include "kits/htmlview/html_viewer_profile.h"

#include "support/wait_until.h"
#include "support/web_engine_app.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "support/test_main.h"

namespace {

bool runCommand(kits::HTMLViewer& view, const QString& name)
{
    const tw::MenuHandler* handler = view.MenuHandlers.Find(name);
    return handler && (*handler)();
}

} // namespace

class TestHTMLViewer : public QObject {
    Q_OBJECT

private slots:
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
              QWebEngineSettings::AutoLoadIconsForPage})
            QTest::addRow("%d", int(attribute)) << attribute;
    }
    void theViewsShareOneLockedDownProfile()
    {
        QFETCH(QWebEngineSettings::WebAttribute, attribute);
        kits::HTMLViewer first;
        kits::HTMLViewer second;
        QCOMPARE(first.page()->profile(), &kits::HTMLViewer_Profile());
        QCOMPARE(second.page()->profile(), &kits::HTMLViewer_Profile());
        QVERIFY(kits::HTMLViewer_Profile().isOffTheRecord());
        QVERIFY(!first.page()->settings()->testAttribute(attribute));
    }

    // Select All and Copy act on the page; Clear is bound and answers not handled.
    void theEditCommandsActOnThePage()
    {
        kits::HTMLViewer view;
        view.resize(300, 200);
        QSignalSpy complete(&view, &QWebEngineView::loadFinished);
        QStringList completed;
        view.Events.DocumentComplete.Bind([&](kits::HTMLViewer* sender, const QString& url) {
            QCOMPARE(sender, &view);
            completed << url;
        });
        const QString page = u"data:text/html,<p>Plain words</p>"_qs;
        view.LoadURL(page);
        view.show();
        QVERIFY(twtest::WaitUntil([&] { return !complete.isEmpty(); }, 60000));
        QCOMPARE(complete.constFirst().constFirst().toBool(), true);
        QCOMPARE(completed, QStringList{QUrl(page).toString()});
        QCOMPARE(view.URL(), QUrl(page).toString());

        QGuiApplication::clipboard()->clear();
        QVERIFY(runCommand(view, u"EditSelectAll"_qs));
        QVERIFY(twtest::WaitUntil([&] { return view.page()->hasSelection(); }, 60000));
        QVERIFY(runCommand(view, u"EditCopy"_qs));
        QVERIFY(twtest::WaitUntil([&] { return QGuiApplication::clipboard()->text().contains(u"Plain words"_qs); },
                                  60000));
        QVERIFY(view.MenuHandlers.Has(u"EditClear"));
        QVERIFY(!runCommand(view, u"EditClear"_qs));
        QVERIFY(view.MenuHandlers.Has(u"EditCut") && view.MenuHandlers.Has(u"EditPaste"));
    }
};

TW_TEST_MAIN_WITH(TestHTMLViewer, WebEngineTestApplication)
#include "tst_html_viewer.moc"
