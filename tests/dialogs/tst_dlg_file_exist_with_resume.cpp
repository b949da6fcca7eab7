/*
 * Tests the question asked when a transferred file already exists: its layout, its wording and the
 * answer it leaves behind. Each case goes through askAbout, which hands the file to the dialog
 * through the application object, runs a script on the open window and returns when it has ended.
 * The answer comes back the same way, in ActionResult (1 replace, 2 resume, 0 skip, -1 stop) and
 * ActionApplyToAll. Since these are shared by all such dialogs, a caller must read them before
 * another question opens.
 */
#include "dialogs/dialog_fixture.h"

#include "dialogs/dlg_file_exist_with_resume.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The question's file, as the overwrite handlers set it before asking.
tw::FolderItem conflictFile(const QString& name)
{
    return tw::FolderItem(QDir::homePath() + u'/' + name);
}

// Opens the choice as the main window's overwrite handlers do and runs the
// script on it; the answer is then in ActionResult and ActionApplyToAll.
void askAbout(const tw::FolderItem& file, MainWindowApi* parent,
              std::function<void(Dlg_FileExistWithResume&)> script)
{
    // Set before the instance is fetched, so the dialog finds its file however early it reads it.
    App().Transfer_FolderItem = file;
    tw::test::ScriptedModal modal;
    // The script must be in place before ShowModal, as it is what presses a button and lets the
    // call return.
    modal.OnDialog<Dlg_FileExistWithResume>(std::move(script));
    Dlg_FileExistWithResume_Instance().ShowModal(parent);
}

// Left to right as on screen; buttonWidths and the lists in layout_data keep the same order, so
// entries can be compared by position.
QList<int> buttonLefts(const Dlg_FileExistWithResume& d)
{
    return {d.PB_Stop()->x(), d.PB_Skip()->x(), d.PB_Resume()->x(), d.PB_Replace()->x()};
}

QList<int> buttonWidths(const Dlg_FileExistWithResume& d)
{
    return {d.PB_Stop()->width(), d.PB_Skip()->width(), d.PB_Resume()->width(), d.PB_Replace()->width()};
}

} // namespace

// Lets a folder item be a test data column. It has to stand outside the unnamed namespace, as the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(tw::FolderItem)

