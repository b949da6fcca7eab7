#include "mainwindow/layout/main_window_fixture.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

// Pictures of the window at its design size, one per page of the left pane
// and one of the inline page, under mainwindow-shots/ in the tests' build folder.
class TestDlgMainPictures : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void leftPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::newRow("servers") << 0 << u"page0-servers"_qs;
        QTest::newRow("settings") << 1 << u"page1-settings"_qs;
        QTest::newRow("remote") << 2 << u"page2-remote"_qs;
        QTest::newRow("history") << 3 << u"page3-history"_qs;
    }
    void leftPages()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(page);
        QVERIFY(fixture->show());
        QCOMPARE(w.Width(), 1124);
        QCOMPARE(w.Height(), 700);
        QVERIFY(fixture->savePicture(name));
    }

    void inlinePage()
    {
        Dlg_Main& w = fixture->w();
        w.PP_ViewEdit()->SetValue(1);
        w.GSE_Edit()->SetText(u"<html>\n  <body>Inline text</body>\n</html>\n"_qs);
        QVERIFY(fixture->show());
        QVERIFY(fixture->savePicture(u"inline"_qs));
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainPictures)
#include "tst_dlg_main_pictures.moc"
