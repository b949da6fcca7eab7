#include "support/knowledgebase/kb_fixture.h"

#include "mainwindow/layout/main_window_fixture.h"
#include "startup/startup.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The centre of the window's frame, as the screen shows it.
QPoint frameCentre(const tw::WindowBase& w)
{
    const QRect frame = w.Bounds();
    return QPoint(frame.left() + frame.width() / 2, frame.top() + frame.height() / 2);
}

} // namespace

// The main toolbar's Help on a real main window, through the program's own
// wiring of the toolbar's windows.
class TestKbHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(kKbListTarget, {.body = u"1\t\t0\tFirst\t1"_qs}));
        site = std::make_unique<StandInMakerSite>(service->port());
        useSite = std::make_unique<tw::ScopedService<MakerSite>>(*site);
    }
    void cleanup()
    {
        for (Dlg_Tickets* w : Kb_OpenWindows())
            w->Close();
        tw::test::settle();
        Windows() = WindowRegistry();
    }
    void cleanupTestCase()
    {
        useSite.reset();
        site.reset();
        service.reset();
    }

    // Help twice: one window, one list request. While the saved left or top
    // is 0 once the window has restored its frame, it is centred over the
    // main window; otherwise it stands where the restore put it.
    void helpShowsTheOneWindow_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<bool>("centred");
        QTest::newRow("nothing saved") << QPoint(0, 0) << true;
        QTest::newRow("left 0") << QPoint(0, 300) << true;
        QTest::newRow("top 0") << QPoint(300, 0) << true;
        // Fitted to 0, 50 by the restore, before Help looks.
        QTest::newRow("left of the screen") << QPoint(-8, 50) << true;
        QTest::newRow("a saved place") << QPoint(300, 200) << false;
    }
    void helpShowsTheOneWindow()
    {
        QFETCH(QPoint, saved);
        QFETCH(bool, centred);
        KbScreens screens;
        SupportRecordingSound sound;
        MainWindowFixture f;
        Startup_RegisterWindows();
        Main& app = App();
        app.Prefs_KnowledgeBaseWindow_Left = saved.x();
        app.Prefs_KnowledgeBaseWindow_Top = saved.y();
        app.Prefs_KnowledgeBaseWindow_Width = 700;
        app.Prefs_KnowledgeBaseWindow_Height = 650;
        QVERIFY(f.show());
        const qsizetype before = service->requests().size();
        Toolbar_Main& toolbar = *f.w().ToolbarMain();
        f.w().ToolbarMain_Pressed(&toolbar, toolbar.HelpButton);
        QList<Dlg_Tickets*> open = Kb_OpenWindows();
        QCOMPARE(open.size(), 1);
        QPointer<Dlg_Tickets> w = open.constFirst();
        QVERIFY(w->isVisible());
        QVERIFY(!w->IsInModal());
        // Its main window's, centred or at a saved place.
        QCOMPARE(w->Owner(), static_cast<tw::WindowBase*>(&f.w()));
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        const QPoint place = w->Bounds().topLeft();
        if (centred) {
            const QPoint offset = frameCentre(*w) - frameCentre(f.w());
            QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                     qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        } else {
            QCOMPARE(place, saved);
        }

        f.w().ToolbarMain_Pressed(&toolbar, toolbar.HelpButton);
        QCOMPARE(Kb_OpenWindows(), QList<Dlg_Tickets*>{w.data()});
        QVERIFY(twtest::WaitUntil([&] { return w->LB_KnowledgeBase()->RowCount() == 1; }, kKbWaitMs));
        QCOMPARE(Kb_TargetsSince(*service, before), QStringList{kKbListTarget});
        QVERIFY(w->Close());
    }

private:
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<StandInMakerSite> site;
    std::unique_ptr<tw::ScopedService<MakerSite>> useSite;
};

TW_TEST_MAIN_WITH(TestKbHelp, WebEngineTestApplication)
#include "tst_kb_help.moc"
