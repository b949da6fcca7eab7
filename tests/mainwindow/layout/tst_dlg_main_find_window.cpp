#include "mainwindow/layout/main_window_fixture.h"

#include "editor/textfield/dlg_find_replace.h"

#include <QtTest>

#include "support/test_main.h"

// The real main window as the owner of a find window: the window's opening
// and closing reach its Status_FindWindowVisible, and the window it keeps is
// its DlgFind.
class TstDlgMainFindWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void theFindWindowMarksItsMainWindow()
    {
        Dlg_Main& main = fixture->w();
        QVERIFY(!main.Status_FindWindowVisible);
        QVERIFY(!main.DlgFind);
        App().ParentWindow = &main;
        QPointer<Dlg_FindReplace> find = new Dlg_FindReplace(FindSettingsPtr());
        QCOMPARE(find->Owner(), static_cast<FindWindowOwner*>(&main));
        QVERIFY(main.Status_FindWindowVisible);
        QVERIFY(main.FindWindowVisible());
        main.SetFindWindow(find);
        QCOMPARE(main.DlgFind, find);
        QCOMPARE(main.FindWindow(), find.data());

        QVERIFY(find->Close());
        QVERIFY(!main.Status_FindWindowVisible);
        tw::test::settle();
        QVERIFY(!find);
        QVERIFY(!main.FindWindow());
    }
};

TW_TEST_MAIN(TstDlgMainFindWindow)

#include "tst_dlg_main_find_window.moc"
