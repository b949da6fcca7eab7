/*
 * Checks the colours of the main window's status line and file lists by running the same cases
 * under a light and a dark application palette. Light cases compare with the exact designed
 * colours; dark ones ask for enough contrast between text and background, and for a hue close to
 * the design where it carries meaning. List rows are measured from the pixels painted, while the
 * status line's text colour is read from the label. The palette has to be set before the window is
 * created in each slot. A last slot saves pictures of both looks.
 */
#include "mainwindow/layout/main_window_fixture.h"

#include "common/texts/localized_texts.h"

#include <QtTest>

#include <memory>
#include <optional>

#include "support/painted_colors.h"
#include "support/test_main.h"

namespace {

// Three rows, the last one selected.
void colorsFillList(tw::ListBox& list)
{
    // The remote list is disabled in a new window, so it is enabled before its rows are measured.
    list.setEnabled(true);
    list.DeleteAllRows();
    for (const QString& name : {u"index.html"_qs, u"images"_qs, u"style.css"_qs})
        list.AddRow({name, u"12 KB"_qs, u"Document"_qs});
    // Selecting the last row leaves rows 0 and 1 as plain samples of an even and an odd row.
    list.SetListIndex(2);
}

twtest::PaintedText colorsOfCell(tw::ListBox& list, int row)
{
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    // RGB32 has no alpha channel, so the colours are compared as opaque ones.
    return twtest::PaintedTextOf(list.viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace

// The status line and the file lists: the designed colours in a light
// palette; in a dark desktop's, colours of their role, each text readable on
// what is painted under it. Pictures of both under mainwindow-shots/.
class TestDlgMainColors : public QObject {
    Q_OBJECT

private slots:
    // Runs after a failed or early returning slot too, so a window does not live on into the next
    // data row.
    void cleanup() { fixture.reset(); }

    void statusLine_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("designed");
        // A status of -1 leaves the label as the window opened it, 0 writes an ordinary message
        // and 1 writes an error. The row "error, dark", for example, passes true as the error flag
        // under the dark palette.
        for (const bool dark : {false, true}) {
            const char* look = dark ? "dark" : "light";
            QTest::addRow("idle, %s", look) << dark << u"ST_Status"_qs << -1 << QColor(0x4C, 0x4C, 0x4C);
            QTest::addRow("status, %s", look) << dark << u"ST_Status"_qs << 0 << QColor(0x3E, 0x3E, 0x3E);
            QTest::addRow("error, %s", look) << dark << u"ST_Status"_qs << 1 << QColor(0xC8, 0x34, 0x00);
            QTest::addRow("local files, %s", look) << dark << u"ST_LocalFiles"_qs << -1 << QColor(0x4C, 0x4C, 0x4C);
        }
    }
    void statusLine()
    {
        QFETCH(bool, dark);
        QFETCH(QString, label);
        QFETCH(int, status);
        QFETCH(QColor, designed);
        const twtest::ScopedAppPalette palette(dark);
        fixture = std::make_unique<MainWindowFixture>();
        Dlg_Main& w = fixture->w();
        if (status >= 0)
            w.Interface_UpdateStatus(u"Connecting to 'Example'..."_qs, status == 1);
        QVERIFY(fixture->show());
        const tw::Label& shown = *w.Control<tw::Label>(label);
        if (!dark) {
            QCOMPARE(shown.TextColor(), designed);
            return;
        }
        // The commonest pixel stands for the background, since the letters cover less of the label
        // than the ground around them.
        const QColor painted = twtest::CommonestPixel(twtest::PictureOfArea(w, shown));
        QVERIFY2(tw::ContrastRatio(shown.TextColor(), painted) >= tw::kReadableContrast,
                 qPrintable(shown.TextColor().name() + u" on "_qs + painted.name()));
        // The hue may move by 3 degrees while the lightness is free. The error colour 200, 52, 0
        // has a hue of about 15 (60 * 52 / 200), so its dark variant stays an orange red. Qt gives
        // greys a hue of -1, which a grey in the dark look matches exactly.
        QVERIFY(std::abs(shown.TextColor().hslHue() - designed.hslHue()) <= 3);
    }

    void listRows_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        for (const bool dark : {false, true}) {
            const char* look = dark ? "dark" : "light";
            QTest::addRow("remote even, %s", look) << dark << u"LB_Files"_qs << 0 << QColor(0xFF, 0xFB, 0xE9) << QColor(Qt::black);
            QTest::addRow("remote odd, %s", look) << dark << u"LB_Files"_qs << 1 << QColor(Qt::white) << QColor(Qt::black);
            QTest::addRow("remote selected, %s", look) << dark << u"LB_Files"_qs << 2 << QColor(0x2E, 0x8A, 0xF7) << QColor(Qt::white);
            QTest::addRow("local even, %s", look) << dark << u"LB_Files_Local"_qs << 0 << QColor(0xF5, 0xF5, 0xF5) << QColor(Qt::black);
            QTest::addRow("local odd, %s", look) << dark << u"LB_Files_Local"_qs << 1 << QColor(Qt::white) << QColor(Qt::black);
            QTest::addRow("local selected, %s", look) << dark << u"LB_Files_Local"_qs << 2 << QColor(0x2E, 0x8A, 0xF7) << QColor(Qt::white);
        }
    }
    void listRows()
    {
        QFETCH(bool, dark);
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        const twtest::ScopedAppPalette palette(dark);
        fixture = std::make_unique<MainWindowFixture>();
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        QVERIFY(fixture->show());
        tw::ListBox& shown = *w.Control<cListBox>(list);
        colorsFillList(shown);
        // The focus is moved off the list, so the selected row is measured as it looks while
        // another control has the focus.
        w.ST_Status()->setFocus();
        tw::test::settle();
        const twtest::PaintedText painted = colorsOfCell(shown, row);
        if (!dark) {
            QCOMPARE(painted.background, background);
            QCOMPARE(painted.text, text);
            return;
        }
        QVERIFY2(painted.contrast() >= tw::kReadableContrast,
                 qPrintable(painted.text.name() + u" on "_qs + painted.background.name()));
        // A dark row in a dark list; a selection still blue.
        QVERIFY(painted.background.lightness() < 128);
        // The designed selection blue 46, 138, 247 has a lightness of about 146, so the limit of
        // 128 above forces a darker blue in the dark look. Its hue of about 212 must be kept
        // within 3 degrees.
        if (row == 2)
            QVERIFY(std::abs(painted.background.hslHue() - background.hslHue()) <= 3);
    }

    void pictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void pictures()
    {
        QFETCH(bool, dark);
        const twtest::ScopedAppPalette palette(dark);
        fixture = std::make_unique<MainWindowFixture>();
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        w.Interface_UpdateStatus(GenericStatus::kStatus_Idle(), false);
        QVERIFY(fixture->show());
        colorsFillList(*w.LB_Files());
        colorsFillList(*w.LB_Files_Local());
        tw::test::settle();
        // Fails only when the picture cannot be written; what it shows is not compared with
        // anything.
        QVERIFY(fixture->savePicture(dark ? u"lists-and-status-dark"_qs : u"lists-and-status-light"_qs));
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainColors)
#include "tst_dlg_main_colors.moc"
