/*
 * Drives a shown ListBox with synthetic mouse, key, drag and paint input, and checks what its
 * bound handlers receive and what state the list ends in. Each test builds its own Window, binds
 * lambdas to the list's Events, sends input to the viewport, the heading, the list or an open
 * editor, and compares the recorded calls. A handler's return value often decides whether the list
 * goes on with its own action, so many tests check both the call and the selection after it. A
 * recording host is registered around each test function, which lets a test read back the
 * exceptions that the list caught from handlers.
 */
#include "framework/core/host.h"
#include "framework/core/services.h"
#include "framework/gui/graphics.h"
#include "framework/gui/list_box.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

#include "support/test_main.h"

using tw::ListBox;

namespace {

class RecordingHost final : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override { reports.append({location, kind}); }
    tw::FolderItem Folder_Temporary() const override { return {}; }
    QString Prefs_TextFile_Ext() const override { return {}; }
    // One entry per logged exception in call order, the location at index 0 and the kind at index
    // 1. init() empties it, because the host object lives as long as the test class.
    QList<QStringList> reports;
};

// A small window holding one list of four named rows.
struct Window {
    // Fills the list before a test can bind a handler, so nothing raised during setup reaches the
    // recorded calls.
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        list = new ListBox;
        layout->addWidget(list);
        list->SetColumnCount(2);
        // The second width is a fixed 80; the paint test expects exactly that as the graphics
        // width in column 1.
        list->SetColumnWidths(u"*,80"_qs);
        list->SetHeading(0, u"Name"_qs);
        list->SetHeading(1, u"Size"_qs);
        // The names are not in alphabetical order, so an ascending sort moves rows: alpha, beta,
        // delta, gamma.
        for (const QString& name : {u"alpha"_qs, u"beta"_qs, u"gamma"_qs, u"delta"_qs})
            list->AddRow({name, QString::number(name.size())});
        widget.resize(400, 300);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        list->setFocus();
    }
    // Centre of a cell in viewport coordinates, the space that simulated clicks on the viewport
    // use.
    QPoint rowCenter(int row, int column = 0) const { return list->visualRect(list->model()->index(row, column)).center(); }
    // Converts a viewport point to the list's own coordinates, in which MouseDown and DragOver
    // report positions. The two differ by what lies beside the viewport, such as the heading.
    QPoint inControl(QPoint viewportPoint) const { return list->viewport()->mapTo(list, viewportPoint); }

    QWidget widget;
    // Owned by widget through the layout. A test may still delete it early, since a destroyed
    // child leaves its parent.
    ListBox* list = nullptr;
};

} // namespace

class TestListBoxWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        host_.reports.clear();
        useHost_.emplace(host_);
    }
    // Qt Test calls this after a failed test function too, so the host registration ends with its
    // test.
    void cleanup() { useHost_.reset(); }

    // A click selects once, and keys reach KeyDown as single characters. The handler returns
    // false, so the list still acts on Down and moves from row 1 to row 2.
    void clickSelectsAndTypingReachesKeyDown()
    {
        Window w;
        QList<int> selections;
        QString typed;
        w.list->Events.SelectionChanged.Bind([&](ListBox* l) { selections.append(l->ListIndex()); });
        w.list->Events.KeyDown.Bind([&](ListBox*, QChar key) {
            typed.append(key);
            return false;
        });
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(1));
        QCOMPARE(w.list->ListIndex(), 1);
        QCOMPARE(selections, QList<int>{1});

        // No type-ahead: typing "g" does not jump to "gamma".
        QTest::keyClicks(w.list, u"g"_qs);
        QCOMPARE(w.list->ListIndex(), 1);
        QTest::keyClick(w.list, Qt::Key_Down);
        QTest::keyClick(w.list, Qt::Key_Delete);
        // Three presses give three characters: g, then 31 for Down and 127 for Delete.
        QCOMPARE(typed, QString(u"g"_qs + QChar(31) + QChar(127)));
        QCOMPARE(w.list->ListIndex(), 2);

        // Select All of Qt is off: Ctrl+A leaves the selection alone.
        w.list->SetRowSelectionType(ListBox::RowSelection::Multiple);
        // With multiple selection on, a select-all would raise SelCount() to 4; it stays 1, the
        // row that Down reached.
        QTest::keyClick(w.list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.list->SelCount(), 1);
    }

    // Returning true from KeyDown consumes the key. Down arrives as 31, so the selection stays on
    // row 0 instead of moving to row 1.
    void keyDownHandledStopsTheList()
    {
        Window w;
        w.list->SetListIndex(0);
        w.list->Events.KeyDown.Bind([](ListBox*, QChar key) { return key == QChar(31); });
        QTest::keyClick(w.list, Qt::Key_Down);
        QCOMPARE(w.list->ListIndex(), 0);
    }

    // MouseDown is offered the press before the list selects. The right click on row 2 is claimed,
    // so row 0 stays selected; for the left click on row 3 the same handler returns false and the
    // list selects.
    void rightClickIsAContextualMouseDown()
    {
        Window w;
        w.list->SetListIndex(0);
        QList<QPoint> downs;
        bool contextual = false;
        // Differs from each row number and from the -1 of an empty selection, so a handler that
        // did not run cannot pass the check.
        int rowUnderPointer = -2;
        w.list->Events.MouseDown.Bind([&](ListBox* l, int x, int y) {
            downs.append({x, y});
            contextual = l->IsContextualClick();
            rowUnderPointer = l->RowFromXY(x, y);
            return contextual;   // claims the contextual click, as the file lists do
        });
        QTest::mouseClick(w.list->viewport(), Qt::RightButton, {}, w.rowCenter(2));
        QCOMPARE(downs.size(), 1);
        QCOMPARE(downs[0], w.inControl(w.rowCenter(2)));
        QVERIFY(contextual);
        QCOMPARE(rowUnderPointer, 2);
        QCOMPARE(w.list->ListIndex(), 0);   // claimed: the list did not select

        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(3));
        QVERIFY(!contextual);
        QCOMPARE(w.list->ListIndex(), 3);
    }

    // Claiming the press hands the rest of the gesture to the handlers: the move arrives as
    // MouseDrag, the release as MouseUp, and the list selects nothing.
    void claimedPressDeliversDragAndUp()
    {
        Window w;
        QStringList seen;
        w.list->Events.MouseDown.Bind([&](ListBox*, int, int) { seen.append(u"down"_qs); return true; });
        w.list->Events.MouseDrag.Bind([&](ListBox*, int, int) { seen.append(u"drag"_qs); });
        w.list->Events.MouseUp.Bind([&](ListBox*, int, int) { seen.append(u"up"_qs); });
        QTest::mousePress(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(0));
        // Built by hand because QTest::mouseMove takes no held button. NoButton says that no
        // button caused the event, LeftButton that it is down during the move.
        QMouseEvent move(QEvent::MouseMove, w.rowCenter(1), w.list->viewport()->mapToGlobal(w.rowCenter(1)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.list->viewport(), &move);
        QTest::mouseRelease(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(1));
        QCOMPARE(seen, (QStringList{u"down"_qs, u"drag"_qs, u"up"_qs}));
        QCOMPARE(w.list->ListIndex(), -1);
    }

    // The handler consumes presses in column 1 only. The first click therefore leaves ListIndex()
    // at -1, while the second, in column 0, selects row 2.
    void cellPressedConsumes()
    {
        Window w;
        QList<QList<int>> presses;
        w.list->Events.CellPressed.Bind([&](ListBox*, int row, int column, int x, int y) {
            presses.append({row, column, x, y});
            return column == 1;
        });
        const QRect cell = w.list->visualRect(w.list->model()->index(1, 1));
        // The offset must come back as x = 5 and y = 6, which shows that they count from the
        // cell's corner; unequal numbers would reveal swapped axes.
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(5, 6));
        QCOMPARE(presses.size(), 1);
        QCOMPARE(presses[0], (QList<int>{1, 1, 5, 6}));
        QCOMPARE(w.list->ListIndex(), -1);
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(2, 0));
        QCOMPARE(w.list->ListIndex(), 2);
    }

    // The selection is made before DoublePressed runs, so the handler already reads 3 from
    // ListIndex().
    void doubleClick()
    {
        Window w;
        int doubles = 0;
        int rowAtDouble = -1;
        w.list->Events.DoublePressed.Bind([&](ListBox* l) {
            ++doubles;
            rowAtDouble = l->ListIndex();
        });
        QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(3));
        QCOMPARE(doubles, 1);
        QCOMPARE(rowAtDouble, 3);
        QVERIFY(!w.list->IsEditing());
    }

    // CellFocusLost reads the cell itself, so "lost 1,0 omega" can appear only if the typed text
    // was stored before the handler ran.
    void editCommitsBeforeFocusLost()
    {
        Window w;
        QStringList events;
        w.list->Events.CellFocusReceived.Bind([&](ListBox*, int r, int c) {
            events.append(u"received %1,%2"_qs.arg(r).arg(c));
        });
        w.list->Events.CellFocusLost.Bind([&](ListBox* l, int r, int c) {
            events.append(u"lost %1,%2 %3"_qs.arg(r).arg(c).arg(l->Cell(r, c)));
        });
        int listFocusLost = 0;
        w.list->Events.FocusLost.Bind([&](ListBox*) { ++listFocusLost; });

        // Clicks and double clicks never open an editor.
        QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(1));
        QVERIFY(!w.list->IsEditing());

        w.list->EditCellAt(1, 0);
        QVERIFY(w.list->IsEditing());
        // An opened editor takes the keyboard focus, so the focus widget is the way to reach it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), u"beta"_qs);
        editor->selectAll();
        QTest::keyClicks(editor, u"omega"_qs);
        QTest::keyClick(editor, Qt::Key_Return);
        // Processes events until the lists match or the time runs out, so the check does not need
        // the edit to end within the key press itself.
        QTRY_COMPARE(events, (QStringList{u"received 1,0"_qs, u"lost 1,0 omega"_qs}));
        QCOMPARE(w.list->Cell(1, 0), u"omega"_qs);
        QVERIFY(!w.list->IsEditing());
        QCOMPARE(listFocusLost, 0);   // the editor is part of the list

        // Tab ends the edit; it opens no editor on the next cell.
        w.list->EditCellAt(2, 0);
        auto* second = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(second);
        QTest::keyClick(second, Qt::Key_Tab);
        QTRY_VERIFY(!w.list->IsEditing());
        // Runs what is still queued, so that an editor opened late on the next cell would be
        // caught by the check below.
        QCoreApplication::processEvents();
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(events.last(), u"lost 2,0 gamma"_qs);
    }

    // CellKeyDown sees Escape as 27 while the edit is open. Returning false lets the key go on and
    // end the edit, and the value set by the handler must win over the typed xyz, both in
    // CellFocusLost and afterwards.
    void escapeReachesCellKeyDownFirst()
    {
        Window w;
        QStringList events;
        w.list->Events.CellKeyDown.Bind([&](ListBox* l, int r, int c, QChar key) {
            if (key == QChar(27)) {
                events.append(u"escape"_qs);
                l->SetCell(r, c, u"restored"_qs);
            }
            return false;
        });
        w.list->Events.CellFocusLost.Bind([&](ListBox* l, int r, int c) {
            events.append(u"lost "_qs + l->Cell(r, c));
        });
        w.list->EditCellAt(2, 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, u"xyz"_qs);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(events, (QStringList{u"escape"_qs, u"lost restored"_qs}));
        QCOMPARE(w.list->Cell(2, 0), u"restored"_qs);
        QVERIFY(!w.list->IsEditing());
    }

    // Opening a second editor finishes the first: its text is committed and CellFocusLost raised
    // before CellFocusReceived reports cell 3,1.
    void oneCellIsEditedAtATime()
    {
        QStringList events;   // outlives the window, whose closing ends the last edit
        Window w;
        w.list->Events.CellFocusReceived.Bind([&](ListBox*, int r, int c) { events.append(u"in %1,%2"_qs.arg(r).arg(c)); });
        w.list->Events.CellFocusLost.Bind([&](ListBox* l, int r, int c) {
            events.append(u"out %1,%2 %3"_qs.arg(r).arg(c).arg(l->Cell(r, c)));
        });
        w.list->EditCellAt(0, 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(u"first"_qs);
        w.list->EditCellAt(3, 1);
        QCOMPARE(events, (QStringList{u"in 0,0"_qs, u"out 0,0 first"_qs, u"in 3,1"_qs}));

        // A listing that replaces the rows ends the edit with them.
        w.list->DeleteAllRows();
        QVERIFY(!w.list->IsEditing());
        w.list->AddRow(u"new"_qs);
        w.list->EditCellAt(0, 0);
        QCOMPARE(events.last(), u"in 0,0"_qs);
    }

    // CellKeyDown runs before the editor takes the character, and true drops it: typing axb leaves
    // ab.
    void cellKeyDownCanConsume()
    {
        Window w;
        w.list->Events.CellKeyDown.Bind([](ListBox*, int, int, QChar key) { return key == u'x'; });
        w.list->EditCellAt(0, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The cell starts with 5, the length of alpha; without clearing, that digit could end up
        // in the compared text.
        editor->clear();
        QTest::keyClicks(editor, u"axb"_qs);
        QCOMPARE(editor->text(), u"ab"_qs);
    }

    // A press in the editable column both selects its row and opens the editor, while one in
    // column 0 of the same list opens none.
    void editableColumnOpensOnPress()
    {
        Window w;
        w.list->SetColumnType(1, ListBox::ColumnType::EditableTextField);
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(0, 0));
        QVERIFY(!w.list->IsEditing());
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(1, 1));
        QCOMPARE(w.list->ListIndex(), 1);
        QVERIFY(w.list->IsEditing());
    }

    void paintsThroughTheEvents()
    {
        Window w;
        w.list->SetRowPicture(0, tw::Picture(QPixmap(16, 16)));
        QList<QList<int>> texts;
        // Fills row 1 red and the other rows white, and returns true so that this fill stands as
        // the cell's background.
        w.list->Events.PaintCellBackground.Bind([](ListBox*, tw::Graphics& g, int row, int) {
            g.SetForeColor(row == 1 ? 0xff0000u : 0xffffffu);
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        });
        w.list->Events.PaintCellText.Bind([&](ListBox* l, tw::Graphics& g, int row, int column, int x, int) {
            texts.append({row, column, x, g.Width(), g.Height()});
            if (row == 1)
                g.SetForeColor(0x0000ffu);
            // True only for the cell at row 3, column 1. Row 1 gets false, so the list goes on to
            // draw that text in the colour set above.
            return column == 1 && row == 3 && l->RowCount() > 0;
        });
        // grab() paints before it returns, so both handlers have run and texts is filled by the
        // next line.
        const QImage image = w.list->viewport()->grab().toImage();
        // Two pixels in from the right edge and two down, clear of the short text that begins at x
        // = 2, so the sample shows background only.
        const QPoint inRow1 = w.list->visualRect(w.list->model()->index(1, 1)).topRight() + QPoint(-2, 2);
        QCOMPARE(QColor(image.pixel(inRow1)), QColor(Qt::red));
        // The third number is where the text starts: 2 without a picture, and 2 + 16 + 4 = 22 here
        // because of the 16-pixel row picture. The last two are the size of the cell's graphics.
        QVERIFY(texts.contains(QList<int>{0, 0, 2 + 16 + 4, w.list->ColumnWidth(0), 20}));
        QVERIFY(texts.contains(QList<int>{1, 1, 2, 80, 20}));
        // Row 1's text is drawn in the colour its handler chose, over its red background.
        bool blue = false;
        const QRect cell = w.list->visualRect(w.list->model()->index(1, 0));
        // The red background has a blue part of 0, so one pixel above 128 is enough to prove that
        // blue text was drawn.
        for (int x = cell.left(); x < cell.right() && !blue; ++x)
            for (int y = cell.top(); y < cell.bottom() && !blue; ++y)
                blue = QColor(image.pixel(x, y)).blue() > 128;
        QVERIFY(blue);
        QCOMPARE(w.list->model()->data(w.list->model()->index(1, 0)).toString(), u"beta"_qs);
    }

    // A bold cell is drawn by the list's own text drawing in the bold form of
    // its font: more ink for the same text, the handler sees the bold font,
    // the mark follows its row when the rows are sorted.
    void aBoldCellIsDrawnBold()
    {
        Window w;
        // Counts the dark pixels of a cell in a fresh grab as a measure of drawn text. Both loops
        // include their end, because QRect::right() and bottom() are the last pixels inside the
        // rectangle.
        const auto ink = [&](int row) {
            const QImage image = w.list->viewport()->grab().toImage();
            const QRect cell = w.list->visualRect(w.list->model()->index(row, 0));
            int dark = 0;
            for (int x = cell.left(); x <= cell.right(); ++x)
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    dark += QColor(image.pixel(x, y)).lightness() < 128 ? 1 : 0;
            return dark;
        };
        const int plain = ink(1);
        // Zero would mean that no text was found, and the comparisons below would prove nothing.
        QVERIFY(plain > 0);
        QVERIFY(!w.list->CellBold(1, 0));
        w.list->SetCellBold(1, 0, true);
        QVERIFY(w.list->CellBold(1, 0));
        QVERIFY(!w.list->CellBold(1, 1));
        QList<QList<int>> seen;
        w.list->Events.PaintCellText.Bind([&](ListBox*, tw::Graphics& g, int row, int column, int, int) {
            seen.append({row, column, g.Bold() ? 1 : 0});
            return false;
        });
        // This grab also runs the handler above, which fills seen for the three checks that
        // follow.
        QVERIFY(ink(1) > plain);
        QVERIFY(seen.contains(QList<int>{1, 0, 1}));
        QVERIFY(seen.contains(QList<int>{1, 1, 0}));
        QVERIFY(seen.contains(QList<int>{0, 0, 0}));
        w.list->Events.PaintCellText.Unbind();

        // "beta" sorts first.
        w.list->SetSortingColumn(0);
        w.list->Sort();
        QCOMPARE(w.list->Cell(0, 0), u"alpha"_qs);
        QCOMPARE(w.list->Cell(1, 0), u"beta"_qs);
        // Descending order is gamma, delta, beta, alpha: beta moves from row 1 to row 2 and must
        // take its bold mark along, leaving none on row 1.
        w.list->SetColumnSortDirectionAt(0, -1);
        w.list->Sort();
        QCOMPARE(w.list->Cell(2, 0), u"beta"_qs);
        QVERIFY(w.list->CellBold(2, 0));
        QVERIFY(!w.list->CellBold(1, 0));

        w.list->SetCellBold(2, 0, false);
        // The same text without the mark must give the count first measured in row 1.
        QCOMPARE(ink(2), plain);
        // With four rows and two columns, row 9 and column 2 lie outside; setter and getter throw
        // alike.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, w.list->SetCellBold(9, 0, true));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, w.list->CellBold(0, 2));
    }

    // The list catches what escapes a handler and reports it to the host registered in init(). The
    // next click is delivered as usual and selects row 2.
    void exceptionInAHandlerIsLoggedAndTheListGoesOn()
    {
        Window w;
        int calls = 0;
        w.list->Events.MouseDown.Bind([&](ListBox*, int, int) -> bool {
            if (++calls == 1)
                throw tw::NilObjectException();
            return false;
        });
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(0));
        QCOMPARE(host_.reports,
                 (QList<QStringList>{{u"[Main] UnhandledException (event)"_qs, u"Nil Object Exception"_qs}}));
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.rowCenter(2));
        QCOMPARE(calls, 2);
        QCOMPARE(w.list->ListIndex(), 2);

        w.list->Events.SelectionChanged.Bind([](ListBox*) { throw std::runtime_error("boom"); });
        // Selecting from code raises SelectionChanged too. The standard exception is logged as
        // error 0 with its message, the second report after the one from the press.
        w.list->SetListIndex(1);
        QCOMPARE(host_.reports.size(), 2);
        QCOMPARE(host_.reports[1][1], u"Error #0 - boom"_qs);
    }

    // The first click sorts ascending (1), a second on the same heading reverses it (-1). Rows,
    // header indicator and model must agree.
    void headingClicksSortThroughTheList()
    {
        Window w;
        QHeaderView* header = w.list->header();
        // Ten pixels in from the section's left edge, because a press close to an edge would start
        // a column resize.
        const QPoint heading0(header->sectionViewportPosition(0) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading0);
        QCOMPARE(w.list->SortingColumn(), 0);
        QCOMPARE(w.list->ColumnSortDirectionAt(0), 1);
        QCOMPARE(w.list->Cell(0, 0), u"alpha"_qs);
        QCOMPARE(w.list->Cell(3, 0), u"gamma"_qs);
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading0);
        QCOMPARE(w.list->ColumnSortDirectionAt(0), -1);
        QCOMPARE(w.list->Cell(0, 0), u"gamma"_qs);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(w.list->model()->data(w.list->model()->index(0, 0)).toString(), u"gamma"_qs);
    }

    // Deletes a list that has both a selection and the focus, the state in which teardown could
    // raise either event on a half-destroyed object.
    void aDyingListRaisesNothing()
    {
        Window w;
        w.list->SetListIndex(1);
        // Without the focus, FocusLost would have no cause to be raised and the test would prove
        // nothing.
        QTRY_VERIFY(w.list->hasFocus());
        int raised = 0;
        w.list->Events.FocusLost.Bind([&](ListBox*) { ++raised; });
        w.list->Events.SelectionChanged.Bind([&](ListBox*) { ++raised; });
        delete w.list;
        QCOMPARE(raised, 0);
    }

    // PrepareRowDrag passes the item to DragRow, which fills it and returns true to allow the
    // drag. With no handler bound the answer is false.
    void dragRowFillsTheDragItem()
    {
        Window w;
        w.list->SetListIndex(2);
        int dragRow = -2;
        w.list->Events.DragRow.Bind([&](ListBox*, tw::DragItem& drag, int row) {
            dragRow = row;
            drag.SetRawData(u"rows"_qs, "1");
            return true;
        });
        tw::DragItem item;
        QVERIFY(w.list->PrepareRowDrag(item));
        QCOMPARE(dragRow, 2);
        QCOMPARE(item.RawData(u"rows"_qs), QByteArray("1"));
        w.list->Events.DragRow.Unbind();
        tw::DragItem none;
        QVERIFY(!w.list->PrepareRowDrag(none));
    }

    // File drops come as Qt events and row drags through ListBoxDragDriver, yet both end in the
    // same DropObject handler.
    void dropsOfFilesAndRows()
    {
        Window w;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(u"a.txt"_qs);
        // Opening for writing is enough to create the file; the temporary QFile closes it at once.
        QFile(file).open(QIODevice::WriteOnly);
        w.list->AcceptFileDrop(u"special/any"_qs);
        w.list->AcceptRawDataDrop(u"rows"_qs);

        QStringList dropped;
        QList<QPoint> overs;
        w.list->Events.DragOver.Bind([&](ListBox*, int x, int y, tw::DragItem&, int) {
            overs.append({x, y});
            return false;
        });
        w.list->Events.DropObject.Bind([&](ListBox*, tw::DragItem& drag, int) {
            if (drag.FolderItemAvailable()) {
                // The item already stands on its first file, so the name is read before NextItem()
                // moves on, and false ends the loop.
                do
                    dropped.append(drag.FolderItem().Name());
                while (drag.NextItem());
            }
            if (drag.RawDataAvailable(u"rows"_qs))
                dropped.append(u"rows:"_qs + QString::fromUtf8(drag.RawData(u"rows"_qs)));
        });
        // Sends the enter, move and drop events of a drag and returns whether the enter was
        // accepted. The drop is sent even after a refusal, so refused data must also leave dropped
        // empty.
        auto drop = [&](QMimeData& mime) {
            const QPoint at = w.rowCenter(1);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(w.list->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(w.list->viewport(), &move);
            QDropEvent dropEvent(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(w.list->viewport(), &dropEvent);
            return enter.isAccepted();
        };

        // Local files come as file items; folders only when the file types name them.
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.path())});
        QVERIFY(drop(files));
        QCOMPARE(dropped, QStringList{u"a.txt"_qs});
        // Enter and move at one point give a single DragOver, in the list's coordinates.
        QCOMPARE(overs, QList<QPoint>{w.inControl(w.rowCenter(1))});

        // Rows of this window's drag travel as raw data; rows marked by another
        // window or process, are not taken.
        dropped.clear();
        w.list->Events.DragRow.Bind([](ListBox*, tw::DragItem& drag, int) {
            drag.SetRawData(u"rows"_qs, "3");
            return true;
        });
        int ended = 0;
        w.list->Events.RowDragEnded.Bind([&](ListBox*) { ++ended; });
        tw::ListBoxDragDriver driver;
        // Start, Drop and End come in this order. RowDragEnded waits for End(), so the count is
        // still 0 after a successful drop.
        QVERIFY(driver.StartRowDrag(*w.list));
        QVERIFY(driver.Drop(*w.list, w.inControl(w.rowCenter(1))));
        QCOMPARE(dropped, QStringList{u"rows:3"_qs});
        QCOMPARE(ended, 0);
        driver.End();
        QCOMPARE(ended, 1);

        dropped.clear();
        QMimeData foreign;
        // No row drag is running after End(), so data in the row format is refused even though it
        // carries this window's address.
        foreign.setData(u"application/x-tarnwell-rows"_qs, QByteArray::number(quintptr(&w.widget)) + "\n3");
        QVERIFY(!drop(foreign));
        QVERIFY(dropped.isEmpty());

    }

private:
    RecordingHost host_;
    // Holds the registration from init() to cleanup(). Declared after host_, so it is destroyed
    // first and does not outlive the host it refers to.
    std::optional<tw::ScopedService<tw::Host>> useHost_;
};

TW_TEST_MAIN(TestListBoxWidget)
#include "tst_list_box_widget.moc"
