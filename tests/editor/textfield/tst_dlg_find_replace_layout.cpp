/*
 * Checks where the find window puts its controls for given text widths. The fixture's measurer
 * answers from a table, so the expected rectangles do not depend on the fonts installed. A test
 * changes the table first and opens the window afterwards, since the layout is finished by the
 * time open() returns. The expected numbers follow from each text's width plus a fixed margin,
 * with the fields and buttons kept 20 px from the right edge of a window 680 px wide.
 */
#include "editor/textfield/find_fixture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The measured widths of a case: the example's, with some changed.
QHash<QString, double> findWidthsWith(const QHash<QString, double>& changed)
{
    // Works on a copy, so the other texts keep the example's widths. An insert with a known key
    // replaces that width.
    QHash<QString, double> widths = findExampleWidths();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        widths.insert(it.key(), it.value());
    return widths;
}

// These have to equal the window's texts to the letter, because widths are looked up by text; a
// misspelt one would change nothing. "Find:" is the label and "Find" the button, each with its own
// width.
const QString kFindLabelText = QStringLiteral("Find:");
const QString kReplaceLabelText = QStringLiteral("Replace with:");
const QString kWholeWordText = QStringLiteral("Whole Word");
const QString kSelectedOnlyText = QStringLiteral("Search in selected text only");
const QString kFindText = QStringLiteral("Find");
const QString kReplaceText = QStringLiteral("Replace");
const QString kReplaceAllText = QStringLiteral("Replace All");

} // namespace

