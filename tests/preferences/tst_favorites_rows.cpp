#include "favorites_fixture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

enum class FavLook { Rest, Lit, Pressed };

FavLook favLookOf(const tw::ListBox& list, int row)
{
    const tw::Picture picture = list.RowPicture(row);
    const bool add = list.RowTag(row).toString() == u"1";
    if (picture == *(add ? Icon_Add_Pressed() : Icon_Remove_Pressed()))
        return FavLook::Pressed;
    if (picture == *(add ? Icon_Add_Activated() : Icon_Remove_Activated()))
        return FavLook::Lit;
    if (picture == *(add ? Icon_Add_Deactivated() : Icon_Remove_Deactivated()))
        return FavLook::Rest;
    qFatal("row %d shows a picture of no button", row);
}

// The rows drawn lit or pressed; every other row shows its button at rest.
QList<int> favRowsNotAtRest(const tw::ListBox& list)
{
    QList<int> rows;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (favLookOf(list, row) != FavLook::Rest)
            rows << row;
    }
    return rows;
}

// A point of the list's viewport, x given from the list's left edge as the
// handlers count it, in the middle of the row's height; row -1 is the first
// row's height below the last row.
QPoint favAt(const tw::ListBox& list, int row, int x)
{
    const int y = row >= 0 ? list.visualRect(list.model()->index(row, 0)).center().y()
                           : list.visualRect(list.model()->index(list.RowCount() - 1, 0)).center().y()
                                 + list.DefaultRowHeight();
    return QPoint(x - list.viewport()->x(), y);
}

// The pointer moved over the list with no button down.
void favHover(tw::ListBox& list, int row, int x)
{
    QTest::mouseMove(list.viewport(), favAt(list, row, x));
    tw::test::settle();
}

QString favSelectedPath(const tw::ListBox& list)
{
    return list.ListIndex() < 0 ? u"(none)"_qs : list.Cell(list.ListIndex(), 1);
}

const QStringList kFavThree{u"/a"_qs, u"/b"_qs, u"/c"_qs};

} // namespace

Q_DECLARE_METATYPE(FavLook)

class TestFavoritesRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    // One button at most is lit: the one whose strip (x from 1 to 19) the
    // pointer is over; over no row the last lit one stays lit.
    void theButtonUnderThePointerLights_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("x");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("another remove button") << 1 << 10 << QList<int>{1};
        QTest::newRow("x 1") << 2 << 1 << QList<int>{2};
        QTest::newRow("x 19") << 2 << 19 << QList<int>{2};
        QTest::newRow("x 20") << 2 << 20 << QList<int>{};
        QTest::newRow("the path") << 1 << 200 << QList<int>{};
        QTest::newRow("the add button") << 3 << 10 << QList<int>{3};
        QTest::newRow("the add row's text") << 3 << 200 << QList<int>{};
        QTest::newRow("below the rows") << -1 << 10 << QList<int>{0};
    }
    void theButtonUnderThePointerLights()
    {
        QFETCH(int, row);
        QFETCH(int, x);
        QFETCH(QList<int>, lit);
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open(kFavThree);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        favHover(list, 0, 10);
        QCOMPARE(favRowsNotAtRest(list), QList<int>{0});
        QCOMPARE(favLookOf(list, 0), FavLook::Lit);
        favHover(list, row, x);
        QCOMPARE(favRowsNotAtRest(list), lit);
        for (int shown : lit)
            QCOMPARE(favLookOf(list, shown), FavLook::Lit);
        QCOMPARE(list.RowCount(), 4);
    }

    // Leaving the list puts every button back to rest and ends a press.
    void leavingTheListRestsTheButtons()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open(kFavThree);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        favHover(list, 1, 10);
        QCOMPARE(favRowsNotAtRest(list), QList<int>{1});
        QTest::mouseMove(editor->PB_Ok().get());
        tw::test::settle();
        QCOMPARE(favRowsNotAtRest(list), QList<int>{});
        QVERIFY(!editor->Status_MouseDown);
    }

    // A press, one drag and a release, each at (row, x): what the pressed row
    // shows while dragged, whether the press was claimed (the row is then not
    // selected), and what the release leaves.
    void pressDragAndRelease_data()
    {
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("dragRow");
        QTest::addColumn<int>("dragX");
        QTest::addColumn<FavLook>("pressedRowLook");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QList<int>>("notAtRest");
        // The row still recorded as pressed after the release; -1 a press on
        // no row, -2 no press held.
        QTest::addColumn<int>("heldRow");
        const QStringList three = kFavThree;
        // Removing leaves the row that moves up with the picture it had.
        QTest::newRow("remove, released on it") << 0 << 10 << 0 << 12 << FavLook::Pressed
                                                << QStringList{u"/b"_qs, u"/c"_qs} << u"/c"_qs << false
                                                << QList<int>{} << -2;
        QTest::newRow("remove at x 1") << 2 << 1 << 2 << 1 << FavLook::Pressed << QStringList{u"/a"_qs, u"/b"_qs}
                                       << u"(none)"_qs << false << QList<int>{} << -2;
        QTest::newRow("remove at x 19") << 1 << 19 << 1 << 19 << FavLook::Pressed
                                        << QStringList{u"/a"_qs, u"/c"_qs} << u"/c"_qs << false << QList<int>{} << -2;
        QTest::newRow("dragged off the strip") << 0 << 10 << 0 << 40 << FavLook::Rest << three << u"/c"_qs
                                               << false << QList<int>{} << -2;
        QTest::newRow("dragged to x 20") << 0 << 10 << 0 << 20 << FavLook::Rest << three << u"/c"_qs << false
                                         << QList<int>{} << -2;
        QTest::newRow("released on another button") << 0 << 10 << 1 << 10 << FavLook::Rest << three << u"/c"_qs
                                                    << false << QList<int>{1} << -2;
        // The add row's button lit at the release moves down with the add row.
        QTest::newRow("add, released on it") << 3 << 10 << 3 << 10 << FavLook::Pressed
                                             << QStringList{u"/a"_qs, u"/b"_qs, u"/c"_qs, QString()} << QString()
                                             << true << QList<int>{4} << -2;
        QTest::newRow("add, pressed on its text") << 3 << 200 << 3 << 10 << FavLook::Pressed
                                                  << QStringList{u"/a"_qs, u"/b"_qs, u"/c"_qs, QString()}
                                                  << QString() << true << QList<int>{4} << -2;
        QTest::newRow("the add row's text, claimed") << 3 << 200 << 3 << 200 << FavLook::Rest << three << u"/c"_qs
                                                     << false << QList<int>{} << -2;
        // Left to the list, which selects the row and edits a path.
        QTest::newRow("a path") << 1 << 200 << 1 << 200 << FavLook::Rest << three << u"/b"_qs << true
                                << QList<int>{} << 1;
        QTest::newRow("x 20, beside the button") << 1 << 20 << 1 << 20 << FavLook::Rest << three << u"/b"_qs
                                                 << false << QList<int>{} << 1;
        QTest::newRow("x 0, the list's edge") << 1 << 0 << 1 << 0 << FavLook::Rest << three << u"/c"_qs << false
                                              << QList<int>{} << -1;
    }
    void pressDragAndRelease()
    {
        QFETCH(int, pressRow);
        QFETCH(int, pressX);
        QFETCH(int, dragRow);
        QFETCH(int, dragX);
        QFETCH(FavLook, pressedRowLook);
        QFETCH(QStringList, paths);
        QFETCH(QString, selected);
        QFETCH(bool, editing);
        QFETCH(QList<int>, notAtRest);
        QFETCH(int, heldRow);
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open(kFavThree);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QCOMPARE(favSelectedPath(list), u"/c"_qs);

        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, favAt(list, pressRow, pressX));
        QTest::mouseMove(list.viewport(), favAt(list, dragRow, dragX));
        QCOMPARE(favLookOf(list, pressRow), pressedRowLook);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, favAt(list, dragRow, dragX));
        tw::test::settle();
        // A claimed press ends with its release; one the list took stays
        // recorded, and one on no row records row -1.
        QCOMPARE(editor->Status_MouseDown, heldRow >= 0);
        if (heldRow != -2)
            QCOMPARE(editor->Status_MouseDown_Row, heldRow);
        QCOMPARE(FavoritesFixture::shownPaths(list), paths);
        QCOMPARE(list.RowTag(list.RowCount() - 1).toString(), u"1"_qs);
        QCOMPARE(favSelectedPath(list), selected);
        QCOMPARE(list.IsEditing(), editing);
        QCOMPARE(favRowsNotAtRest(list), notAtRest);
    }

    // Off the strip the held button rests, back on it it is pressed again,
    // and the release there removes its row.
    void draggingOffTheButtonAndBack()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open(kFavThree);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, favAt(list, 1, 10));
        QCOMPARE(favLookOf(list, 1), FavLook::Pressed);
        QTest::mouseMove(list.viewport(), favAt(list, 1, 60));
        QCOMPARE(favRowsNotAtRest(list), QList<int>{});
        QTest::mouseMove(list.viewport(), favAt(list, 1, 5));
        QCOMPARE(favRowsNotAtRest(list), QList<int>{1});
        QCOMPARE(favLookOf(list, 1), FavLook::Pressed);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, favAt(list, 1, 5));
        tw::test::settle();
        QCOMPARE(FavoritesFixture::shownPaths(list), (QStringList{u"/a"_qs, u"/c"_qs}));
    }

    // A press on a path is recorded though the list handles it: over its own
    // button the pointer then shows the pressed picture, until it leaves the
    // list. Only the picture changes.
    void aPressOnAPathThenItsButton()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open(kFavThree);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, favAt(list, 1, 200));
        tw::test::settle();
        QVERIFY(editor->Status_MouseDown);
        QCOMPARE(editor->Status_MouseDown_Row, 1);
        favHover(list, 1, 10);
        QCOMPARE(favLookOf(list, 1), FavLook::Pressed);
        favHover(list, 0, 10);
        QCOMPARE(favRowsNotAtRest(list), QList<int>{0});
        QCOMPARE(favLookOf(list, 0), FavLook::Lit);
        QTest::mouseMove(editor->PB_Cancel().get());
        tw::test::settle();
        favHover(list, 1, 10);
        QCOMPARE(favLookOf(list, 1), FavLook::Lit);
        QCOMPARE(FavoritesFixture::shownPaths(list), kFavThree);
    }

    // The loaded rows end with the last favourite selected and brought up;
    // each add opens a new row above the add row, selected, at the top of
    // the view as far as the list scrolls, for typing; the empty ones are
    // not stored.
    void addingRowsToALongList()
    {
        FavoritesFixture f;
        QStringList many;
        for (int i = 0; i < 30; ++i)
            many << u"/folder%1"_qs.arg(i, 2, 10, QChar(u'0'));
        Dlg_EditFavorites* editor = f.open(many);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        const int bottom = list.verticalScrollBar()->maximum();
        QVERIFY(bottom > 0);
        // Brought up as far as the list scrolled before the add row came.
        QCOMPARE(list.ListIndex(), 29);
        QCOMPARE(list.ScrollPosition(), bottom - 1);
        list.SetScrollPosition(bottom);

        for (int added = 0; added < 2; ++added) {
            const int addRow = list.RowCount() - 1;
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, favAt(list, addRow, 10));
            tw::test::settle();
            QCOMPARE(list.RowCount(), addRow + 2);
            QCOMPARE(list.ListIndex(), addRow);
            QCOMPARE(list.Cell(addRow, 1), QString());
            QVERIFY(list.IsEditing());
            QCOMPARE(list.ScrollPosition(), std::min(addRow, list.verticalScrollBar()->maximum()));
            QCOMPARE(list.RowTag(addRow + 1).toString(), u"1"_qs);
        }
        editor->PB_Ok()->Push();
        tw::test::settle();
        QCOMPARE(FavoritesFixture::storedFavorites(), many);
    }

    // Removing every favourite leaves the add row; OK then stores none and
    // still writes the file.
    void removingEveryFavorite()
    {
        FavoritesFixture f;
        QVERIFY(FavoritesFixture::writeMarkerPrefs());
        QPointer<Dlg_EditFavorites> editor = f.open({u"/a"_qs, u"/b"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, favAt(list, 0, 10));
            tw::test::settle();
        }
        QCOMPARE(list.RowCount(), 1);
        QCOMPARE(list.RowTag(0).toString(), u"1"_qs);
        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        QVERIFY(App().Prefs_FileLocalListFavorites.isEmpty());
        QVERIFY(FavoritesFixture::prefsBytes() != FavoritesFixture::markerBytes());
        QCOMPARE(FavoritesFixture::storedFavorites(), QStringList());
    }

    // A text fills the new row's path and opens no editor; none opens it.
    // Removing row -1 does nothing, and a remembered row the list no longer
    // has is passed over when the pointer leaves.
    void theRowOperations()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open({u"/a"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        editor->Interface_PathList_AddRow(0, u"/given"_qs);
        QCOMPARE(list.Cell(0, 1), u"/given"_qs);
        QVERIFY(!list.IsEditing());
        QCOMPARE(list.RowPicture(0), *Icon_Remove_Deactivated());
        editor->Interface_PathList_AddRow(1, QString());
        QVERIFY(list.IsEditing());
        QCOMPARE(list.ListIndex(), 1);
        editor->Interface_PathList_RemoveRow(-1);
        QCOMPARE(list.RowCount(), 4);

        favHover(list, 3, 10);
        QCOMPARE(editor->LastMouseOverRow, 3);
        list.RemoveRow(3);
        list.RemoveRow(2);
        QTest::mouseMove(editor->PB_Ok().get());
        tw::test::settle();
        QCOMPARE(favRowsNotAtRest(list), QList<int>{});
        QVERIFY2(f.main.bar.fresh.systemLog.isEmpty(), qPrintable(f.main.bar.fresh.systemLog.join(u'\n')));
    }
};

TW_TEST_MAIN(TestFavoritesRows)
#include "tst_favorites_rows.moc"
