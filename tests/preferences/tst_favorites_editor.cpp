/*
 * Exercises the favourites editor through clicks, keys and window activation, and checks what it
 * leaves in three places: the rows of its list, the application's array
 * Prefs_FileLocalListFavorites, and the preferences file. A test opens the editor through a
 * FavoritesFixture with a given list, changes cells, ends the editor, and calls settle() before it
 * looks at the result. Where a rewritten file must be told from an untouched one, marker bytes are
 * written before the editor opens and compared afterwards. Further tests check the layout, the
 * headings, the reuse of an open editor and the painted colours, the last by grabbing single cells
 * as images.
 */
#include "favorites_fixture.h"

#include "support/list_cell_entry.h"
#include "support/message_box_picture.h"

#include <QLineEdit>
#include <QtTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

namespace {

// How a test ends the editor without OK.
enum class FavEnding { CancelButton, CloseBox, EscapeKey };

// Callers check right after this returns that the editor has been destroyed, so neither the
// reference passed in nor a list taken from it may be used afterwards.
void favEnd(Dlg_EditFavorites& editor, FavEnding ending)
{
    switch (ending) {
    case FavEnding::CancelButton:
        QTest::mouseClick(editor.PB_Cancel().get(), Qt::LeftButton);
        break;
    case FavEnding::CloseBox:
        editor.close();
        break;
    case FavEnding::EscapeKey:
        // The key goes to whichever widget has the focus, as from a keyboard. focusWidget() is
        // null when no widget of the application has it, so this ending needs the focus to be in
        // the editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    }
    tw::test::settle();
}

// A control's rectangle in the window's content coordinates.
QRect favRectOf(const Dlg_EditFavorites& editor, const QWidget& control)
{
    // pos() is relative to the control's parent, so the mapping starts at the parent, not at the
    // control. It holds for a control nested at any depth, provided Content() is the parent or one
    // of its ancestors.
    return QRect(control.parentWidget()->mapTo(editor.Content(), control.pos()), control.size());
}

// The cell of that row and column as drawn.
QImage favCell(tw::ListBox& list, int row, int column)
{
    // visualRect() answers in viewport coordinates, hence the grab from the viewport and not from
    // the list. The row must be scrolled into view. RGB32 gives every pixel the same opaque alpha,
    // so pixels differ by colour alone.
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return list.viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
}

// The brightest and the darkest pixel of an image, by their grey value.
int favGrey(QRgb pixel)
{
    // A plain mean in whole numbers, without weights: 0x2E8AF7 gives (46 + 138 + 247) / 3 = 143.
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}
// Scans every pixel and keeps the first of equally grey ones, as the comparison is strict. The
// image must not be empty, because pixel (0, 0) is the starting value. The alpha byte is masked
// off, so the result compares directly with a 0xRRGGBB number.
QRgb favExtreme(const QImage& image, bool brightest)
{
    QRgb best = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (brightest ? favGrey(p) > favGrey(best) : favGrey(p) < favGrey(best))
                best = p;
        }
    }
    return best & 0xFFFFFF;
}

} // namespace

// Lets the enum be a test data column. It stands outside the unnamed namespace because the macro
// specializes a Qt template, which must be done at global scope.
Q_DECLARE_METATYPE(FavEnding)

