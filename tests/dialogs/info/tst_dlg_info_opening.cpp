/*
 * Checks what an information window takes over when it opens and what it leaves behind when it
 * closes. The tests list entries through the fixture, select rows and open a window, then read the
 * window's fields, the application's counters and window slots, the Window menu and the saved
 * preferences. Windows opened within one test share that state: a window's place and number depend
 * on those still open and on the one closed last, so the order of opening and closing decides the
 * expected values. The fixture is built anew for every test function and data row.
 */
#include "dialogs/info/info_fixture.h"

#include "app/menu_accessors.h"
#include "framework/gui/menu_router.h"

#include <QDir>
#include <QtTest>

#include "support/test_main.h"


namespace {

TstInfoEntry infoFile(const QString& name, quint64 size)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.size = size;
    return entry;
}

// The location can be set per folder so that a test can tell which row's location the window took
// over.
TstInfoEntry infoFolder(const QString& name, const QString& location = QStringLiteral("/pub/docs"))
{
    TstInfoEntry entry;
    entry.name = name;
    entry.folder = true;
    entry.location = location;
    return entry;
}

// Neither folder nor size is set here, yet the "one link" row expects Selection_HasFolder to be
// true: a link counts as a folder.
TstInfoEntry infoLink(const QString& name)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.linked = true;
    return entry;
}

// The Window menu's entries, in slot order.
QStringList windowEntries()
{
    // Empty slots are skipped, so the result shows the order of the entries but not a gap between
    // them.
    QStringList shown;
    for (const tw::Ref<cWindowMenuItem>& entry : std::as_const(App().WindowMenuItem)) {
        if (entry)
            shown << entry->Text();
    }
    return shown;
}

} // namespace

