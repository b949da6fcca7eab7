// The text-file extension list, driven by real mouse events.

#include "preferences/prefs_fixture.h"

#include "startup/resources/resource_accessors.h"
#include "support/message_box_picture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include "support/test_main.h"

namespace {

// What a row's button picture tells about the pointer: away from it, over it, or holding it down.
enum class PrefsLook { Rest, Lit, Pressed };

// The tag chooses the icons to compare with: "1" marks the add row at the end, other rows carry
// the remove button.
PrefsLook prefsLookOf(tw::ListBox& list, int row)
{
    const tw::Picture picture = list.RowPicture(row);
    const bool add = list.RowTag(row).toString() == u"1";
    if (picture == *(add ? Icon_Add_Pressed() : Icon_Remove_Pressed()))
        return PrefsLook::Pressed;
    if (picture == *(add ? Icon_Add_Activated() : Icon_Remove_Activated()))
        return PrefsLook::Lit;
    // Rest is found by elimination: the picture is neither the pressed nor the lit icon of this
    // kind of row.
    return PrefsLook::Rest;
}

// The looks of all rows, as a text: r rest, l lit, p pressed.
QString prefsLooks(tw::ListBox& list)
{
    // One letter for each row, the add row included: with three extensions "rrlr" means that the
    // button of row 2 is lit.
    QString looks;
    for (int row = 0; row < list.RowCount(); ++row) {
        const PrefsLook look = prefsLookOf(list, row);
        looks += look == PrefsLook::Pressed ? u'p' : look == PrefsLook::Lit ? u'l' : u'r';
    }
    return looks;
}

// Column 1 holds the extension and column 0 the button. The add row's cell is empty, so the
// expected lists end with "".
QStringList prefsExtensions(tw::ListBox& list)
{
    QStringList rows;
    for (int row = 0; row < list.RowCount(); ++row)
        rows << list.Cell(row, 1);
    return rows;
}

// A point of the viewport for the list's own x (header included) on a row.
QPoint prefsAt(tw::ListBox& list, int row, int x)
{
    // The cell gives just the height on the row. The x is measured from the list's left edge, so
    // the viewport's own offset is taken off: with a viewport at 2, x 10 becomes 8.
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    return {x - list.viewport()->x(), cell.center().y()};
}

// Press and release are separate helpers so that a test can look at the pictures in between or let
// go somewhere else. Both go to the viewport, where an item view receives its mouse events.
void prefsPress(tw::ListBox& list, int row, int x)
{
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, prefsAt(list, row, x));
}
void prefsRelease(tw::ListBox& list, int row, int x)
{
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, prefsAt(list, row, x));
}
// A move with the button held (a drag) or without.
void prefsMove(tw::ListBox& list, int row, int x, Qt::MouseButtons held = Qt::NoButton)
{
    const QPoint at = prefsAt(list, row, x);
    // The event is built by hand so that it can carry the held buttons; the button that caused it
    // is NoButton, as for any move. sendEvent() delivers it at once, so the pictures can be
    // compared right after the call.
    QMouseEvent move(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
}
void prefsLeave(tw::ListBox& list)
{
    // The leave event goes to the list itself, unlike the mouse events, which go to its viewport.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
}

} // namespace