class TstDlgFindReplaceLayout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FindFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FindFixture>(); }
    void cleanup() { fixture.reset(); }

    // Both labels are as wide as the wider text plus 5, and the fields start 5 px after them: 78 +
    // 5 = 83, and 19 + 83 + 5 = 107. A box is its text plus 25, and its neighbour follows 20 px
    // later: 70 + 25 = 95, and 20 + 95 + 20 = 135. A button is its caption plus 25 but at least
    // 92.
    void controlsFitTheirTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<int>("fieldLeft");
        QTest::addColumn<QRect>("wholeWord");
        QTest::addColumn<QRect>("matchCase");
        QTest::addColumn<QRect>("selectedOnly");
        QTest::addColumn<QRect>("wrapAround");
        QTest::addColumn<QList<int>>("buttonLefts");
        QTest::addColumn<QList<int>>("buttonWidths");

        const QRect ww(20, 105, 95, 20);
        const QRect mc(135, 105, 93, 20);
        const QRect so(20, 129, 185, 20);
        const QRect wa(225, 129, 97, 20);
        // Listed from right to left: Find ends at 660, so it starts at 660 - 92 = 568, and each
        // further button lies 12 px to the left of the last, 568 - 12 - 92 = 464 and then 360.
        const QList<int> lefts{568, 464, 360};
        const QList<int> narrow{92, 92, 92};
        QTest::newRow("the example") << QStringList() << QList<int>() << 83 << 107 << ww << mc << so << wa << lefts
                                     << narrow;
        QTest::newRow("equal labels") << QStringList{kFindLabelText, kReplaceLabelText} << QList<int>{60, 60} << 65
                                      << 89 << ww << mc << so << wa << lefts << narrow;
        QTest::newRow("wider replace label") << QStringList{kReplaceLabelText} << QList<int>{100} << 105 << 129
                                             << ww << mc << so << wa << lefts << narrow;
        // A single pixel more moves the label width and the field by exactly one, so nothing is
        // rounded to a coarser step.
        QTest::newRow("one pixel wider still") << QStringList{kReplaceLabelText} << QList<int>{101} << 106 << 130
                                               << ww << mc << so << wa << lefts << narrow;
        // Here the find label is the wider one, which shows that the larger width decides and not
        // that of a particular label.
        QTest::newRow("wider find label") << QStringList{kFindLabelText} << QList<int>{120} << 125 << 149 << ww << mc
                                          << so << wa << lefts << narrow;
        // Only the first row of boxes moves, 20 + 175 + 20 = 215; the second row is laid out on
        // its own.
        QTest::newRow("wider first boxes")
            << QStringList{kWholeWordText} << QList<int>{150} << 83 << 107 << QRect(20, 105, 175, 20)
            << QRect(215, 105, 93, 20) << so << wa << lefts << narrow;
        QTest::newRow("wider selected-only box")
            << QStringList{kSelectedOnlyText} << QList<int>{300} << 83 << 107 << ww << mc << QRect(20, 129, 325, 20)
            << QRect(365, 129, 97, 20) << lefts << narrow;
        QTest::newRow("captions of 67") << QStringList{kFindText, kReplaceText, kReplaceAllText}
                                        << QList<int>{67, 67, 67} << 83 << 107 << ww << mc << so << wa << lefts
                                        << narrow;
        // The first caption past the minimum: 67 + 25 is just 92, while 68 + 25 = 93. Find grows
        // to the left from its fixed right end and pushes the other two along by one pixel.
        QTest::newRow("Find caption of 68") << QStringList{kFindText} << QList<int>{68} << 83 << 107 << ww << mc << so
                                            << wa << QList<int>{567, 463, 359} << QList<int>{93, 92, 92};
        QTest::newRow("Find caption of 80") << QStringList{kFindText} << QList<int>{80} << 83 << 107 << ww << mc << so
                                            << wa << QList<int>{555, 451, 347} << QList<int>{105, 92, 92};
        // A wider middle button leaves Find where it is and moves only Replace All: 568 - 12 - 105
        // = 451, then 451 - 12 - 92 = 347.
        QTest::newRow("Replace caption of 80") << QStringList{kReplaceText} << QList<int>{80} << 83 << 107 << ww << mc
                                               << so << wa << QList<int>{568, 451, 347} << QList<int>{92, 105, 92};
        QTest::newRow("Replace All caption of 80")
            << QStringList{kReplaceAllText} << QList<int>{80} << 83 << 107 << ww << mc << so << wa
            << QList<int>{568, 464, 347} << QList<int>{92, 92, 105};
        // The last width at which both boxes share a row: 20 + 523 + 20 = 563, and 563 + 97 = 660,
        // exactly the right margin.
        QTest::newRow("Wrap around ending 20 px from the edge")
            << QStringList{kSelectedOnlyText} << QList<int>{498} << 83 << 107 << ww << mc << QRect(20, 129, 523, 20)
            << QRect(563, 129, 97, 20) << lefts << narrow;
    }
    void controlsFitTheirTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, widths);
        QFETCH(int, labelWidth);
        QFETCH(int, fieldLeft);
        QFETCH(QRect, wholeWord);
        QFETCH(QRect, matchCase);
        QFETCH(QRect, selectedOnly);
        QFETCH(QRect, wrapAround);
        QFETCH(QList<int>, buttonLefts);
        QFETCH(QList<int>, buttonWidths);
        QHash<QString, double> changed;
        // The two lists of a row are paired by position, so they must be equally long.
        for (qsizetype i = 0; i < texts.size(); ++i)
            changed.insert(texts[i], widths[i]);
        fixture->measurer.widths = findWidthsWith(changed);

        const Dlg_FindReplace& w = fixture->open();
        QCOMPARE(w.ST_Find()->geometry(), QRect(19, 17, labelWidth, 20));
        QCOMPARE(w.ST_ReplaceWith()->geometry(), QRect(19, 51, labelWidth, 20));
        // The fields always end 20 px from the right edge.
        QCOMPARE(w.ED_Find()->geometry(), QRect(fieldLeft, 16, 660 - fieldLeft, 22));
        QCOMPARE(w.ED_ReplaceWith()->geometry(), QRect(fieldLeft, 50, 660 - fieldLeft, 22));
        QCOMPARE(w.CK_WholeWord()->geometry(), wholeWord);
        QCOMPARE(w.CK_MatchCase()->geometry(), matchCase);
        QCOMPARE(w.CK_SelectedTextOnly()->geometry(), selectedOnly);
        QCOMPARE(w.CK_WrapAround()->geometry(), wrapAround);
        // The order has to match that of the expected lefts and widths, which begin with the
        // rightmost button.
        const tw::PushButton* buttons[] = {&*w.PB_Next(), &*w.PB_Replace(), &*w.PB_ReplaceAll()};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->geometry(), QRect(buttonLefts[i], 180, buttonWidths[i], 20));
        QCOMPARE(w.Separator1()->geometry(), QRect(20, 85, 640, 15));
        QCOMPARE(w.Separator2()->geometry(), QRect(20, 154, 640, 15));
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 220));
    }

    void wrapAroundTooNearTheEdgeTakesARowOfItsOwn()
    {
        Main& app = fixture->app();
        // Set before the window opens, which takes its corner from them; the checks below can then
        // tell whether the extra height moved it.
        app.Prefs_FindWindow_Left = 300;
        app.Prefs_FindWindow_Top = 200;
        // One pixel more than the last width that fits: the box becomes 524 wide, Wrap around
        // would start at 564 and end at 661, past the margin at 660.
        fixture->measurer.widths = findWidthsWith({{kSelectedOnlyText, 499}});
        Dlg_FindReplace& w = fixture->open();
        QCOMPARE(w.CK_SelectedTextOnly()->geometry(), QRect(20, 129, 524, 20));
        // Under Search in selected text only, from the fields' left edge.
        QCOMPARE(w.CK_WrapAround()->geometry(), QRect(107, 154, 97, 20));
        // The new row adds 25 px, from 129 to 154, and the window grows by the same amount, 220 +
        // 25 = 245. The buttons move from 180 to 205.
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 245));
        QCOMPARE(w.Bounds().topLeft(), QPoint(300, 200));
        QCOMPARE(w.PB_Next()->geometry(), QRect(568, 205, 92, 20));
        QCOMPARE(w.PB_Replace()->geometry(), QRect(464, 205, 92, 20));
        QCOMPARE(w.PB_ReplaceAll()->geometry(), QRect(360, 205, 92, 20));
        // The lower separator moves down with the buttons: it would cross the new row.
        QCOMPARE(w.Separator2()->geometry(), QRect(20, 179, 640, 15));
        QVERIFY(!w.Separator2()->geometry().intersects(w.CK_WrapAround()->geometry()));
        QCOMPARE(w.CK_WholeWord()->geometry(), QRect(20, 105, 95, 20));
        // The corner stays where it is once shown, too.
        w.Show();
        // Showing can still move or resize a window, so the corner and height are read again only
        // once it is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Bounds().topLeft(), QPoint(300, 200));
        QCOMPARE(w.Height(), 245);
    }

    void theSizeIsTheDesignsWhateverTheTexts()
    {
        // The label alone takes 300 + 5 = 305, so the fields start at 19 + 305 + 5 = 329 and keep
        // 660 - 329 = 331 px. Wide texts shrink the fields and leave the window's width as it is.
        fixture->measurer.widths = findWidthsWith({{kFindLabelText, 300}, {kReplaceAllText, 200}});
        Dlg_FindReplace& w = fixture->open();
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 220));
        QCOMPARE(w.ED_Find()->geometry(), QRect(329, 16, 331, 22));
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Asks for a larger size directly, without a user's drag. After the pending events have
        // run, the window has to be back at its design size.
        w.resize(900, 400);
        tw::test::settle();
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 220));
    }
};

TW_TEST_MAIN(TstDlgFindReplaceLayout)

#include "tst_dlg_find_replace_layout.moc"