class TestDlgFileExistWithResume : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { fixture.reset(); }

    // A button is its caption's measured width plus 40, cut to a whole number and at least 92:
    // 52.9 gives 92, 61 gives 101. Buttons stand 12 apart and the row is centred. With four of 92
    // the row takes 368 + 36 = 404, so in a window of 500 it starts at (500 - 404) / 2 = 48.
    void layout_data()
    {
        QTest::addColumn<QList<double>>("measured"); // Stop, Skip, Resume, Replace
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("labelWidth");
        QTest::newRow("every caption 52 or less")
            << QList<double>{30, 25.5, 52, 52.9} << 500 << QList<int>{92, 92, 92, 92} << QList<int>{48, 152, 256, 360}
            << 402;
        QTest::newRow("Replace measures 60") << QList<double>{40, 40, 40, 60} << 500 << QList<int>{92, 92, 92, 100}
                                             << QList<int>{44, 148, 252, 356} << 402;
        // The row takes 3 * 92 + 101 + 36 = 413, which leaves 87 to share between both sides.
        QTest::newRow("Replace measures 61: 43.5 cut to 43")
            << QList<double>{40, 40, 40, 61} << 500 << QList<int>{92, 92, 92, 101} << QList<int>{43, 147, 251, 355}
            << 402;
        // The window keeps at least 20 free on each side, so 500 has room for 500 - 40 - 36 = 424
        // of button widths. These add up to 540, and the window grows to 616. The label grows with
        // it: 98 is its left edge of 78 plus the right margin of 20.
        QTest::newRow("widths over 424 widen the window")
            << QList<double>{80, 90, 100, 110} << 20 + 120 + 12 + 130 + 12 + 140 + 12 + 150 + 20
            << QList<int>{120, 130, 140, 150} << QList<int>{20, 152, 294, 446} << 20 + 120 + 12 + 130 + 12 + 140 + 12 + 150 + 20 - 98;
    }
    void layout()
    {
        QFETCH(QList<double>, measured);
        QFETCH(int, windowWidth);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, lefts);
        QFETCH(int, labelWidth);
        TableMeasurer measurer;
        const QStringList captions{u"Stop"_qs, u"Skip"_qs, u"Resume"_qs, u"Replace"_qs};
        for (int i = 0; i < 4; ++i)
            measurer.widths.insert(captions[i], measured[i]);
        // Replaces the real text measurer before the dialog is built, so the expected numbers do
        // not depend on installed fonts. Declared after measurer, it is destroyed first and never
        // refers to a dead table.
        tw::ScopedService<tw::TextMeasurer> use(measurer);
        askAbout(conflictFile(u"report.pdf"_qs), fixture->main, [&](Dlg_FileExistWithResume& d) {
            QCOMPARE(d.Width(), windowWidth);
            QCOMPARE(d.Height(), 150);
            QCOMPARE(buttonWidths(d), widths);
            QCOMPARE(buttonLefts(d), lefts);
            for (const tw::PushButton* b : {d.PB_Stop().get(), d.PB_Skip().get(), d.PB_Resume().get(), d.PB_Replace().get()})
                QCOMPARE(QPoint(b->y(), b->height()), QPoint(110, 20));
            QCOMPARE(d.StaticText1()->geometry(), QRect(78, 14, labelWidth, 48));
            // Unlike the label above it, the check box keeps its 402 when the window widens.
            QCOMPARE(d.CK_ApplyToAll()->geometry(), QRect(78, 66, 402, 20));
            QCOMPARE(d.Canvas1()->geometry(), QRect(20, 14, 39, 37));
            d.PB_Stop()->Push();
        });
    }

    void design()
    {
        askAbout(conflictFile(u"report.pdf"_qs), fixture->main, [&](Dlg_FileExistWithResume& d) {
            QCOMPARE(d.Title(), u"Caution"_qs);
            QVERIFY(!d.Resizable() && d.HasCloseBox() && d.HasMinimizeBox() && d.HasMaximizeBox());
            QCOMPARE(d.StaticText1()->Text(),
                     u"A file named \"report.pdf\" already exists in the destination. Do you want to replace it?"_qs);
            QVERIFY(d.StaticText1()->Multiline());
            QCOMPARE(d.StaticText1()->font().pixelSize(), 12);
            QCOMPARE(d.PB_Replace()->font().pixelSize(), 12);
            QCOMPARE(d.PB_Stop()->font().pixelSize(), 12);
            // Skip is the odd one out: it keeps the application's font, while its neighbours above
            // are set to 12 pixels.
            QCOMPARE(d.PB_Skip()->font(), QApplication::font());
            QCOMPARE(d.CK_ApplyToAll()->Caption(), u"Apply to all"_qs);
            QVERIFY(!d.CK_ApplyToAll()->Value());
            QVERIFY(d.PB_Replace()->Default && d.PB_Stop()->Cancel);
            QVERIFY(!d.Canvas1()->AcceptFocus());
            // The dialog is tied to the main window on screen only. Without a QObject parent it is
            // not deleted along with that window.
            QCOMPARE(d.windowHandle()->transientParent(), fixture->main->windowHandle());
            QVERIFY(d.parent() == nullptr);
            // The caution icon is drawn at the canvas's top-left corner.
            const QImage icon = d.Canvas1()->grab().toImage();
            const QColor background = d.palette().color(QPalette::Window);
            // Counts pixels that differ from the window colour in the 32 by 32 corner, 1024 in
            // all. A bound of 100 proves that something is drawn there without fixing the icon's
            // exact look.
            int inked = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x)
                    inked += icon.pixelColor(x, y) != background ? 1 : 0;
            }
            QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
            // While the question is still open the answer already reads as stop, so a window that
            // goes away without a button leaves a valid result.
            QCOMPARE(App().ActionResult, -1);
            QVERIFY(!App().ActionApplyToAll);
            d.PB_Stop()->Push();
        });
    }

    // Every way of ending the window is tried with the box ticked and clear. The tick counts only
    // with Replace, Resume and Skip; whatever amounts to Stop reports false even when ticked.
    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("applyToAll");
        for (const bool ticked : {true, false}) {
            const char* box = ticked ? "ticked" : "clear";
            QTest::addRow("Replace, %s", box) << u"Replace"_qs << ticked << 1 << ticked;
            QTest::addRow("Resume, %s", box) << u"Resume"_qs << ticked << 2 << ticked;
            QTest::addRow("Skip, %s", box) << u"Skip"_qs << ticked << 0 << ticked;
            QTest::addRow("Stop, %s", box) << u"Stop"_qs << ticked << -1 << false;
            QTest::addRow("close box, %s", box) << u"close box"_qs << ticked << -1 << false;
            QTest::addRow("Return, %s", box) << u"Return"_qs << ticked << 1 << ticked;
            QTest::addRow("Escape, %s", box) << u"Escape"_qs << ticked << -1 << false;
            QTest::addRow("hidden by the program, %s", box) << u"hidden"_qs << ticked << -1 << false;
        }
    }
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(bool, ticked);
        QFETCH(int, result);
        QFETCH(bool, applyToAll);
        // An earlier answer that applied to all, perhaps another connection's.
        App().ActionResult = 2;
        // These leftovers differ from what opening should set, so a dialog that failed to reset
        // them would be caught by the rows expecting -1 and false.
        App().ActionApplyToAll = true;
        askAbout(conflictFile(u"a.txt"_qs), fixture->main, [&](Dlg_FileExistWithResume& d) {
            // Aims at the box at the left end. A click without a position goes to the centre, x
            // 201 of 402, far to the right of the box.
            if (ticked)
                QTest::mouseClick(d.CK_ApplyToAll().get(), Qt::LeftButton, {}, QPoint(8, 10));
            // In the clear rows this also shows that the leftover true above did not tick the new
            // window's box.
            QCOMPARE(d.CK_ApplyToAll()->Value(), ticked);
            if (button == u"Replace")
                QTest::mouseClick(d.PB_Replace().get(), Qt::LeftButton);
            else if (button == u"Resume")
                QTest::mouseClick(d.PB_Resume().get(), Qt::LeftButton);
            else if (button == u"Skip")
                QTest::mouseClick(d.PB_Skip().get(), Qt::LeftButton);
            else if (button == u"Stop")
                QTest::mouseClick(d.PB_Stop().get(), Qt::LeftButton);
            else if (button == u"close box")
                d.close();
            else if (button == u"Return")
                QTest::keyClick(d.CK_ApplyToAll().get(), Qt::Key_Return);
            else if (button == u"Escape")
                QTest::keyClick(d.CK_ApplyToAll().get(), Qt::Key_Escape);
            else
                d.Hide();
        });
        QCOMPARE(App().ActionResult, qint64(result));
        QCOMPARE(App().ActionApplyToAll, applyToAll);
    }

    // The file name is inserted into a sentence and shown by a label, and either step could alter
    // it: filling placeholders might expand the %1, and a label that detects rich text might
    // swallow the tags.
    void namesShownAsTheyAre_data()
    {
        QTest::addColumn<tw::FolderItem>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("a placeholder in the name is not filled again") << conflictFile(u"100%1.txt"_qs) << u"100%1.txt"_qs;
        QTest::newRow("markup") << conflictFile(u"<b>x<b>"_qs) << u"<b>x<b>"_qs;
        QTest::newRow("ampersand") << conflictFile(u"a&b"_qs) << u"a&b"_qs;
        // Without a file the question is still asked, with nothing between the quotes.
        QTest::newRow("no file item") << tw::FolderItem() << QString();
    }
    void namesShownAsTheyAre()
    {
        QFETCH(tw::FolderItem, file);
        QFETCH(QString, name);
        askAbout(file, fixture->main, [&](Dlg_FileExistWithResume& d) {
            QCOMPARE(d.StaticText1()->Text(), u"A file named \""_qs + name
                                                  + u"\" already exists in the destination. Do you want to replace it?"_qs);
            // The text alone would compare equal even if it were drawn as markup, so the format is
            // checked too.
            QCOMPARE(d.StaticText1()->textFormat(), Qt::PlainText);
            d.PB_Skip()->Push();
        });
        QCOMPARE(App().ActionResult, 0);
    }

    // A long name without blanks wraps inside the label's 48 points.
    void longNameWrapsInsideTheLabel()
    {
        askAbout(conflictFile(QString(120, u'w') + u".bin"_qs), fixture->main, [&](Dlg_FileExistWithResume& d) {
            QCOMPARE(d.StaticText1()->height(), 48);
            const QImage shot = d.StaticText1()->grab().toImage();
            // Counts rows holding at least one dark pixel; the inner loop stops at the first, so a
            // row counts once however much ink it has.
            int inkedRows = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (qGray(shot.pixel(x, y)) < 128) {
                        ++inkedRows;
                        break;
                    }
                }
            }
            // Three lines of 12-pixel text leave ink on far more rows than one.
            QVERIFY2(inkedRows > 20, qPrintable(QString::number(inkedRows)));
            QVERIFY(Dialog_SavePicture(d, u"file-exists-long-name"_qs));
            d.PB_Stop()->Push();
        });
    }

    // A second conflict, raised while the first waits, is a window of its own;
    // each caller reads its own answer.
    void secondConflictInsideTheFirst()
    {
        // 99 is none of the four answers, so it would survive to the checks below if the inner
        // script never ran.
        qint64 innerResult = 99;
        bool innerAll = false;
        askAbout(conflictFile(u"first.txt"_qs), fixture->main, [&](Dlg_FileExistWithResume& outer) {
            QTest::mouseClick(outer.CK_ApplyToAll().get(), Qt::LeftButton, {}, QPoint(8, 10));
            askAbout(conflictFile(u"second.txt"_qs), fixture->main, [&](Dlg_FileExistWithResume& inner) {
                // Asking again while a question is open must give a new window; reusing the first
                // would overwrite its text and tick.
                QVERIFY(&inner != &outer);
                QVERIFY(inner.StaticText1()->Text().contains(u"second.txt"));
                QVERIFY(!inner.CK_ApplyToAll()->Value());
                QTest::mouseClick(inner.PB_Skip().get(), Qt::LeftButton);
            });
            // Copied at once, because the outer dialog writes its own answer to the same two
            // fields when it ends.
            innerResult = App().ActionResult;
            innerAll = App().ActionApplyToAll;
            QVERIFY(outer.isVisible());
            // The inner question has replaced Transfer_FolderItem by now, so the outer window must
            // go on showing the name it opened with.
            QVERIFY(outer.StaticText1()->Text().contains(u"first.txt"));
            QTest::mouseClick(outer.PB_Resume().get(), Qt::LeftButton);
        });
        QCOMPARE(innerResult, 0);
        QVERIFY(!innerAll);
        // The inner answer was 0 and false; the outer one replaces it with its own button and its
        // own tick.
        QCOMPARE(App().ActionResult, 2);
        QVERIFY(App().ActionApplyToAll);
    }

private:
    std::unique_ptr<DialogFixture> fixture;
};

TW_TEST_MAIN(TestDlgFileExistWithResume)
#include "tst_dlg_file_exist_with_resume.moc"
