/*
 * Checks the list box's rows, sorting, selection, tags and column widths, together with the free
 * functions that work out widths and translate keys. The sorting tests share one set of five rows
 * from fill, which stores each row's original position as its row tag; order reads the tags back,
 * so an expected order is a list of original positions. numericHook is bound to the RowComparison
 * event where a column must sort by number. Results are read both through the list's own calls and
 * through its Qt model and header, because the two are not always brought up to date at the same
 * moment.
 */
#include "framework/gui/framework_key.h"
#include "framework/gui/list_box.h"
#include "framework/gui/list_box_column_widths.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

#include "support/test_main.h"

using tw::ListBox;

namespace {

using Ids = QList<int>;

// Five rows: column 0 a name, column 1 a number shown as text (its value in the
// cell tag), column 2 empty; the row tag is the row's original position.
void fill(ListBox& list)
{
    // Three columns are set although AddRow below gives two texts, so column 2 exists with empty
    // cells and serves as a column of equal keys.
    list.SetColumnCount(3);
    // The names hold pairs that differ in case alone, and the numbers hold a pair of nines, so
    // every sort meets ties. As text the numbers also sort differently than by value.
    const QStringList names{u"b"_qs, u"A"_qs, u"c"_qs, u"a"_qs, u"B"_qs};
    const QList<int> numbers{10, 9, 100, 9, 1};
    for (int i = 0; i < names.size(); ++i) {
        list.AddRow({names[i], QString::number(numbers[i])});
        // LastIndex is the row added just before, so the tags land on it.
        list.SetCellTag(list.LastIndex(), 1, numbers[i]);
        list.SetRowTag(list.LastIndex(), i);
    }
}

// Reads the row tags from top to bottom. A row without a tag would count as 0, since toInt gives 0
// for an invalid variant.
Ids order(const ListBox& list)
{
    Ids ids;
    for (int r = 0; r < list.RowCount(); ++r)
        ids.append(list.RowTag(r).toInt());
    return ids;
}

// The numeric hook of column 1; every other column is left to the list.
bool numericHook(ListBox* list, int row1, int row2, int column, int& result)
{
    // Returning false leaves result untouched and hands the comparison back to the list, which
    // then compares the texts.
    if (column != 1)
        return false;
    // The tag must be there and hold an int, or CellTagAs throws and the exception leaves through
    // Sort.
    const int a = list->CellTagAs<int>(row1, 1);
    const int b = list->CellTagAs<int>(row2, 1);
    // Answers in the ascending sense whatever the sort direction; the list applies the direction
    // itself. Comparing instead of subtracting can't overflow.
    result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
}

} // namespace

class TestListBoxModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<Ids>("expected");
        // Equal keys ("A"/"a", "b"/"B", 9/9) keep their original order both ways.
        QTest::newRow("text, case ignored") << 0 << 1 << Ids{1, 3, 0, 4, 2};
        // Descending is not the ascending result read backwards, which would be 2, 4, 0, 3, 1. "b"
        // (0) stays before "B" (4) and "A" (1) before "a" (3).
        QTest::newRow("text descending") << 0 << -1 << Ids{2, 0, 4, 1, 3};
        QTest::newRow("direction 0 sorts ascending") << 0 << 0 << Ids{1, 3, 0, 4, 2};
        // By position the values are 10, 9, 100, 9, 1, so 1 (4) comes first, then the nines (1,
        // 3), 10 (0) and 100 (2).
        QTest::newRow("hooked column") << 1 << 1 << Ids{4, 1, 3, 0, 2};
        QTest::newRow("hooked column descending") << 1 << -1 << Ids{2, 0, 1, 3, 4};
        // The hook declines column 2 and the texts there are all empty, so every pair is a tie.
        QTest::newRow("column of equal texts keeps order") << 2 << 1 << Ids{0, 1, 2, 3, 4};
        QTest::newRow("no sorting column") << -1 << 1 << Ids{0, 1, 2, 3, 4};
    }
    void sort()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(Ids, expected);
        ListBox list;
        fill(list);
        list.Events.RowComparison.Bind(&numericHook);
        // Column -1 means that no column sorts, and it has no direction that could be set.
        if (column >= 0)
            list.SetColumnSortDirectionAt(column, direction);
        list.SetSortingColumn(column);
        list.Sort();
        QCOMPARE(order(list), expected);
    }

    void sortWithoutHookUsesText()
    {
        ListBox list;
        fill(list);
        // No hook is bound and no direction set, so the numeric cell tags play no part and the
        // order is ascending.
        list.SetSortingColumn(1);
        list.Sort();
        // "1" < "10" < "100" < "9" = "9" as texts.
        QCOMPARE(order(list), (Ids{4, 0, 2, 1, 3}));
    }

    void sortMovesEverythingOfARow()
    {
        ListBox list;
        fill(list);
        const tw::Picture picture(QPixmap(16, 16));
        list.SetRowPicture(2, picture);
        // Has to come before the SetSelected calls: in single selection the second one would
        // replace the first.
        list.SetRowSelectionType(ListBox::RowSelection::Multiple);
        list.SetSelected(2, true);
        list.SetSelected(4, true);
        list.SetSortingColumn(0);
        list.Sort();
        // Row "c" (tag 2) is last, "B" (tag 4) fourth.
        QCOMPARE(list.RowTag(4).toInt(), 2);
        QCOMPARE(list.Cell(4, 0), u"c"_qs);
        QCOMPARE(list.CellTagAs<int>(4, 1), 100);
        QVERIFY(list.RowPicture(4) == picture);
        QVERIFY(list.RowPicture(0).IsNull());
        QVERIFY(list.Selected(4));
        QVERIFY(list.Selected(3));
        // A count of 2 shows that no selection stayed behind at the old row 2, which now holds
        // "b".
        QCOMPARE(list.SelCount(), 2);
        // With several rows selected ListIndex is the topmost of them, here 3 out of 3 and 4.
        QCOMPARE(list.ListIndex(), 3);
    }

    void sortSplitsASelectedRange()
    {
        ListBox list;
        fill(list);
        list.SetRowSelectionType(ListBox::RowSelection::Multiple);
        // The two selected rows are neighbours before the sort. Afterwards "A" is row 0 and "b" is
        // row 2 with the unselected "a" between them, so a selection kept as one range has to be
        // split.
        list.SetSelected(0, true);   // "b"
        list.SetSelected(1, true);   // "A"
        list.SetSortingColumn(0);
        list.Sort();
        QCOMPARE(order(list), (Ids{1, 3, 0, 4, 2}));
        QVERIFY(list.Selected(0));
        QVERIFY(!list.Selected(1));
        QVERIFY(list.Selected(2));
        QCOMPARE(list.SelCount(), 2);
    }

    void failingHookLeavesRowsAndReachesCaller()
    {
        ListBox list;
        fill(list);
        list.Events.RowComparison.Bind([](ListBox*, int, int, int, int&) -> bool {
            throw tw::NilObjectException();
        });
        list.SetSortingColumn(0);
        // The exception has to come through Sort unchanged, and the rows must still stand in their
        // first order, so a failing comparison can't leave them half moved.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.Sort());
        QCOMPARE(order(list), (Ids{0, 1, 2, 3, 4}));
    }

    void headingClicks()
    {
        ListBox list;
        fill(list);
        // Set before column 1 is ever sorted, to see later that its first click uses this
        // direction and does not reverse it.
        list.SetColumnSortDirectionAt(1, -1);
        list.Events.RowComparison.Bind(&numericHook);
        // Emitting the header's signal stands in for a mouse click, so the list need not be shown.
        // The checks follow without an event loop, so the sort has to happen within the emit.
        emit list.header()->sectionClicked(0);
        QCOMPARE(list.SortingColumn(), 0);
        QCOMPARE(list.ColumnSortDirectionAt(0), 1);
        QCOMPARE(order(list), (Ids{1, 3, 0, 4, 2}));
        emit list.header()->sectionClicked(0);   // the sorted column reverses
        QCOMPARE(list.ColumnSortDirectionAt(0), -1);
        QCOMPARE(order(list), (Ids{2, 0, 4, 1, 3}));
        emit list.header()->sectionClicked(1);   // another column keeps its own direction
        QCOMPARE(list.SortingColumn(), 1);
        QCOMPARE(list.ColumnSortDirectionAt(1), -1);
        QCOMPARE(order(list), (Ids{2, 0, 1, 3, 4}));
        // A click on a column that is not sortable changes nothing, so column 1 remains the
        // sorting column.
        list.SetColumnSortable(2, false);
        emit list.header()->sectionClicked(2);
        QCOMPARE(list.SortingColumn(), 1);
    }

    // The window restores a saved sort by setting the negated direction and then
    // pressing the heading, which reverses it back.
    void restoreSavedSort_data()
    {
        // The column that sorts before the restoring starts, or -1 for none.
        QTest::addColumn<int>("designedColumn");
        QTest::addColumn<int>("savedColumn");
        QTest::addColumn<int>("savedDirection");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("another column, descending") << 0 << 1 << -1 << Ids{2, 0, 1, 3, 4};
        QTest::newRow("another column, ascending") << 0 << 1 << 1 << Ids{4, 1, 3, 0, 2};
        QTest::newRow("the designed column, descending") << 0 << 0 << -1 << Ids{2, 0, 4, 1, 3};
        QTest::newRow("the designed column, ascending") << 0 << 0 << 1 << Ids{1, 3, 0, 4, 2};
        QTest::newRow("no designed column") << -1 << 0 << -1 << Ids{2, 0, 4, 1, 3};
    }
    void restoreSavedSort()
    {
        QFETCH(int, designedColumn);
        QFETCH(int, savedColumn);
        QFETCH(int, savedDirection);
        QFETCH(Ids, expected);
        ListBox list;
        fill(list);
        list.Events.RowComparison.Bind(&numericHook);
        list.SetSortingColumn(designedColumn);
        // The order of these three calls matters. A saved -1 is set as +1, and pressing the
        // heading turns it into -1. The press has to reverse even when another column was sorting,
        // whereas the header click in headingClicks keeps a new column's direction.
        list.SetColumnSortDirectionAt(savedColumn, -savedDirection);
        list.SetHeadingIndex(savedColumn);
        list.SetSortingColumn(savedColumn);
        QCOMPARE(list.ColumnSortDirectionAt(savedColumn), savedDirection);
        QCOMPARE(list.SortingColumn(), savedColumn);
        QCOMPARE(list.HeadingIndex(), savedColumn);
        // Sort must use the restored direction as it stands; turning it round once more would give
        // the opposite order.
        list.Sort();
        QCOMPARE(order(list), expected);
    }

    void columnWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("expected");
        // The star takes what the fixed columns leave: 600 - 180 - 150 = 270.
        QTest::newRow("server list, 600") << u"180,*,150"_qs << 3 << 600 << QList<int>{180, 270, 150};
        QTest::newRow("server list, 400") << u"180,*,150"_qs << 3 << 400 << QList<int>{180, 70, 150};
        // 180 and 150 already exceed 300, so the star gets 0 and not a negative width, and the
        // columns together stay wider than the list.
        QTest::newRow("fixed wider than the list") << u"180,*,150"_qs << 3 << 300 << QList<int>{180, 0, 150};
        // Percentages are of the whole width and are cut to whole pixels: 30% of 534 is 160.2,
        // giving 160, and 10% gives 53. The star takes the other 268, so no pixel is lost.
        QTest::newRow("file list, 534") << u"*,30%,10%,10%,0,0"_qs << 6 << 534
                                        << QList<int>{268, 160, 53, 53, 0, 0};
        QTest::newRow("file list, 1000") << u"*,30%,10%,10%,0,0"_qs << 6 << 1000
                                         << QList<int>{500, 300, 100, 100, 0, 0};
        // Spaces around an entry are ignored.
        QTest::newRow("path list, spaces") << u"24, *"_qs << 2 << 300 << QList<int>{24, 276};
        QTest::newRow("path list, 200") << u"24, *"_qs << 2 << 200 << QList<int>{24, 176};
        // Two of three shares of 301 are 200.67, cut to 200; the last share takes 101, so the sum
        // is exact.
        QTest::newRow("weighted shares") << u"2*,*"_qs << 2 << 301 << QList<int>{200, 101};
        // A column without an entry counts as "*": the 200 left after the first column are halved.
        QTest::newRow("missing entries share") << u"100"_qs << 3 << 300 << QList<int>{100, 100, 100};
        QTest::newRow("empty text shares") << QString() << 2 << 100 << QList<int>{50, 50};
    }
    void columnWidths()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, available);
        QFETCH(QList<int>, expected);
        QCOMPARE(tw::ColumnWidthsFor(text, columns, available), expected);
    }

    // A share or a percentage gives no less than a column's smallest width;
    // the shares left split what remains; pixels stand as they are.
    void columnWidthsHoldTheSmallest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("smallest");
        QTest::addColumn<QList<int>>("expected");
        // 10% of 360 is 36, which is raised to 80 and to 50 for the last two columns. 30% gives
        // 108, and the star pays for the widening: 360 - 108 - 80 - 50 = 122.
        QTest::newRow("percentages widened") << u"*,30%,10%,10%"_qs << 360 << QList<int>{0, 0, 80, 50}
                                             << QList<int>{122, 108, 80, 50};
        QTest::newRow("percentages wide enough") << u"*,30%,10%,10%"_qs << 1000 << QList<int>{0, 0, 80, 50}
                                                 << QList<int>{500, 300, 100, 100};
        // An even split would be 100 each. The first column is held at 150, so the second must be
        // worked out again from the 50 left.
        QTest::newRow("a share held, the other takes the rest") << u"*,*"_qs << 200 << QList<int>{150, 0}
                                                                << QList<int>{150, 50};
        // The smallest widths win over the available width: 70 + 60 = 130 in a list of 100.
        QTest::newRow("both shares held") << u"*,2*"_qs << 100 << QList<int>{70, 60} << QList<int>{70, 60};
        // 40 and 30 lie below their smallest widths of 80 and 50 and still stay. The star gets 360
        // - 108 - 40 - 30 = 182.
        QTest::newRow("pixels stand") << u"*,30%,40,30"_qs << 360 << QList<int>{0, 0, 80, 50}
                                      << QList<int>{182, 108, 40, 30};
        // An entry of zero hides the column in any of its three forms, and a smallest width does
        // not bring it back.
        QTest::newRow("hidden stays hidden") << u"*,0,0%,0*"_qs << 300 << QList<int>{0, 50, 50, 50}
                                             << QList<int>{300, 0, 0, 0};
        // 10% of 300 is 30, raised to 40, which leaves 260 for the star.
        QTest::newRow("fewer entries than columns") << u"*,10%"_qs << 300 << QList<int>{0, 40}
                                                    << QList<int>{260, 40};
    }
    void columnWidthsHoldTheSmallest()
    {
        QFETCH(QString, text);
        QFETCH(int, available);
        QFETCH(QList<int>, smallest);
        QFETCH(QList<int>, expected);
        // The number of columns is taken from the expected list, so each row of the table has to
        // name a width for every column.
        QCOMPARE(tw::ColumnWidthsFor(text, int(expected.size()), available, smallest), expected);
    }

    void userResizedColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("expected");
        // One entry changes to pixels; the others keep their kind, so they still follow the list's
        // width afterwards.
        QTest::newRow("share becomes pixels") << u"*,30%,10%,10%"_qs << 4 << 0 << 120 << u"120,30%,10%,10%"_qs;
        QTest::newRow("percent becomes pixels") << u"180,*,150"_qs << 3 << 2 << 90 << u"180,*,90"_qs;
        // Entries go by position, so reaching column 2 means writing one for column 1. "*" is what
        // a missing entry already meant, so its layout stays the same.
        QTest::newRow("missing entries filled") << u"24"_qs << 3 << 2 << 50 << u"24,*,50"_qs;
    }
    void userResizedColumn()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, column);
        QFETCH(int, pixels);
        QFETCH(QString, expected);
        QCOMPARE(tw::ColumnWidthsWithPixelEntry(text, columns, column, pixels), expected);
    }

    void columnWidthsFollowTheList()
    {
        QWidget window;
        auto* list = new ListBox(&window);
        list->SetColumnCount(4);
        list->SetColumnWidths(u"*,30%,10%,0"_qs);
        window.show();
        list->setGeometry(0, 0, 400, 200);
        // The widths may be laid out after the resize returns, so this keeps processing events
        // until the value fits or the time is up.
        QTRY_COMPARE(list->ColumnWidth(3), 0);
        // The columns fill the viewport, which can be narrower than the list's 400 because of the
        // frame, so the expected values start from its real width.
        const int width1 = list->viewport()->width();
        // Cut to whole pixels like the percentages in columnWidths; a viewport of 398, for
        // example, gives 119.4 and so 119.
        QCOMPARE(list->ColumnWidth(1), int(width1 * 0.3));
        QCOMPARE(list->ColumnWidth(0) + list->ColumnWidth(1) + list->ColumnWidth(2), width1);

        list->resize(700, 200);
        QTRY_COMPARE(list->ColumnWidth(1), int(list->viewport()->width() * 0.3));

        // The user drags column 0: it keeps its width, the rest is laid out around it.
        list->header()->resizeSection(0, 123);
        // A section resized from outside turns its own entry into pixels. The entries 30% and 10%
        // survive, so the list must not take its own layout, as after the resize to 700, for a
        // drag by the user.
        QCOMPARE(list->ColumnWidths(), u"123,30%,10%,0"_qs);
        list->resize(500, 200);
        QTRY_COMPARE(list->ColumnWidth(1), int(list->viewport()->width() * 0.3));
        QCOMPARE(list->ColumnWidth(0), 123);

        // More columns later take their entries from the same text.
        list->SetColumnCount(5);
        // The text keeps its four entries; the fifth column is not written into it.
        QCOMPARE(list->ColumnWidths(), u"123,30%,10%,0"_qs);

        // Setting what was read back changes nothing.
        const QList<int> before{list->ColumnWidth(0), list->ColumnWidth(1), list->ColumnWidth(2)};
        list->SetColumnWidths(list->ColumnWidths());
        QCOMPARE(list->ColumnWidths(), u"123,30%,10%,0"_qs);
        QCOMPARE((QList<int>{list->ColumnWidth(0), list->ColumnWidth(1), list->ColumnWidth(2)}), before);
    }

    // A column is as wide as its usual texts need in the list's font, with
    // the cell's margins (2 each side), also after the font grows; a column
    // the user dragged keeps the width dragged.
    void usualTextsWidenTheirColumn()
    {
        // Works out the width a text needs from the font the list has at the time of the call, so
        // the same lambda gives the larger value after SetFontSize. The advance is rounded up,
        // because rounding down could cut off the last letter.
        const auto needed = [](const ListBox& list, const QString& text) {
            return int(std::ceil(QFontMetricsF(list.font()).horizontalAdvance(text))) + 4;
        };
        QWidget window;
        auto* list = new ListBox(&window);
        list->SetColumnCount(3);
        list->SetColumnWidths(u"*,10%,10%"_qs);
        list->setGeometry(0, 0, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString widest = u"1,024.00 MB"_qs;
        // A precondition: at 10% the column has to be too narrow for the text, or the widening
        // below would prove nothing.
        QVERIFY(list->ColumnWidth(1) < needed(*list, widest));
        // The widest of the texts decides, whatever its place in the list.
        list->SetColumnUsualTexts(1, {u"5 KB"_qs, widest});
        QCOMPARE(list->ColumnUsualTexts(1), (QStringList{u"5 KB"_qs, widest}));
        QCOMPARE(list->ColumnWidth(1), needed(*list, widest));
        // Column 2 has no usual texts and keeps its plain 10%; the star column gives up the room
        // that column 1 gains.
        QCOMPARE(list->ColumnWidth(2), int(list->viewport()->width() * 0.1));
        QCOMPARE(list->ColumnWidth(0) + list->ColumnWidth(1) + list->ColumnWidth(2), list->viewport()->width());
        // The widening is not written into the entries, so the text still says 10%.
        QCOMPARE(list->ColumnWidths(), u"*,10%,10%"_qs);

        // The width is compared right after this call, so the new font has to reach the layout
        // without waiting for events.
        list->SetFontSize(24);
        QCOMPARE(list->ColumnWidth(1), needed(*list, widest));

        // 20 is far less than the usual texts need, but the drag makes the entry a pixel width,
        // and pixels are not held to a smallest width.
        list->header()->resizeSection(1, 20);
        QCOMPARE(list->ColumnWidths(), u"*,20,10%"_qs);
        QCOMPARE(list->ColumnWidth(1), 20);
    }

    void tags()
    {
        ListBox list;
        list.SetColumnCount(3);
        list.AddRow(u"one"_qs);
        list.AddRow(u"two"_qs);
        list.SetCellTag(0, 2, 42);
        list.SetCellTag(1, 0, u"text"_qs);
        list.SetRowTag(1, 7.5);
        QCOMPARE(list.CellTagAs<int>(0, 2), 42);
        QCOMPARE(list.CellTagAs<QString>(1, 0), u"text"_qs);
        QCOMPARE(list.RowTagAs<double>(1), 7.5);
        // A cell or row that was never given a tag reads as an invalid variant; reading it is no
        // error until a type is asked for.
        QVERIFY(!list.CellTag(0, 0).isValid());
        QVERIFY(!list.CellTag(1, 2).isValid());
        QVERIFY(!list.RowTag(0).isValid());
        // The typed readers tell two failures apart: no tag at all throws NilObjectException, a
        // tag of another type throws IllegalCastException.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.CellTagAs<int>(0, 1));
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.RowTagAs<int>(0));
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, list.CellTagAs<int>(1, 0));
        // QVariant could turn 42 into the text "42", but the typed reader wants the stored type
        // and does not convert. The same holds for 7.5 read as an int below.
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, list.CellTagAs<QString>(0, 2));
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, list.RowTagAs<int>(1));
        // Storing an invalid variant removes the tag, so the cell behaves as if it never had one.
        list.SetCellTag(0, 2, QVariant());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.CellTagAs<int>(0, 2));
    }

    void rowPictures()
    {
        ListBox list;
        list.AddRow(u"a"_qs);
        list.AddRow(u"b"_qs);
        QPixmap oneX(16, 16);
        QPixmap twoX(32, 32);
        // One picture in two resolutions; its width and height are those of the 16 pixel image.
        const tw::Picture picture({oneX, twoX});
        QCOMPARE(picture.Width(), 16);
        QCOMPARE(picture.Height(), 16);
        QCOMPARE(picture.Best(1.0).width(), 16);
        // At 1.25 a 16 pixel picture needs 20 pixels, so the 32 pixel image is taken instead of
        // enlarging the small one. At 3.0 it would need 48, which none has, and the largest is
        // used.
        QCOMPARE(picture.Best(1.25).width(), 32);
        QCOMPARE(picture.Best(3.0).width(), 32);
        list.SetRowPicture(1, picture);
        QVERIFY(list.RowPicture(1) == picture);
        QVERIFY(list.RowPicture(0).IsNull());
        // An empty picture takes the row's picture away.
        list.SetRowPicture(1, tw::Picture());
        QVERIFY(list.RowPicture(1).IsNull());

        // As the icon cache and the picture accessors give them: a nil one clears.
        tw::Picture held = picture;
        list.SetRowPicture(0, tw::Ref<tw::Picture>(&held));
        QVERIFY(list.RowPicture(0) == picture);
        list.SetRowPicture(0, tw::Ref<tw::Picture>());
        QVERIFY(list.RowPicture(0).IsNull());
    }

    void badIndexes_data()
    {
        // Each row stores its call as a function, so one test body covers them all. The lambdas
        // are wrapped in Op because a table cell has to have exactly the column's type, and a bare
        // lambda has a type of its own.
        QTest::addColumn<std::function<void(ListBox&)>>("operation");
        using Op = std::function<void(ListBox&)>;
        // The list under test has three rows and two columns, so rows 0 to 2 and columns 0 and 1
        // exist.
        QTest::newRow("Cell row -1") << Op([](ListBox& l) { l.Cell(-1, 0); });
        QTest::newRow("Cell row count") << Op([](ListBox& l) { l.Cell(3, 0); });
        QTest::newRow("Cell column count") << Op([](ListBox& l) { l.Cell(0, 2); });
        QTest::newRow("SetCell") << Op([](ListBox& l) { l.SetCell(0, -1, u"x"_qs); });
        QTest::newRow("CellTag") << Op([](ListBox& l) { l.CellTag(5, 0); });
        QTest::newRow("SetCellTag") << Op([](ListBox& l) { l.SetCellTag(0, 2, 1); });
        QTest::newRow("RowTag") << Op([](ListBox& l) { l.RowTag(3); });
        QTest::newRow("SetRowPicture") << Op([](ListBox& l) { l.SetRowPicture(-1, tw::Picture()); });
        QTest::newRow("RemoveRow") << Op([](ListBox& l) { l.RemoveRow(3); });
        // Inserting may go one place further than reading, at the row count, which appends. 4 is
        // the first index refused with three rows.
        QTest::newRow("InsertRow past the end") << Op([](ListBox& l) { l.InsertRow(4, {}); });
        QTest::newRow("EditCellAt") << Op([](ListBox& l) { l.EditCellAt(0, 9); });
        QTest::newRow("SetListIndex") << Op([](ListBox& l) { l.SetListIndex(3); });
        QTest::newRow("Selected") << Op([](ListBox& l) { l.Selected(-1); });
        QTest::newRow("InvalidateCell") << Op([](ListBox& l) { l.InvalidateCell(0, 2); });
        QTest::newRow("Heading") << Op([](ListBox& l) { l.SetHeading(2, u"x"_qs); });
        // 2 is one past the last column. -1 is no error here; the sort tests use it for no sorting
        // column.
        QTest::newRow("SortingColumn") << Op([](ListBox& l) { l.SetSortingColumn(2); });
        QTest::newRow("sort direction of a column") << Op([](ListBox& l) { l.SetColumnSortDirectionAt(2, 1); });
        // The column exists and the value is what fails: directions are -1, 0 and 1.
        QTest::newRow("sort direction value") << Op([](ListBox& l) { l.SetColumnSortDirectionAt(0, 2); });
        QTest::newRow("HeadingIndex") << Op([](ListBox& l) { l.SetHeadingIndex(-2); });
        QTest::newRow("ColumnCount 0") << Op([](ListBox& l) { l.SetColumnCount(0); });
    }
    void badIndexes()
    {
        QFETCH(std::function<void(ListBox&)>, operation);
        ListBox list;
        list.SetColumnCount(2);
        for (int i = 0; i < 3; ++i)
            list.AddRow({QString::number(i), u"x"_qs});
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, operation(list));
        // The refused call must not have added or removed a row on its way.
        QCOMPARE(list.RowCount(), 3);
    }

    void rowsAndTheirNotification()
    {
        ListBox list;
        // Watches the model's signals and row counts through the whole test and reports a
        // contradiction as a test failure, which matters because the list holds its notifications
        // back.
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < 1000; ++i)
            list.AddRow(QString::number(i));
        // Every read sees the rows at once; the view hears of them in one notification.
        QCOMPARE(list.RowCount(), 1000);
        QCOMPARE(list.LastIndex(), 999);
        QCOMPARE(list.Cell(999, 0), u"999"_qs);
        // No event loop has run yet, so the insertions are still waiting to be announced although
        // the list's own calls already see them.
        QCOMPARE(inserted.size(), 0);
        QCoreApplication::processEvents();
        // One signal for a thousand rows spares the view a thousand updates.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(list.model()->rowCount(), 1000);

        list.InsertRow(0, u"first"_qs);
        // LastIndex is the row added or inserted last, so it is 0 here and not RowCount() - 1.
        QCOMPARE(list.LastIndex(), 0);
        QCOMPARE(list.Cell(0, 0), u"first"_qs);
        QCOMPARE(list.Cell(1, 0), u"0"_qs);
        // Row 1 holds "0" since the insertion; removing it moves "1" up into its place.
        list.RemoveRow(1);
        QCOMPARE(list.Cell(1, 0), u"1"_qs);
        list.AddExpandableRow(u"folder"_qs);
        QVERIFY(list.RowIsExpandable(list.LastIndex()));
        QVERIFY(!list.RowIsExpandable(0));
        list.DeleteAllRows();
        QCOMPARE(list.RowCount(), 0);
        QCOMPARE(list.LastIndex(), -1);
        // The model must be empty at once, without processing events, even though rows were added
        // since the last notification.
        QCOMPARE(list.model()->rowCount(), 0);
    }

    void selection()
    {
        ListBox list;
        for (int i = 0; i < 5; ++i)
            list.AddRow(QString::number(i));
        int changes = 0;
        list.Events.SelectionChanged.Bind([&](ListBox*) { ++changes; });
        QCOMPARE(list.ListIndex(), -1);
        list.SetListIndex(3);
        QCOMPARE(list.ListIndex(), 3);
        // Choosing one row counts as one change, also when no row was selected before.
        QCOMPARE(changes, 1);
        list.SetSelected(1, true);               // single selection: the new row only
        QCOMPARE(list.SelCount(), 1);
        QCOMPARE(list.ListIndex(), 1);
        list.SetRowSelectionType(ListBox::RowSelection::Multiple);
        list.SetSelected(4, true);
        QCOMPARE(list.SelCount(), 2);
        // Selecting a row further down leaves ListIndex at the topmost selected row. Once row 1 is
        // deselected below, row 4 takes over.
        QCOMPARE(list.ListIndex(), 1);
        list.SetSelected(1, false);
        QCOMPARE(list.ListIndex(), 4);
        list.SelectAllRows();
        QCOMPARE(list.SelCount(), 5);
        // -1 clears the whole selection, here all five rows, even in multiple selection.
        list.SetListIndex(-1);
        QCOMPARE(list.SelCount(), 0);
        QCOMPARE(list.ListIndex(), -1);
    }

    void frameworkKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << u"\b"_qs << 8;
        QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << u"\x7f"_qs << 127;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << u"\r"_qs << 13;
        // Return and Enter carry the same text, so the text alone can't give 13 for one and 3 for
        // the other.
        QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"\r"_qs << 3;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << u"\x1b"_qs << 27;
        QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << u"\t"_qs << 9;
        // The arrow keys bring no text, so their codes 28 to 31 have to come from the key.
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << QString() << 28;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << QString() << 29;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << QString() << 30;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << QString() << 31;
        QTest::newRow("letter") << int(Qt::Key_G) << 0 << u"g"_qs << int(u'g');
        // With Ctrl held the text of H is the backspace character, code 8. Taking the text would
        // make a shortcut delete something, so the result is the letter of the key, in lower case.
        QTest::newRow("Ctrl+H is no backspace") << int(Qt::Key_H) << int(Qt::ControlModifier) << u"\b"_qs
                                                << int(u'h');
        // The same trap as with Ctrl+H: the text has code 3, which is what Enter gives.
        QTest::newRow("Ctrl+C is no enter") << int(Qt::Key_C) << int(Qt::ControlModifier) << u"\x03"_qs
                                            << int(u'c');
        // A modifier pressed by itself yields 0, meaning no character.
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << 0;
    }
    void frameworkKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(int(tw::FrameworkKey(key, Qt::KeyboardModifiers(modifiers), text).unicode()), expected);
    }

    void scrollPosition()
    {
        QWidget window;
        auto* list = new ListBox(&window);
        list->setGeometry(0, 0, 200, 150);
        window.show();
        // A hundred rows are far more than 150 pixels can show, so row 50 can really be scrolled
        // to the top.
        for (int i = 0; i < 100; ++i)
            list->AddRow(QString::number(i));
        list->SetScrollPosition(50);
        QCOMPARE(list->ScrollPosition(), 50);
        // RowFromXY counts from the list's own corner, not the viewport's, so the point is mapped
        // across whatever frame and header lie between them.
        const QPoint topOfRows = list->viewport()->mapTo(list, QPoint(5, 2));
        QCOMPARE(list->RowFromXY(topOfRows.x(), topOfRows.y()), 50);
        // A point above the list belongs to no row and gives -1.
        QCOMPARE(list->RowFromXY(topOfRows.x(), -100), -1);
    }

    void headingsAndAlignment()
    {
        ListBox list;
        list.SetColumnCount(3);
        list.SetHeading(0, u"Name"_qs);
        list.SetColumnAlignment(2, Qt::AlignRight);
        QCOMPARE(list.Heading(0), u"Name"_qs);
        // A heading that was never set reads as empty text and not as a column number, which is
        // what Qt's default header data would give.
        QCOMPARE(list.Heading(1), QString());
        QCOMPARE(list.model()->headerData(0, Qt::Horizontal).toString(), u"Name"_qs);
        QCOMPARE(list.ColumnAlignment(2), Qt::Alignment(Qt::AlignRight));
        // Columns are aligned left until told otherwise, and setting column 2 leaves the others
        // alone.
        QCOMPARE(list.ColumnAlignment(0), Qt::Alignment(Qt::AlignLeft));
    }
};

TW_TEST_MAIN(TestListBoxModel)
#include "tst_list_box_model.moc"
