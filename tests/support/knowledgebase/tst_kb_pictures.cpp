#include "support/knowledgebase/kb_fixture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

const QString kArticle = QStringLiteral(
    "<html><body style='font-family:sans-serif'><h2>Connecting over FTPES</h2>"
    "<p>Choose <b>FTPES</b> in the server's settings and connect again. "
    "The certificate is shown the first time.</p><ul><li>Port 21</li>"
    "<li>Passive mode</li></ul></body></html>");

} // namespace

// The window's pictures under support-shots/, for the developer to look at.
class TestKbPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"62"_qs), {.body = Kb_ArticleBody(kArticle)}));
    }
    void init() { fixture = std::make_unique<KnowledgeBaseFixture>(service->port()); }
    void cleanup() { fixture.reset(); }
    void cleanupTestCase() { service.reset(); }

    // Three rows: a screenshot and a video icon, three flags and none, the
    // second selected and plain, the others bold; its article below.
    void theWindowWithRowsAndAnArticle()
    {
        Dlg_Tickets* w = openOnTheArticle(804, 604);
        QVERIFY(w);
        QVERIFY(twtest::WaitUntil([&] { return pageHasInk(*w); }, kKbWaitMs));
        QVERIFY(Kb_SavePicture(*w, u"knowledge-base-window"_qs));
    }

    // The same on a display with a window manager, the page drawn.
    void theWindowOnTheDisplay()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("the page is drawn only on a display");
        Dlg_Tickets* opened = openOnTheArticle(800, 650);
        QVERIFY(opened);
        Dlg_Tickets& w = *opened;
        // A frame of the page reaches the screen after its load.
        QVERIFY(twtest::WaitUntil([&] { return pageHasInk(w); }, kKbWaitMs));
        QVERIFY(Kb_SavePicture(w, u"knowledge-base-on-display"_qs));
    }

    // On a display: an answer that could not be loaded, as the window says it.
    void theNoticeOnTheDisplay()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("the page is drawn only on a display");
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"62"_qs), {.status = 404, .body = u"not here"_qs}));
        Dlg_Tickets* opened = openOnTheArticle(800, 650, u"could not be loaded"_qs);
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"62"_qs), {.body = Kb_ArticleBody(kArticle)}));
        QVERIFY(opened);
        Dlg_Tickets& w = *opened;
        QVERIFY(twtest::WaitUntil([&] { return pageHasInk(w); }, kKbWaitMs));
        QVERIFY(Kb_SavePicture(w, u"knowledge-base-not-loaded-on-display"_qs));
    }

    // A list that cannot be loaded, as the window says it: in the page's
    // place, under the empty list.
    void theNoticeOfAListNotLoaded()
    {
        Main& app = *fixture->fresh.app;
        app.Prefs_KnowledgeBaseWindow_Left = 40;
        app.Prefs_KnowledgeBaseWindow_Top = 40;
        app.Prefs_KnowledgeBaseWindow_Width = 800;
        app.Prefs_KnowledgeBaseWindow_Height = 600;
        QVERIFY(service->setScenario(kKbListTarget, {.status = 500, .body = u"<h1>Internal Server Error</h1>"_qs}));
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"The questions could not be loaded."_qs));
        QVERIFY(!w.Progress_Bar()->isVisible());
        QCOMPARE(w.LB_KnowledgeBase()->RowCount(), 0);
        QVERIFY(twtest::WaitUntil([&] { return pageHasInk(w); }, kKbWaitMs));
        QVERIFY(Kb_SavePicture(w, u"knowledge-base-list-not-loaded"_qs));
    }

    // As it opens, before the list is in: the busy bar over the empty list.
    void theWindowWaitingForItsList()
    {
        fixture->fresh.app->Prefs_KnowledgeBaseWindow_Left = 40;
        fixture->fresh.app->Prefs_KnowledgeBaseWindow_Top = 40;
        QVERIFY(service->setScenario(kKbListTarget, {.body = QString(), .delayMs = 2000}));
        Dlg_Tickets& w = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Progress_Bar()->isVisible());
        QVERIFY(Kb_SavePicture(w, u"knowledge-base-waiting"_qs));
    }

private:
    // The page's part of the window on the screen holds drawn text.
    static bool pageHasInk(Dlg_Tickets& w)
    {
        const QImage shown = Kb_Picture(w).toImage();
        const QRect page(w.HTMLViewer_Ticket()->mapTo(&w, QPoint(0, 0)), w.HTMLViewer_Ticket()->size());
        int ink = 0;
        for (int y = page.top(); y <= page.bottom(); y += 2)
            for (int x = page.left(); x <= page.right(); x += 2)
                ink += shown.valid(x, y) && QColor(shown.pixel(x, y)).lightness() < 128 ? 1 : 0;
        return ink > 100;
    }

    // Four rows at 40, 40 in a frame of that size, the second chosen and its
    // page showing words; nil when something did not come.
    Dlg_Tickets* openOnTheArticle(qint64 width, qint64 height, const QString& words = u"Choose FTPES"_qs)
    {
        Main& app = *fixture->fresh.app;
        app.Prefs_KnowledgeBaseWindow_Left = 40;
        app.Prefs_KnowledgeBaseWindow_Top = 40;
        app.Prefs_KnowledgeBaseWindow_Width = width;
        app.Prefs_KnowledgeBaseWindow_Height = height;
        Dlg_Tickets& w = fixture->openWithList(
            *service,
            u"61\t\t0\tHow do I upload a whole folder?\t1\n62\t\t2\tConnecting over FTPES\t2\n"
            "63\t\t3\tWarum bricht die Verbindung ab?\t0\n64\t\t7\tNo flag here\t0"_qs,
            4);
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        w.LB_KnowledgeBase()->SetListIndex(1);
        if (!Kb_ShowsText(*w.HTMLViewer_Ticket(), words)
            || !twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs))
            return nullptr;
        return &w;
    }

    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<KnowledgeBaseFixture> fixture;
};

TW_TEST_MAIN_WITH(TestKbPictures, WebEngineTestApplication)
#include "tst_kb_pictures.moc"
