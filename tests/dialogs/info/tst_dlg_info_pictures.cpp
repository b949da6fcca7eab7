/*
 * Saves pictures of information windows in four states: one file, one folder, several items and
 * folded panels. The tests list entries, open a window and pass it to a helper that shows and
 * saves it; they fail only if the window is not exposed or the picture cannot be saved, and the
 * look itself is left to the viewer.
 */
#include "dialogs/info/info_fixture.h"

#include <QtTest>

#include "support/test_main.h"

// Pictures of opened information windows, saved under dialog-shots/ to be
// looked at beside the window's design.
class TstDlgInfoPictures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    TstInfoEntry entry(const QString& name, quint64 size, bool folder) const
    {
        TstInfoEntry made;
        made.name = name;
        made.size = size;
        made.folder = folder;
        // Folders and files get different permissions, so the pictures show different boxes
        // ticked.
        made.permissions = folder ? u"rwxr-xr-x"_qs : u"rw-r--r--"_qs;
        made.location = u"/home/alice/public_html/downloads"_qs;
        return made;
    }
    bool shoot(Dlg_Info& w, const QString& name) const
    {
        w.Show();
        // The picture is taken only after the window is exposed; if that times out, && skips the
        // saving and the test fails.
        return QTest::qWaitForWindowExposed(&w) && Dialog_SavePicture(w, name);
    }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void oneFile()
    {
        // 1536 bytes is one and a half kilobytes, a size shown with a fraction.
        fixture->list({entry(u"annual-report-2026-final.pdf"_qs, 1536, false)}, {0});
        QVERIFY(shoot(fixture->open(), u"info-one-file"_qs));
    }
    void oneFolderToCalculate()
    {
        fixture->list({entry(u"downloads"_qs, 0, true)}, {0});
        QVERIFY(shoot(fixture->open(), u"info-one-folder"_qs));
    }
    void threeItems()
    {
        fixture->list({entry(u"a.txt"_qs, 100, false), entry(u"b.txt"_qs, 2000, false), entry(u"pics"_qs, 0, true)},
                      {0, 1, 2});
        QVERIFY(shoot(fixture->open(), u"info-three-items"_qs));
    }
    void twoPanelsFolded()
    {
        fixture->list({entry(u"index.html"_qs, 48213, false)}, {0});
        Dlg_Info& w = fixture->open();
        // A click without a position goes to the widget's centre. General and Ownership are folded
        // before the window is first shown.
        QTest::mouseClick(&*w.DisclosureTriangle1(), Qt::LeftButton);
        QTest::mouseClick(&*w.DisclosureTriangle3(), Qt::LeftButton);
        QVERIFY(shoot(w, u"info-two-panels-folded"_qs));
    }
};

TW_TEST_MAIN(TstDlgInfoPictures)

#include "tst_dlg_info_pictures.moc"