class TstDlgInfoOpening : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    // Clears the selection before listing one 10-byte file, so that no row selected for an earlier
    // window is counted for this one. The reference stays usable only until the closed window is
    // deleted.
    Dlg_Info& openFor(const QString& name)
    {
        fixture->owner->files->DeselectAllRows();
        fixture->list({infoFile(name, 10)}, {0});
        return fixture->open();
    }
    QPoint placeOf(const Dlg_Info& w) const { return w.Bounds().topLeft(); }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void theSelectionIsSummedOnce_data()
    {
        // The column sharedRow is the row whose item the window must share, or -1 where the window
        // has to make an item of its own. The column index is likewise -1 as soon as more than one
        // item counts.
        QTest::addColumn<QList<TstInfoEntry>>("entries");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("hasFolder");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("sharedRow");
        QTest::addColumn<QString>("location");
        // The folder in row 1 has a location of its own, /first, which shows whether a location
        // came from that row or from another.
        const QList<TstInfoEntry> mixed{infoFile(u"a"_qs, 10), infoFolder(u"d"_qs, u"/first"_qs),
                                        infoFile(u"b"_qs, 20), infoFile(u"c"_qs, 30), infoFolder(u"e"_qs)};
        QTest::newRow("one file") << mixed << QList<int>{2} << 1 << 2 << false << qint64(20) << 2 << u"/pub/docs"_qs;
        QTest::newRow("one folder") << mixed << QList<int>{1} << 1 << 1 << true << qint64(0) << 1 << u"/first"_qs;
        QTest::newRow("one link") << QList<TstInfoEntry>{infoFile(u"a"_qs, 5), infoLink(u"l"_qs)} << QList<int>{1} << 1
                                  << 1 << true << qint64(0) << 1 << u"/pub/docs"_qs;
        // The sizes add up as 10 + 20 + 30 = 60, the folder adding nothing. The location is that
        // of row 0, not the /first of the folder in row 1.
        QTest::newRow("three files and a folder: a new item at the first row's place")
            << mixed << QList<int>{0, 1, 2, 3} << 4 << -1 << true << qint64(60) << -1 << u"/pub/docs"_qs;
        // Two rows are selected but the count is 1: "../" is dropped before counting, so the file
        // in row 1 is handled as a single selection, with its own index, item and location instead
        // of /up.
        QTest::newRow("the parent row is no item")
            << QList<TstInfoEntry>{infoFolder(u"../"_qs, u"/up"_qs), infoFile(u"a"_qs, 7)} << QList<int>{0, 1} << 1
            << 1 << false << qint64(7) << 1 << u"/pub/docs"_qs;
        QTest::newRow("several beside the parent row")
            << QList<TstInfoEntry>{infoFolder(u"../"_qs, u"/up"_qs), infoFile(u"a"_qs, 7), infoFile(u"b"_qs, 8)}
            << QList<int>{0, 1, 2} << 2 << -1 << false << qint64(15) << -1 << u"/pub/docs"_qs;
        // quint64(-1) is the largest unsigned 64-bit value, so one such size already exceeds what
        // qint64 can hold. The sum must stop at the qint64 maximum and not wrap to a small or
        // negative number.
        QTest::newRow("sizes beyond the signed range are clamped")
            << QList<TstInfoEntry>{infoFile(u"a"_qs, quint64(-1)), infoFile(u"b"_qs, quint64(-1))} << QList<int>{0, 1}
            << 2 << -1 << false << std::numeric_limits<qint64>::max() << -1 << u"/pub/docs"_qs;
    }
    void theSelectionIsSummedOnce()
    {
        QFETCH(QList<TstInfoEntry>, entries);
        QFETCH(QList<int>, selected);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, hasFolder);
        QFETCH(qint64, size);
        QFETCH(int, sharedRow);
        QFETCH(QString, location);
        const QList<FTP_DirectoryItemPtr> items = fixture->list(entries, selected);
        const Dlg_Info& w = fixture->open();
        QCOMPARE(w.Selection_Count, count);
        QCOMPARE(w.Selection_Index, index);
        QCOMPARE(w.Selection_HasFolder, hasFolder);
        QCOMPARE(w.Selection_Size, size);
        // For several items sharedRow is -1 but SelectedItemIndex is expected to be 0, unlike
        // Selection_Index, which is -1.
        QCOMPARE(w.SelectedItemIndex, qMax(sharedRow, 0));
        QCOMPARE(w.Selection_Items.size(), count);
        if (sharedRow >= 0) {
            QCOMPARE(w.SelectedItem, items[sharedRow]);
        } else {
            // The item made for several rows must be none of the listed ones, or a change to it
            // would alter a row. It is blank except for the location checked below.
            QVERIFY(!items.contains(w.SelectedItem));
            QVERIFY(w.SelectedItem->Name.isEmpty() && w.SelectedItem->Size == 0 && !w.SelectedItem->Folder);
        }
        QCOMPARE(w.SelectedItem->Location, location);
        QCOMPARE(w.ParentWindow.get(), static_cast<MainWindowApi*>(fixture->owner.data()));
        // The selection is taken once: later changes do not reach the window.
        fixture->owner->files->DeselectAllRows();
        QCOMPARE(w.Selection_Count, count);
    }

    void withoutAnItemTheWindowKeepsItsDesign_data()
    {
        // With no owner a row is still selected, which shows that the missing owner alone is
        // enough to leave the window without an item.
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("no owner") << false << QList<int>{1};
        QTest::newRow("no selected row") << true << QList<int>{};
        QTest::newRow("the parent row alone") << true << QList<int>{0};
    }
    void withoutAnItemTheWindowKeepsItsDesign()
    {
        QFETCH(bool, owned);
        QFETCH(QList<int>, selected);
        fixture->list({infoFolder(u"../"_qs), infoFile(u"a"_qs, 3)}, selected);
        // A first, ordinary window takes number 0 and one menu entry. It is there to show that the
        // window without an item neither adds to the count nor removes this entry on closing.
        Dlg_Info& other = openFor(u"other"_qs);
        QCOMPARE(other.WindowNumber, 0);
        // openFor changed the selection, so the one this data row asks for is set again, row by
        // row.
        fixture->owner->files->DeselectAllRows();
        fixture->owner->files->SetSelected(0, selected.contains(0));
        fixture->owner->files->SetSelected(1, selected.contains(1));

        Dlg_Info& w = fixture->open(owned ? fixture->owner.data() : nullptr);
        QVERIFY(!w.SelectedItem);
        QCOMPARE(w.ST_FileName()->Text(), u"Untitled"_qs);
        // 565 is the height before any stacking of the panels; stacked with all of them open, the
        // window would be 561 high.
        QCOMPARE(w.Height(), 565);
        // The number -1 marks a window that holds no slot and has no menu entry, so the count
        // stays at 1.
        QCOMPARE(w.WindowNumber, -1);
        QCOMPARE(fixture->app().Window_Count_GetInfo, 1);
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, w.Update_SelectedItemName(u"x"_qs));
        // Its closing takes nobody's entry away.
        QVERIFY(w.Close());
        QCOMPARE(fixture->app().Window_Count_GetInfo, 1);
        QCOMPARE(fixture->app().WindowPtr[0].get(), static_cast<tw::WindowBase*>(&other));
        QCOMPARE(windowEntries(), QStringList{u"other Info"_qs});
    }

    // A new window starts at the stored place and moves 25 right and 25 down if another
    // information window is open: (0, 30), then (25, 55), then (50, 80).
    void windowsStepDownWhileOthersAreOpen()
    {
        Main& app = fixture->app();
        Dlg_Info& first = openFor(u"one"_qs);
        QCOMPARE(placeOf(first), QPoint(0, 30));
        Dlg_Info& second = openFor(u"two"_qs);
        QCOMPARE(placeOf(second), QPoint(25, 55));
        Dlg_Info& third = openFor(u"three"_qs);
        QCOMPARE(placeOf(third), QPoint(50, 80));
        QCOMPARE(app.Window_Count_GetInfo, 3);

        // Moving saves nothing; closing writes the frame's place at once.
        const QByteArray before = FreshApp::prefsBytes();
        second.SetBounds(QRect(300, 200, second.Bounds().width(), second.Bounds().height()));
        // The move handler is called directly, so the check does not depend on the platform
        // sending a move event.
        second.Event_Moved();
        QCOMPARE(FreshApp::prefsBytes(), before);
        QVERIFY(second.Close());
        QVERIFY(FreshApp::prefsBytes().contains("GetInfoWindow_Top=\t200"));
        QVERIFY(FreshApp::prefsBytes().contains("GetInfoWindow_Left=\t300"));
        QCOMPARE(app.Window_Count_GetInfo, 2);

        // The next one starts from there, 25 further while another is open.
        Dlg_Info& fourth = openFor(u"four"_qs);
        // The stored place is (300, 200) from the closed second window, and two others are still
        // open, so 300 + 25 and 200 + 25 are expected.
        QCOMPARE(placeOf(fourth), QPoint(325, 225));
        // The operands of && run from left to right, so the fourth window closes last and its
        // place is the one left in the preferences.
        QVERIFY(first.Close() && third.Close() && fourth.Close());
        QCOMPARE(app.Window_Count_GetInfo, 0);
        // With no window open the stored place is used as it is, without the step of 25.
        QCOMPARE(placeOf(openFor(u"five"_qs)), QPoint(325, 225));
    }

    // A stored place on no screen is ignored when opening and also left unchanged in the
    // preferences.
    void aPlaceOnNoScreenKeepsTheDefault()
    {
        Main& app = fixture->app();
        app.Prefs_GetInfoWindow_Left = 5000;
        app.Prefs_GetInfoWindow_Top = 5000;
        const Dlg_Info& w = openFor(u"far"_qs);
        QVERIFY(placeOf(w) != QPoint(5000, 5000));
        QCOMPARE(app.Prefs_GetInfoWindow_Left, 5000);
        QCOMPARE(app.Prefs_GetInfoWindow_Top, 5000);
        // Pulled in from above and left of the available area.
        app.Prefs_GetInfoWindow_Left = -40;
        app.Prefs_GetInfoWindow_Top = 10;
        // The stored (-40, 10) is first pulled in to (0, 30). The "far" window is still open, so
        // the step of 25 then gives (25, 55).
        QCOMPARE(placeOf(openFor(u"near"_qs)), QPoint(25, 55));
    }

    // Closing a window moves the later ones down a slot, so numbers stay without gaps and a new
    // window cannot take a number that is in use.
    void windowsClosedOutOfOrderKeepDistinctEntries()
    {
        Main& app = fixture->app();
        // The ampersand in the name must reach the menu entry's text as it stands.
        Dlg_Info& a = openFor(u"a & b"_qs);
        Dlg_Info& b = openFor(u"b"_qs);
        Dlg_Info& c = openFor(u"c"_qs);
        QCOMPARE(windowEntries(), (QStringList{u"a & b Info"_qs, u"b Info"_qs, u"c Info"_qs}));
        QVERIFY(b.Close());
        // c had number 2 and takes over 1 from b; d then gets the free 2.
        QCOMPARE(c.WindowNumber, 1);
        Dlg_Info& d = openFor(u"d"_qs);
        QCOMPARE((QList<qint64>{a.WindowNumber, c.WindowNumber, d.WindowNumber}), (QList<qint64>{0, 1, 2}));
        QCOMPARE(windowEntries(), (QStringList{u"a & b Info"_qs, u"c Info"_qs, u"d Info"_qs}));
        QVERIFY(a.Close());
        QCOMPARE(windowEntries(), (QStringList{u"c Info"_qs, u"d Info"_qs}));
        // Window_Number is the highest number in use: 1 with two windows left, as c and d have
        // moved to 0 and 1.
        QCOMPARE(app.Window_Number, 1);
        QCOMPARE(app.Window_Count_GetInfo, 2);
        // Choosing an entry brings its own window to the front.
        QCOMPARE(app.WindowPtr[c.WindowNumber].get(), static_cast<tw::WindowBase*>(&c));
        QCOMPARE(app.WindowPtr[d.WindowNumber].get(), static_cast<tw::WindowBase*>(&d));
    }

    void aSecondCloseDoesNothing()
    {
        Main& app = fixture->app();
        // A QPointer turns null when the window is deleted. The window has to outlive its first
        // Close, because the second call is made on the same object before events are processed.
        QPointer<Dlg_Info> w = &openFor(u"once"_qs);
        // Another window stays open so that a second removal would show, as a count of 0 instead
        // of 1.
        openFor(u"stays"_qs);
        QVERIFY(w->Close());
        QVERIFY(w->Close());
        QCOMPARE(app.Window_Count_GetInfo, 1);
        QCOMPARE(app.Window_Number, 0);
        tw::test::settle();
        QVERIFY(!w);
    }

    void aFailedSaveIsLoggedAndTheWindowCloses()
    {
        Main& app = fixture->app();
        Dlg_Info& w = openFor(u"unsaved"_qs);
        // A directory at the path of the preferences file makes writing the file fail.
        QFile::remove(FreshApp::prefsPath());
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        QVERIFY(w.Close());
        // The directory is removed before the remaining checks, since a failing check returns from
        // the function at once.
        QDir(FreshApp::prefsPath()).removeRecursively();
        QCOMPARE(app.Window_Count_GetInfo, 0);
        QCOMPARE(windowEntries(), QStringList());
        const QStringList log = fixture->bar.fresh.errorLogLines();
        QVERIFY(std::any_of(log.begin(), log.end(),
                            [](const QString& line) { return line.contains(u"[Dlg_Info] Event_Closing (method)"); }));
    }

    void renameResultsChangeOnlyTheItemsName()
    {
        const QList<FTP_DirectoryItemPtr> items = fixture->list({infoFile(u"old.txt"_qs, 3)}, {0});
        Dlg_Info& w = fixture->open();
        // The window shares the listed item, so the new name shows up in items[0]. The label, the
        // field and the title keep the name they were given on opening.
        w.Update_SelectedItemName(u"new.txt"_qs);
        QCOMPARE(items[0]->Name, u"new.txt"_qs);
        QCOMPARE(w.ST_FileName()->Text(), u"old.txt"_qs);
        QCOMPARE(w.ED_FileName()->Text(), u"old.txt"_qs);
        QCOMPARE(w.Title(), u"old.txt Info"_qs);
    }

    void abortReachesTheOwnerOnlyWhileItsButtonIsOn_data()
    {
        QTest::addColumn<bool>("abortOn");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void abortReachesTheOwnerOnlyWhileItsButtonIsOn()
    {
        QFETCH(bool, abortOn);
        Dlg_Info& w = openFor(u"busy"_qs);
        // The owner's state is set before the Refresh below, which is what brings the menu item in
        // line with it.
        fixture->owner->abortEnabled = abortOn;
        w.Show();
        QVERIFY(Dialog_Activate(w));
        tw::Router().Refresh();
        QCOMPARE(TransferAbortMenu().Enabled(), abortOn);
        w.ED_Owner()->setFocus();
        // Escape is pressed inside a text field to show that the field does not keep the key from
        // reaching the abort command.
        QTest::keyClick(&*w.ED_Owner(), Qt::Key_Escape);
        QCOMPARE(fixture->owner->aborts, abortOn ? QList<bool>{false} : QList<bool>());
        // Emptied so that the menu item's own call is counted apart from the one made by Escape.
        fixture->owner->aborts.clear();
        tw::Router().Refresh();
        TransferAbortMenu().trigger();
        QCOMPARE(fixture->owner->aborts, abortOn ? QList<bool>{false} : QList<bool>());
        // Escape must not close the window, whether or not the abort command is on.
        QVERIFY(w.isVisible());
    }

    void selectAllAndNoneInTheFields()
    {
        Dlg_Info& w = openFor(u"fields"_qs);
        w.Show();
        QVERIFY(Dialog_Activate(w));
        for (tw::TextField* field : {&*w.ED_FileName(), &*w.ED_Owner(), &*w.ED_Group(), &*w.ED_Octal()}) {
            field->SetText(u"644"_qs);
            field->setFocus();
            // The caret starts at 1, so its final place, 3, shows that dropping the selection
            // leaves it at the end of the text and not where it was.
            field->setCursorPosition(1);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(field->selectedText(), u"644"_qs);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(!field->hasSelectedText());
            QCOMPARE(field->cursorPosition(), 3);
        }
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file;
// its meta-object code needs the full class definition.
TW_TEST_MAIN(TstDlgInfoOpening)

#include "tst_dlg_info_opening.moc"
