#include "editor/textfield/find_fixture.h"

#include <QtTest>

#include "support/test_main.h"

// Pictures of the find window as it opens, with its texts drawn and measured
// for real, saved under dialog-shots/ to be looked at beside its design.
class TstDlgFindReplacePictures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FindFixture> fixture;

    static bool shoot(Dlg_FindReplace& w, const QString& name)
    {
        w.Show();
        return QTest::qWaitForWindowExposed(&w) && Dialog_SavePicture(w, name);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<FindFixture>();
        fixture->measurer.widths.clear();
    }
    void cleanup() { fixture.reset(); }

    void theWindowWithTheLastTexts()
    {
        Main& app = fixture->app();
        app.SearchWindow_LastSearch_Text = u"colour"_qs;
        app.SearchWindow_LastSearch_ReplaceWith = u"color"_qs;
        QVERIFY(shoot(fixture->open(), u"find-replace"_qs));
    }

    void wrapAroundOnARowOfItsOwn()
    {
        fixture->measurer.widths.insert(u"Search in selected text only"_qs, 499);
        QVERIFY(shoot(fixture->open(), u"find-replace-third-row"_qs));
    }
};

TW_TEST_MAIN(TstDlgFindReplacePictures)

#include "tst_dlg_find_replace_pictures.moc"
