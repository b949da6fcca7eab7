// A picture of the preferences window filled, a remove button lit, saved
// under dialog-shots/ in the tests' build folder.

#include "preferences/prefs_fixture.h"

#include "startup/resources/resource_accessors.h"

#include <QMouseEvent>
#include <QtTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

class TestPrefsPictures : public QObject {
    Q_OBJECT

private slots:
    void filledWithARemoveButtonLit()
    {
        PrefsFixture fixture;
        fixture.makeFile(u"first/sounds/chimes.wav"_qs);
        fixture.makeFile(u"first/sounds/tada.wav"_qs);
        Main& app = fixture.app();
        app.Prefs_TextFile_Ext = u"txt,css,html,js,php,xml,md"_qs;
        app.Prefs_TextEditorTheme = u"VibrantInk"_qs;
        app.Prefs_TaskComplete_PlaySound = 1;
        app.Prefs_TaskComplete_Sound = u"tada.wav"_qs;
        app.Prefs_CheckForUpdatesAtLaunch = 1;
        Dlg_Prefs& d = fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        tw::ListBox& list = *d.LB_TextFiles();
        // The second row in view: loading leaves the last extension chosen and in view.
        const int lit = list.ScrollPosition() + 1;
        const QRect cell = list.visualRect(list.model()->index(lit, 0));
        const QPoint at(10 - list.viewport()->x(), cell.center().y());
        QMouseEvent move(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        tw::test::settle();
        QCOMPARE(list.RowPicture(lit), *Icon_Remove_Activated());
        QVERIFY(Dialog_SavePicture(d, u"preferences"_qs));
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }

    // On a fresh home, light and dark: the theme pop-up names the theme the
    // editors show.
    void freshHome_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void freshHome()
    {
        QFETCH(bool, dark);
        const twtest::ScopedAppPalette palette(dark);
        PrefsFixture fixture;
        QVERIFY(fixture.app().Prefs_TextEditorTheme.isEmpty());
        Dlg_Prefs& d = fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->Text(), u"XCode"_qs);
        QVERIFY(Dialog_SavePicture(d, dark ? u"preferences-fresh-home-dark"_qs : u"preferences-fresh-home"_qs));
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }
};

TW_TEST_MAIN(TestPrefsPictures)
#include "tst_prefs_pictures.moc"