class TestFavoritesEditor : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so every window is built with the same style and its
    // measures and pixels do not depend on the desktop's.
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    // The rows and the application's array come sorted ignoring case,
    // whatever the editor's ending; without OK nothing is written.
    void openingSortsAndNoOkStoresNothing_data()
    {
        QTest::addColumn<FavEnding>("ending");
        QTest::newRow("Cancel") << FavEnding::CancelButton;
        QTest::newRow("close box") << FavEnding::CloseBox;
        QTest::newRow("Escape") << FavEnding::EscapeKey;
    }
    void openingSortsAndNoOkStoresNothing()
    {
        QFETCH(FavEnding, ending);
        FavoritesFixture f;
        QVERIFY(FavoritesFixture::writeMarkerPrefs());
        const QStringList sorted{u"/Alpha"_qs, u"/alpha2"_qs, u"/beta"_qs, u"/Zeta"_qs};
        // The QPointer turns null when the editor is destroyed, so the later check on it proves
        // deletion, not mere hiding. The paths tell the two sort orders apart: by character code
        // /Zeta would come before /alpha2, ignoring case it comes last.
        QPointer<Dlg_EditFavorites> editor = f.open({u"/Zeta"_qs, u"/beta"_qs, u"/Alpha"_qs, u"/alpha2"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QCOMPARE(FavoritesFixture::shownPaths(list), sorted);
        QCOMPARE(App().Prefs_FileLocalListFavorites, sorted);
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(list.RowTag(row).toString(), u"0"_qs);
            QVERIFY(list.RowPicture(row) == *Icon_Remove_Deactivated());
        }
        // Four favourites and one more row at the end, the add row: its tag is "1" where a
        // favourite's is "0", and both its cells are empty. The selection is on row 3, the last
        // favourite, not on the add row.
        QCOMPARE(list.RowCount(), 5);
        QCOMPARE(list.RowTag(4).toString(), u"1"_qs);
        QVERIFY(list.RowPicture(4) == *Icon_Add_Deactivated());
        QCOMPARE(list.Cell(4, 0), QString());
        QCOMPARE(list.Cell(4, 1), QString());
        QCOMPARE(list.ListIndex(), 3);
        QCOMPARE(editor->ParentWindow.get(), static_cast<MainWindowApi*>(&f.main.w()));

        // One path changed and one row removed, so an ending that stored the rows by mistake would
        // show in the array and in the file.
        list.SetCell(0, 1, u"/edited"_qs);
        list.RemoveRow(1);
        favEnd(*editor, ending);
        QVERIFY(!editor);
        // The array keeps the order it was given at opening, while the file still holds the marker
        // bytes: the sorting by itself writes nothing.
        QCOMPARE(App().Prefs_FileLocalListFavorites, sorted);
        QCOMPARE(FavoritesFixture::prefsBytes(), FavoritesFixture::markerBytes());
    }

    // OK stores what the rows hold: trimmed, without the blank ones,
    // duplicates kept, sorted ignoring case; the file is written even when
    // nothing is left.
    void okStoresTheRows_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList() << QStringList() << QStringList();
        QTest::newRow("held out of order") << QStringList{u"/c"_qs, u"/A"_qs, u"/b"_qs} << QStringList()
                                           << QStringList{u"/A"_qs, u"/b"_qs, u"/c"_qs};
        // The typed texts go to the rows as sorted at opening: /a becomes "  /z  " and /b becomes
        // "\t/m ". Trimming has to come before sorting, or the leading blanks would decide the
        // order.
        QTest::newRow("trimmed, then sorted") << QStringList{u"/a"_qs, u"/b"_qs}
                                              << QStringList{u"  /z  "_qs, u"\t/m "_qs}
                                              << QStringList{u"/m"_qs, u"/z"_qs};
        QTest::newRow("blank rows dropped") << QStringList{u"/a"_qs, u"/b"_qs, u"/c"_qs}
                                            << QStringList{u"   "_qs, u"/b"_qs, QString()}
                                            << QStringList{u"/b"_qs};
        QTest::newRow("duplicates kept") << QStringList{u"/a"_qs, u"/b"_qs} << QStringList{u"/b"_qs, u"/b"_qs}
                                         << QStringList{u"/b"_qs, u"/b"_qs};
        // With one favourite, row 1 is the add row. A text put into its cell is not a favourite,
        // so OK passes over it.
        QTest::newRow("the add row's cell") << QStringList{u"/a"_qs} << QStringList{u"/a"_qs, u"/on-the-add-row"_qs}
                                            << QStringList{u"/a"_qs};
        // Only the ends are trimmed; the blank inside "/x y" belongs to the path.
        QTest::newRow("TABs and line breaks around a path trimmed")
            << QStringList{u"/a"_qs} << QStringList{u"\t/x y\r\n"_qs} << QStringList{u"/x y"_qs};
    }
    void okStoresTheRows()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        FavoritesFixture f;
        QVERIFY(FavoritesFixture::writeMarkerPrefs());
        QPointer<Dlg_EditFavorites> editor = f.open(stored);
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        for (int row = 0; row < typed.size(); ++row)
            list.SetCell(row, 1, typed.at(row));
        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        QCOMPARE(App().Prefs_FileLocalListFavorites, expected);
        // Compared with the marker because an empty list alone could not show whether the file was
        // written at all.
        QVERIFY(FavoritesFixture::prefsBytes() != FavoritesFixture::markerBytes());
        QCOMPARE(FavoritesFixture::storedFavorites(), expected);
    }

    // A preferences file that cannot be replaced (a folder in its place) is
    // logged; OK still takes the list and closes the editor.
    void anUnreplaceableFileIsLoggedAndOkCloses()
    {
        FavoritesFixture f;
        QPointer<Dlg_EditFavorites> editor = f.open({u"/b"_qs, u"/a"_qs});
        QVERIFY(editor);
        // The file has to go first, since mkpath() fails where a plain file has the name. The
        // result of remove() can be ignored: a file still there makes the next check fail.
        QFile::remove(FavoritesFixture::prefsPath());
        QVERIFY(QDir().mkpath(FavoritesFixture::prefsPath()));
        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        QCOMPARE(App().Prefs_FileLocalListFavorites, QStringList({u"/a"_qs, u"/b"_qs}));
        const QStringList log = f.main.bar.fresh.errorLogLines();
        QVERIFY2(!log.isEmpty() && log.last().contains(u"[Main] Prefs_Save (method) - "), qPrintable(log.join(u'\n')));
        // Frees the path for the tests that follow. rmdir() removes only an empty folder, so it
        // also shows that the failed save left nothing inside.
        QVERIFY(QDir().rmdir(FavoritesFixture::prefsPath()));
    }

    // A TAB, CR or LF inside a path would end the value in the file there,
    // and taking it out would name another folder: OK refuses the entry,
    // says why, and opens it for editing; nothing is stored until it is mended.
    void anEntryTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The second column is how the message prints the entry: a visible sign replaces each
        // character that cannot be stored, and a carriage return with its line feed gives one
        // sign, not two.
        QTest::newRow("a TAB") << u"/pasted\tname"_qs << u"/pasted⇥name"_qs;
        QTest::newRow("a line feed") << u"/pasted\nname"_qs << u"/pasted↵name"_qs;
        QTest::newRow("a carriage return and line feed") << u"/pasted\r\nname"_qs << u"/pasted↵name"_qs;
    }
    void anEntryTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        FavoritesFixture f;
        QVERIFY(FavoritesFixture::writeMarkerPrefs());
        QPointer<Dlg_EditFavorites> editor = f.open({u"/a"_qs, u"/b"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QVERIFY(ListCell_Enter(list, 1, 1, pasted));

        // Has to be in place before OK is clicked, because that click brings up the message box,
        // and pictured is read once the click is over.
        tw::test::ScriptedModal modal;
        bool pictured = false;
        modal.OnMessageDialog(
            MessageBox_Pictured(FavoritesFixture::picturePath(u"favorites-editor-refused-alert"_qs), pictured));
        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(pictured);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal.MessageDialogs().constFirst();
        QCOMPARE(box.title, u"Warning"_qs);
        QCOMPARE(box.message, u"The entry \"%1\" cannot be stored."_qs.arg(shown));
        QCOMPARE(box.explanation, u"The preferences file cannot hold a tab or a line break inside an entry: "
                                  u"take it out, then press OK again."_qs);
        // The refused entry is selected and open for editing, while the array and the file below
        // are still as they were before OK.
        QCOMPARE(list.ListIndex(), 1);
        QVERIFY(list.IsEditing());
        QCOMPARE(App().Prefs_FileLocalListFavorites, (QStringList{u"/a"_qs, u"/b"_qs}));
        QCOMPARE(FavoritesFixture::prefsBytes(), FavoritesFixture::markerBytes());
        // The picture has one file name for all data rows, so only one row saves it.
        if (QTest::currentDataTag() == u"a TAB"_qs)
            QVERIFY(FavoritesFixture::savePicture(*editor, u"favorites-editor-refused"_qs));

        // Mended, it is stored as typed.
        auto* field = list.findChild<QLineEdit*>();
        // The cell's text field is looked up as a child of the list, which relies on the refusal
        // having left that cell open for editing.
        QVERIFY(field);
        field->setText(u"/pasted name"_qs);
        // Return in the field ends the cell's editing and does not press OK; the editor is still
        // needed for the click below. The cell is polled for up to 10 seconds, as the text need
        // not be there at once.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(list.Cell(1, 1), u"/pasted name"_qs, 10000);
        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        // Still one message in all: the second OK raised none.
        QCOMPARE(modal.MessageDialogs().size(), 1);
        QCOMPARE(FavoritesFixture::storedFavorites(), (QStringList{u"/a"_qs, u"/pasted name"_qs}));
    }

    // Return presses OK wherever the focus is in the list.
    void returnPressesOk()
    {
        FavoritesFixture f;
        QPointer<Dlg_EditFavorites> editor = f.open({u"/b"_qs, u"/a"_qs});
        QVERIFY(editor);
        editor->LB_Paths()->setFocus();
        QTest::keyClick(editor->LB_Paths().get(), Qt::Key_Return);
        tw::test::settle();
        QVERIFY(!editor);
        // Closing alone would not tell OK from Cancel, so the stored list is compared as well.
        QCOMPARE(FavoritesFixture::storedFavorites(), (QStringList{u"/a"_qs, u"/b"_qs}));
    }

    // The design's places, the buttons swapped and 24 high; enlarging moves
    // nothing, and the window does not shrink below its design size.
    void theWindowAndItsControls()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open({u"/a"_qs});
        QVERIFY(editor);
        QCOMPARE(editor->Title(), u"Favorites"_qs);
        QVERIFY(editor->HasCloseBox());
        QVERIFY(editor->HasMinimizeBox());
        QVERIFY(!editor->HasMaximizeBox());
        QVERIFY(editor->Resizable());
        QCOMPARE(QSize(editor->Width(), editor->Height()), QSize(600, 410));
        QCOMPARE(editor->MinimumContentSize(), QSize(600, 410));
        QCOMPARE(editor->MaximumContentSize(), QSize(32000, 32000));
        QCOMPARE(editor->PB_Ok()->Caption(), u"OK"_qs);
        QCOMPARE(editor->PB_Cancel()->Caption(), u"Cancel"_qs);
        QVERIFY(editor->PB_Ok()->Default);
        QVERIFY(editor->PB_Cancel()->Cancel);
        // The tab order runs list, Cancel, OK, although OK stands to the left of Cancel.
        QCOMPARE(editor->TabIndex(editor->LB_Paths().get()), 0);
        QCOMPARE(editor->TabIndex(editor->PB_Cancel().get()), 1);
        QCOMPARE(editor->TabIndex(editor->PB_Ok().get()), 2);
        tw::ListBox& list = *editor->LB_Paths();
        QCOMPARE(list.Heading(0), u" "_qs);
        QCOMPARE(list.Heading(1), u"Path"_qs);
        QCOMPARE(list.ColumnTypeAt(1), tw::ListBox::ColumnType::EditableTextField);
        QCOMPARE(list.ColumnWidth(0), 24);

        // Cancel ends at 488 + 92 = 580, flush with the list's right edge at 20 + 560. OK ends at
        // 384 + 92 = 476, which leaves a gap of 12 between the buttons.
        const QRect listRect(20, 14, 560, 338), okRect(384, 368, 92, 24), cancelRect(488, 368, 92, 24);
        QCOMPARE(favRectOf(*editor, list), listRect);
        QCOMPARE(favRectOf(*editor, *editor->PB_Ok()), okRect);
        QCOMPARE(favRectOf(*editor, *editor->PB_Cancel()), cancelRect);

        editor->SetWidth(900);
        editor->SetHeight(700);
        tw::test::settle();
        QCOMPARE(QSize(editor->Width(), editor->Height()), QSize(900, 700));
        QCOMPARE(favRectOf(*editor, list), listRect);
        QCOMPARE(favRectOf(*editor, *editor->PB_Ok()), okRect);
        QCOMPARE(favRectOf(*editor, *editor->PB_Cancel()), cancelRect);

        // Both sizes asked for are below the minimum, so each is brought back to its design value.
        editor->SetWidth(300);
        editor->SetHeight(200);
        tw::test::settle();
        QCOMPARE(QSize(editor->Width(), editor->Height()), QSize(600, 410));
    }

    // A click on either heading leaves the rows in their order.
    void theHeadingsDoNotSort()
    {
        FavoritesFixture f;
        Dlg_EditFavorites* editor = f.open({u"/a"_qs, u"/b"_qs, u"/c"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        QHeaderView& header = *list.header();
        // The Path heading is clicked twice because the rows are already in ascending order: a
        // first sort would change nothing visible, and only a second, descending one would show.
        for (int column : {0, 1, 1}) {
            const QPoint heading(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                                 header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, heading);
            tw::test::settle();
            QCOMPARE(FavoritesFixture::shownPaths(list), (QStringList{u"/a"_qs, u"/b"_qs, u"/c"_qs}));
            QCOMPARE(list.SortingColumn(), -1);
        }
    }

    // "Edit..." again gives the open editor as it is, still belonging to the
    // main window that opened it; once closed, the next is new and loads anew.
    void aSecondEditReturnsTheOpenEditor()
    {
        FavoritesFixture f;
        QPointer<Dlg_EditFavorites> editor = f.open({u"/a"_qs});
        QVERIFY(editor);
        editor->LB_Paths()->SetCell(0, 1, u"/edited"_qs);
        // Cleared so that a call which set the parent again on the open editor would be caught:
        // the editor must still name the main window below.
        App().ParentWindow = nullptr;
        QCOMPARE(&Dlg_EditFavorites_Instance(), editor.data());
        QCOMPARE(editor->LB_Paths()->Cell(0, 1), u"/edited"_qs);
        QCOMPARE(editor->ParentWindow.get(), static_cast<MainWindowApi*>(&f.main.w()));

        QTest::mouseClick(editor->PB_Cancel().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        Dlg_EditFavorites& next = Dlg_EditFavorites_Instance();
        // The new editor shows /a, so the cancelled "/edited" is gone. Its parent is null because
        // the application's ParentWindow was still cleared when it was created.
        QCOMPARE(FavoritesFixture::shownPaths(*next.LB_Paths()), QStringList{u"/a"_qs});
        QVERIFY(next.ParentWindow.IsNull());
    }

    // A folder added to the favourites while the editor is open (as the
    // local list's "Add to Favorites" does) gets a row when the editor is
    // active again, or at OK, and OK keeps it; a folder the user removed does
    // not come back, and one already shown is not shown twice.
    void favoritesAddedMeanwhileAreKept_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("backToTheEditor");
        QTest::addColumn<QStringList>("rowsBeforeOk");
        QTest::addColumn<QStringList>("expected");
        // The added folder is appended after the existing rows, above the add row, and moves to
        // its sorted place only at OK.
        QTest::newRow("back to the editor") << u"/new"_qs << true
                                            << QStringList{u"/b"_qs, u"/typed"_qs, u"/new"_qs}
                                            << QStringList{u"/b"_qs, u"/new"_qs, u"/typed"_qs};
        // Here the editor is not activated again, so its rows are not compared before OK, and OK
        // itself has to take in the new folder.
        QTest::newRow("OK at once") << u"/new"_qs << false << QStringList{u"/b"_qs, u"/typed"_qs}
                                    << QStringList{u"/b"_qs, u"/new"_qs, u"/typed"_qs};
        QTest::newRow("removed by the user") << u"/removed"_qs << true << QStringList{u"/b"_qs, u"/typed"_qs}
                                             << QStringList{u"/b"_qs, u"/typed"_qs};
        QTest::newRow("typed in the editor") << u"/typed"_qs << true << QStringList{u"/b"_qs, u"/typed"_qs}
                                             << QStringList{u"/b"_qs, u"/typed"_qs};
        // As the file system tells folders apart: by case.
        QTest::newRow("another case of one typed") << u"/Typed"_qs << true
                                                   << QStringList{u"/b"_qs, u"/typed"_qs, u"/Typed"_qs}
                                                   << QStringList{u"/b"_qs, u"/typed"_qs, u"/Typed"_qs};
    }
    void favoritesAddedMeanwhileAreKept()
    {
        QFETCH(QString, added);
        QFETCH(bool, backToTheEditor);
        QFETCH(QStringList, rowsBeforeOk);
        QFETCH(QStringList, expected);
        FavoritesFixture f;
        QPointer<Dlg_EditFavorites> editor = f.open({u"/removed"_qs, u"/b"_qs, u"/c"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        // The editor opens sorted as /b, /c, /removed. Removing row 1 takes out /c, and typing
        // over the new row 1 replaces /removed, so the rows are /b and /typed while the
        // application's array still has all three.
        editor->Interface_PathList_RemoveRow(1);
        list.SetCell(1, 1, u"/typed"_qs);

        // The main window's command, on its current folder.
        Dlg_Main& main = f.main.w();
        QVERIFY(f.main.show());
        // With no file selected, the command adds the current folder, which is set on the next
        // line.
        main.LB_Files_Local()->DeselectAllRows();
        main.Status_CurrentPath_Local = added;
        main.Local_Navigation_AddToFavorites(main.LB_Files_Local().get());
        QVERIFY(App().Prefs_FileLocalListFavorites.contains(added));
        // The array already has the folder, but the rows do not follow while the editor stays in
        // the background.
        QCOMPARE(FavoritesFixture::shownPaths(list), (QStringList{u"/b"_qs, u"/typed"_qs}));

        if (backToTheEditor) {
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor.data()));
            QCOMPARE(FavoritesFixture::shownPaths(list), rowsBeforeOk);
            QCOMPARE(list.RowTag(list.RowCount() - 1).toString(), u"1"_qs);
            // Again active: nothing more.
            main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&main));
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor.data()));
            QCOMPARE(FavoritesFixture::shownPaths(list), rowsBeforeOk);
        }
        editor->PB_Ok()->Push();
        tw::test::settle();
        QVERIFY(!editor);
        // /typed and /Typed are equal when case is ignored, and the expected list has them in row
        // order, so the sort must not swap equal paths.
        QCOMPARE(App().Prefs_FileLocalListFavorites, expected);
        QCOMPARE(FavoritesFixture::storedFavorites(), expected);
    }

    // Three rows, the middle one selected: white on the selection's blue,
    // black on the grey and white rows, also under a list palette with white
    // text. In a dark desktop's palette: dark rows (the selection still blue)
    // with text readable on each.
    void thePicture_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void thePicture()
    {
        QFETCH(bool, dark);
        // Declared before the fixture, so the palette is set when the editor is built and is taken
        // back only after the fixture is gone.
        const twtest::ScopedAppPalette palette(dark);
        FavoritesFixture f;
        Dlg_EditFavorites* editor =
            f.open({u"/home/ann/Documents/Projects"_qs, u"/srv/www/site"_qs, u"/tmp/downloads"_qs});
        QVERIFY(editor);
        tw::ListBox& list = *editor->LB_Paths();
        list.SetListIndex(1);
        // The view's own focus frame tints the current row of a focused list.
        editor->PB_Ok()->setFocus();
        tw::test::settle();
        QVERIFY(FavoritesFixture::savePicture(*editor, dark ? u"favorites-editor-dark"_qs : u"favorites-editor"_qs));
        if (dark) {
            for (int row = 0; row < 3; ++row) {
                const twtest::PaintedText painted = twtest::PaintedTextOf(favCell(list, row, 1));
                QVERIFY2(painted.contrast() >= tw::kReadableContrast,
                         qPrintable(painted.text.name() + u" on "_qs + painted.background.name()));
                // lightness() runs from 0 to 255, so this asks for the darker half.
                QVERIFY(painted.background.lightness() < 128);
            }
            // Only the hue is compared, within 3 degrees, since the shade differs from the light
            // look: 0x2E8AF7 has a lightness of (46 + 247) / 2 = 146 and would fail the check
            // above.
            QVERIFY(std::abs(favCell(list, 1, 1).pixelColor(2, 2).hslHue() - QColor(0x2E, 0x8A, 0xF7).hslHue()) <= 3);
            return;
        }

        const QImage selected = favCell(list, 1, 1);
        // Pixel (2, 2) lies near the cell's corner, clear of the text, and gives the background;
        // the brightest pixel then stands for the white text.
        QCOMPARE(selected.pixel(2, 2) & 0xFFFFFF, 0x2E8AF7u);
        QCOMPARE(favExtreme(selected, true), 0xFFFFFFu);
        const QImage even = favCell(list, 0, 1);
        QCOMPARE(even.pixel(2, 2) & 0xFFFFFF, 0xF5F5F5u);
        QCOMPARE(favExtreme(even, false), 0x000000u);
        const QImage evenAgain = favCell(list, 2, 1);
        QCOMPARE(evenAgain.pixel(2, 2) & 0xFFFFFF, 0xF5F5F5u);
        // A limit instead of exact black, as the smoothed edges of thin letters need not reach
        // full black.
        QVERIFY(favGrey(favExtreme(evenAgain, false)) < 0x30);
        // The add row below them: white, no text.
        const QImage addRow = favCell(list, 3, 1);
        // When even the darkest pixel is white, the whole cell is white and nothing is drawn in
        // it.
        QCOMPARE(favExtreme(addRow, false), 0xFFFFFFu);

        // Changes the palette of this list alone. The text must stay dark on the light rows, so
        // its colour may not be taken from the palette's Text role.
        QPalette whiteText = list.palette();
        whiteText.setColor(QPalette::Text, Qt::white);
        list.setPalette(whiteText);
        tw::test::settle();
        QVERIFY(favGrey(favExtreme(favCell(list, 0, 1), false)) < 0x30);
    }
};

// The test class is defined in a .cpp file, so moc's output for it is included below, after the
// class.
TW_TEST_MAIN(TestFavoritesEditor)
#include "tst_favorites_editor.moc"