class TestDlgPrefsTextFiles : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<PrefsFixture>(); }
    void cleanup() { fixture.reset(); }

    void load_sortsTheRowsAndEndsWithTheAddRow()
    {
        fixture->app().Prefs_TextFile_Ext = u"txt,css,Bat"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        QCOMPARE(prefsExtensions(list), (QStringList{"Bat", "css", "txt", ""}));
        QCOMPARE(list.RowTag(0).toString(), u"0"_qs);
        QCOMPARE(list.RowTag(3).toString(), u"1"_qs);
        // The last extension is chosen on loading, not the add row below it.
        QCOMPARE(list.ListIndex(), 2);
        QCOMPARE(prefsLooks(list), u"rrrr"_qs);
        // Serializing follows the rows as shown, so the sorted order is what gets stored; the add
        // row contributes nothing.
        QCOMPARE(d.FileTypes_Serialize(), u"Bat,css,txt"_qs);
    }

    // The setting, the cells typed over (row: text), what OK stores and what
    // the next opening shows.
    void serialize_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("reopened");
        QTest::newRow("unchanged") << "txt,css,bat" << QStringList{} << "bat,css,txt"
                                   << QStringList{"bat", "css", "txt", ""};
        QTest::newRow("duplicates stay") << "c,c" << QStringList{} << "c,c" << QStringList{"c", "c", ""};
        // The text after the colon is " txt ", with a blank on both sides.
        QTest::newRow("trimmed") << "txt" << QStringList{"0: txt "} << "txt" << QStringList{"txt", ""};
        QTest::newRow("leading dot") << "txt" << QStringList{"0:.txt"} << ".txt" << QStringList{".txt", ""};
        // A cell is not split while the window is open. Its comma joins the stored text as it is,
        // and the next loading reads two extensions from it.
        QTest::newRow("a comma makes two") << "txt" << QStringList{"0:a,b"} << "a,b" << QStringList{"a", "b", ""};
        // The empty element still gets a row when loaded; it is OK that drops it.
        QTest::newRow("empty element dropped") << "a,,b" << QStringList{} << "a,b" << QStringList{"a", "b", ""};
        QTest::newRow("blank dropped") << "a,b" << QStringList{"0:   "} << "b" << QStringList{"b", ""};
        QTest::newRow("a TAB around it trimmed") << "a" << QStringList{"0:\ttxt\t"} << "txt" << QStringList{"txt", ""};
        // Without extensions the list consists of the add row alone.
        QTest::newRow("empty setting") << "" << QStringList{} << "" << QStringList{""};
    }
    void serialize()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, reopened);
        fixture->app().Prefs_TextFile_Ext = setting;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        // Before OK the empty element is a row of its own, sorted to the top; the last "" is the
        // add row.
        if (setting == u"a,,b")
            QCOMPARE(prefsExtensions(list), (QStringList{"", "a", "b", ""}));
        for (const QString& edit : typed)
            list.SetCell(edit.section(u':', 0, 0).toInt(), 1, edit.section(u':', 1));
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(fixture->app().Prefs_TextFile_Ext, stored);
        QCOMPARE(PrefsFixture::fileValue(u"TextFileExtensions"_qs), stored);
        // A second window, loaded from what OK stored, shows how the text is split and sorted
        // again.
        Dlg_Prefs& again = fixture->open();
        QCOMPARE(prefsExtensions(*again.LB_TextFiles()), reopened);
        QVERIFY(PrefsFixture::push(*again.PB_Cancel()));
    }

    // An extension holding a TAB or a line break cannot be stored as typed:
    // OK refuses it, says why and opens it for editing; the window stays,
    // and neither the setting nor the file changes.
    void anExtensionTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The message has to show what cannot be seen: the TAB appears as ⇥, and the two
        // characters of "\r\n" appear as a single ↵.
        QTest::newRow("a TAB") << u"t\txt"_qs << u"t⇥xt"_qs;
        QTest::newRow("a line end") << u"ht\r\nml"_qs << u"ht↵ml"_qs;
    }
    void anExtensionTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        fixture->app().Prefs_TextFile_Ext = u"css,txt"_qs;
        // Saved first, so that the file has known lines to compare with after the refusal.
        fixture->app().Prefs_Save();
        const QStringList lines = PrefsFixture::fileLines();
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        list.SetCell(1, 1, typed);
        // The script has to be in place before OK is pushed, because the message box opens and is
        // answered within that push.
        tw::test::ScriptedModal modal;
        bool pictured = false;
        modal.OnMessageDialog(
            MessageBox_Pictured(Dialog_PicturePath(u"preferences-extension-refused-alert"_qs), pictured));
        // push() gives false here because the window stays open after the refusal.
        QVERIFY(!PrefsFixture::push(*d.PB_Ok()));
        QVERIFY(pictured);
        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal.MessageDialogs().constFirst();
        QCOMPARE(box.message, u"The entry \"%1\" cannot be stored."_qs.arg(shown));
        QCOMPARE(box.explanation, u"The preferences file cannot hold a tab or a line break inside an entry: "
                                  u"take it out, then press OK again."_qs);
        // Row 1 is the one typed over; it is chosen and opened, so the user lands on the entry the
        // message speaks of.
        QCOMPARE(list.ListIndex(), 1);
        QVERIFY(list.IsEditing());
        // The refusal comes before anything is stored: the property keeps its old text and the
        // file its old lines.
        QCOMPARE(fixture->app().Prefs_TextFile_Ext, u"css,txt"_qs);
        QCOMPARE(PrefsFixture::fileLines(), lines);
        if (QTest::currentDataTag() == u"a TAB"_qs)
            QVERIFY(Dialog_SavePicture(d, u"preferences-extension-refused"_qs));
        // Cancel still closes the window while the refused text is in the list.
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }

    void removeButtons_removeEveryRow()
    {
        fixture->app().Prefs_TextFile_Ext = u"a,b"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        // Both rounds press row 0: after the first removal "b" has moved up to it. After the
        // second only the add row is left.
        for (int i = 0; i < 2; ++i) {
            prefsPress(list, 0, 10);
            QCOMPARE(prefsLookOf(list, 0), PrefsLook::Pressed);
            prefsRelease(list, 0, 10);
        }
        QCOMPARE(prefsExtensions(list), QStringList{""});
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        // Removing everything is stored as an empty value.
        QCOMPARE(PrefsFixture::fileValue(u"TextFileExtensions"_qs), QString());
    }

    // A release acts only over the button the press began on.
    void release_actsOnlyOnThePressedButton_data()
    {
        // The press is on row 1, "b", in every case; the rows differ in where it begins and ends.
        // The button answers from x 1 to x 19, while 0 and 20 are just outside.
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<int>("releaseX");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"a", "b", "c", ""};
        QTest::newRow("on it") << 10 << 1 << 10 << QStringList{"a", "c", ""};
        QTest::newRow("x 1") << 1 << 1 << 1 << QStringList{"a", "c", ""};
        QTest::newRow("x 19") << 19 << 1 << 19 << QStringList{"a", "c", ""};
        // Letting go over the button of row 2 removes neither "b", where the press began, nor "c".
        QTest::newRow("another row") << 10 << 2 << 10 << all;
        QTest::newRow("outside the strip, x 20") << 10 << 1 << 20 << all;
        QTest::newRow("x 0") << 10 << 1 << 0 << all;
    }
    void release_actsOnlyOnThePressedButton()
    {
        QFETCH(int, pressX);
        QFETCH(int, releaseRow);
        QFETCH(int, releaseX);
        QFETCH(QStringList, rows);
        fixture->app().Prefs_TextFile_Ext = u"a,b,c"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        prefsPress(list, 1, pressX);
        // A real drag sends moves with the button held before the release, so the list sees one
        // here too.
        prefsMove(list, releaseRow, releaseX, Qt::LeftButton);
        prefsRelease(list, releaseRow, releaseX);
        QCOMPARE(prefsExtensions(list), rows);
    }

    void addButton_opensAnEditingRowAboveIt()
    {
        fixture->app().Prefs_TextFile_Ext = u"a,b"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        // The window is made active first, because the new row's editor has to take the keys typed
        // below.
        QVERIFY(Dialog_Activate(d));
        prefsPress(list, 2, 10);
        QCOMPARE(prefsLookOf(list, 2), PrefsLook::Pressed);
        prefsRelease(list, 2, 10);
        // The new row takes index 2 and pushes the add row to 3. It is tagged "0" like any
        // extension, so it gets a remove button and is stored by OK.
        QCOMPARE(prefsExtensions(list), (QStringList{"a", "b", "", ""}));
        QCOMPARE(list.RowTag(2).toString(), u"0"_qs);
        QCOMPARE(list.RowTag(3).toString(), u"1"_qs);
        QCOMPARE(list.ListIndex(), 2);
        QVERIFY(list.IsEditing());
        // The cell editor is a line edit that the view creates as a child of its viewport.
        auto* editor = list.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"md"_qs);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor may hand over its text only once the event loop runs, so the cell is polled
        // instead of read once.
        QTRY_COMPARE(list.Cell(2, 1), u"md"_qs);
        // Return ends the editing and must not also press OK, the window's default button.
        QVERIFY(d.isVisible());
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(PrefsFixture::fileValue(u"TextFileExtensions"_qs), u"a,b,md"_qs);
    }

    void presses_onTheCells()
    {
        fixture->app().Prefs_TextFile_Ext = u"a,b"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        QVERIFY(Dialog_Activate(d));
        // Loading has chosen a row, so the choice is cleared; otherwise the check for -1 below
        // could not show that the press chose nothing.
        list.SetListIndex(-1);
        // The add row's extension cell: claimed, neither chosen nor edited.
        prefsPress(list, 2, 100);
        prefsRelease(list, 2, 100);
        QCOMPARE(list.ListIndex(), -1);
        QVERIFY(!list.IsEditing());
        QCOMPARE(list.RowCount(), 3);
        // An extension's cell: the list chooses the row and edits it.
        prefsPress(list, 0, 100);
        prefsRelease(list, 0, 100);
        QCOMPARE(list.ListIndex(), 0);
        QVERIFY(list.IsEditing());
        QCOMPARE(list.RowCount(), 3);
    }

    void pictures_followThePointer()
    {
        fixture->app().Prefs_TextFile_Ext = u"a,b,c"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        // Without a button held, the picture under the pointer lights up and the one before it
        // goes back to rest. Row 3 is the add row, which behaves the same way.
        prefsMove(list, 0, 10);
        QCOMPARE(prefsLooks(list), u"lrrr"_qs);
        prefsMove(list, 1, 10);
        QCOMPARE(prefsLooks(list), u"rlrr"_qs);
        prefsMove(list, 3, 10);
        QCOMPARE(prefsLooks(list), u"rrrl"_qs);
        // Still on the add row, but x 30 is past the button strip.
        prefsMove(list, 3, 30);
        QCOMPARE(prefsLooks(list), u"rrrr"_qs);
        prefsMove(list, 1, 5);
        prefsPress(list, 1, 5);
        QCOMPARE(prefsLooks(list), u"rprr"_qs);
        // Dragging off the button puts it to rest, but the press is remembered: coming back to row
        // 1 further down shows it pressed again.
        prefsMove(list, 1, 25, Qt::LeftButton);
        QCOMPARE(prefsLooks(list), u"rrrr"_qs);
        // With the button held, another row's button shows as lit, never as pressed, since the
        // press did not begin there.
        prefsMove(list, 2, 10, Qt::LeftButton);
        QCOMPARE(prefsLooks(list), u"rrlr"_qs);
        prefsMove(list, 1, 10, Qt::LeftButton);
        QCOMPARE(prefsLooks(list), u"rprr"_qs);
        // Let go off the strip on another row: the pictures rest and no row is removed, so three
        // extensions and the add row remain.
        prefsRelease(list, 2, 30);
        QCOMPARE(prefsLooks(list), u"rrrr"_qs);
        QCOMPARE(list.RowCount(), 4);
        prefsMove(list, 0, 10);
        prefsLeave(list);
        QCOMPARE(prefsLooks(list), u"rrrr"_qs);
    }

    // A row lit before the list was loaded again with fewer rows is gone:
    // the pointer leaving only puts the buttons to rest.
    void reloadWithFewerRows_forgetsTheLitRow()
    {
        fixture->app().Prefs_TextFile_Ext = u"a,b,c,d"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        prefsMove(list, 3, 10);
        QCOMPARE(prefsLooks(list), u"rrrlr"_qs);
        fixture->app().Prefs_TextFile_Ext = u"x"_qs;
        // Loads into the open window: five rows become two, "x" and the add row, so the lit row 3
        // no longer exists when the pointer leaves.
        d.FileTypes_Load();
        prefsLeave(list);
        QCOMPARE(prefsLooks(list), u"rr"_qs);
        QVERIFY(fixture->dialogs.bar.fresh.errorLogLines().isEmpty());
    }

    void headers_doNotSort()
    {
        fixture->app().Prefs_TextFile_Ext = u"b,a,c"_qs;
        Dlg_Prefs& d = fixture->open();
        tw::ListBox& list = *d.LB_TextFiles();
        QHeaderView& header = *list.header();
        // Column 1 is clicked twice, since a sort that toggles would show itself on the second
        // click at the latest. The rows stay in the order they were loaded in, which is already
        // sorted.
        for (int column : {1, 1, 0}) {
            // Ten pixels into the section and halfway down, in the coordinates of the header's
            // viewport, which receives the clicks.
            const QPoint at(header.sectionViewportPosition(column) + 10, header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(prefsExtensions(list), (QStringList{"a", "b", "c", ""}));
        }
    }

private:
    std::unique_ptr<PrefsFixture> fixture;
};

TW_TEST_MAIN(TestDlgPrefsTextFiles)
#include "tst_dlg_prefs_text_files.moc"
