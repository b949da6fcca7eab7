/*
 * Feeds the main window with engine events made by hand and checks how its remote list, item
 * count, icons and path bar show them, with no server involved. A test describes the entries,
 * list() sends them through the listener in the engine's order, and the test reads the widgets
 * back. The clock is held at 10:00 on 2 March 2023, so texts that depend on the day stay the same.
 * init builds the clock before the window and cleanup removes them the other way round.
 */
#include "mainwindow/shell/engine_events_fixture.h"

#include "app/main.h"
#include "common/date_text.h"
#include "common/texts/localized_texts.h"
#include "engine/data/ftp_directory_item_parser.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "support/test_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// A short description of one listed entry. The tests fill it with braces, so the order of the
// fields is part of its use: name, folder, linked, size, modified.
struct TstRemoteListEntry {
    QString name;
    bool folder = false;
    bool linked = false;
    quint64 size = 0;
    // Left as {} it is an invalid date, which stands for an entry without one.
    QDateTime modified;
};

} // namespace

// Has to stand outside the unnamed namespace, because the macro specialises a Qt template; that is
// why the namespace is closed here and opened again below.
Q_DECLARE_METATYPE(TstRemoteListEntry)

namespace {

// Makes a new item on each call, so two listings of the same entry do not share one. The location
// is the listed folder's path, without the entry's name.
FTP_DirectoryItemPtr tstRemoteListItem(const TstRemoteListEntry& entry, const QString& location)
{
    auto item = FTP_DirectoryItemPtr::create();
    item->Name = entry.name;
    item->Folder = entry.folder;
    item->Linked = entry.linked;
    item->Size = entry.size;
    item->Location = location;
    // An entry without a date leaves the item's own default date untouched.
    if (entry.modified.isValid())
        item->ModificationDate = entry.modified;
    return item;
}

// Reads the cells from the top row down, so comparing the result checks the order and the number
// of rows along with the texts.
QStringList tstRemoteListColumn(const tw::ListBox& list, int column)
{
    QStringList cells;
    for (int row = 0; row < list.RowCount(); ++row)
        cells.append(list.Cell(row, column));
    return cells;
}

// Joins a tab's two texts into one, title first and path second, as in "home=/home", so that a
// whole path bar can be compared at once.
QStringList tstRemoteListTabs(const cNavBar& bar)
{
    QStringList tabs;
    for (const cNavBar::TabRow& tab : bar.Tab)
        tabs.append(tab[0] + u'=' + tab[1]);
    return tabs;
}

} // namespace

class TstRemoteListWindow : public QObject {
    Q_OBJECT

private:
    // Declared before env, so that even without cleanup the window would be destroyed first.
    std::unique_ptr<twtest::TestClock> clock;
    std::unique_ptr<TstEngineEventsWindow> env;
    // What opening the window returned; its listener is how the tests send events. It belongs to
    // the current env, so it must not be used between cleanup and the next init.
    TstEngineEventsWindow::Opened own{};
    // The clock's callback reads this member when asked, through this, and not a copy made at the
    // start.
    QDateTime now{QDate(2023, 3, 2), QTime(10, 0)};

    // A listing of path as the engine reports one.
    void list(const QString& path, const QList<TstRemoteListEntry>& entries)
    {
        // The order is that of a real listing: the path, the start, the entries, the end. A
        // further call replaces the rows of the one before, which the icon test relies on when it
        // expects just the two new names.
        own.listener->Send_CurrentPathUpdated(path);
        own.listener->Send_DirectoryListInitiated();
        for (const TstRemoteListEntry& entry : entries)
            own.listener->Send_DirectoryListItem(tstRemoteListItem(entry, path));
        own.listener->Send_DirectoryListComplete();
    }
    tw::ListBox& files() const { return *env->w().LB_Files(); }

private slots:
    // The expected texts are in US form, such as "1,234 items" and "2/26/23".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The clock comes first so that the window finds the fixed time from its opening on. The icons
    // are set up before the window opens.
    void init()
    {
        clock = std::make_unique<twtest::TestClock>([this] { return now; });
        env = std::make_unique<TstEngineEventsWindow>();
        env->fixture.bar.app().Interface_InitIcons();
        own = env->open();
    }
    void cleanup()
    {
        // The window goes before the clock, so the fixed time is in force for as long as the
        // window lives.
        env.reset();
        clock.reset();
    }

    void bothHistoriesExistAtOpening()
    {
        // Checked before a listing is sent, so code that uses a history need not wait for the
        // first path. The last check makes sure that the remote and the local side do not share
        // one.
        QVERIFY(env->w().Status_NavigationHistory);
        QVERIFY(env->w().NavigationHistory_Local);
        QCOMPARE(env->w().Status_NavigationHistory->Count(), 0);
        QVERIFY(env->w().Status_NavigationHistory != env->w().NavigationHistory_Local);
    }

    void rowKinds_data()
    {
        QTest::addColumn<TstRemoteListEntry>("entry");
        QTest::addColumn<bool>("invisibleShown");
        QTest::addColumn<QStringList>("cells"); // name, size, kind; empty: no row
        // 2048 bytes are 2 times 1024 and read "2 KB".
        QTest::newRow("file") << TstRemoteListEntry{u"a.txt"_qs, false, false, 2048, {}} << false
                              << QStringList{u"a.txt"_qs, u"2 KB"_qs, u"File"_qs};
        QTest::newRow("empty file") << TstRemoteListEntry{u"e.txt"_qs, false, false, 0, {}} << false
                                    << QStringList{u"e.txt"_qs, u"0 Bytes"_qs, u"File"_qs};
        QTest::newRow("file keeps its blanks") << TstRemoteListEntry{u" x .txt"_qs, false, false, 5, {}} << false
                                               << QStringList{u" x .txt"_qs, u"5 Bytes"_qs, u"File"_qs};
        // A folder loses the blanks around its name in the list, while the file above keeps them.
        // Its size reads "--" although 4096 was reported.
        QTest::newRow("folder trimmed") << TstRemoteListEntry{u"  docs "_qs, true, false, 4096, {}} << false
                                        << QStringList{u"docs"_qs, u"--"_qs, u"Folder"_qs};
        QTest::newRow("link") << TstRemoteListEntry{u"www"_qs, false, true, 11, {}} << false
                              << QStringList{u"www"_qs, u"--"_qs, u"Alias"_qs};
        // With both flags set the folder wins, so the kind is "Folder" and not "Alias".
        QTest::newRow("folder and link") << TstRemoteListEntry{u"both"_qs, true, true, 0, {}} << false
                                         << QStringList{u"both"_qs, u"--"_qs, u"Folder"_qs};
        QTest::newRow("hidden") << TstRemoteListEntry{u".htaccess"_qs, false, false, 1, {}} << false << QStringList();
        QTest::newRow("hidden shown") << TstRemoteListEntry{u".htaccess"_qs, false, false, 1, {}} << true
                                      << QStringList{u".htaccess"_qs, u"1 Bytes"_qs, u"File"_qs};
        // Hidden files are shown here, so the entry is left out for its empty name and not by the
        // rule for names with a leading dot.
        QTest::newRow("no name") << TstRemoteListEntry{QString(), false, false, 1, {}} << true << QStringList();
    }
    void rowKinds()
    {
        QFETCH(TstRemoteListEntry, entry);
        QFETCH(bool, invisibleShown);
        QFETCH(QStringList, cells);
        // Set ahead of the listing, so that the entry is judged by this setting as it arrives.
        env->w().Status_ShowInvisibleFiles = invisibleShown;
        list(u"/"_qs, {entry});
        if (cells.isEmpty()) {
            QCOMPARE(files().RowCount(), 0);
            QCOMPARE(env->w().ST_Items()->Text(), u"0 items"_qs);
            return;
        }
        QCOMPARE(files().RowCount(), 1);
        QCOMPARE((QStringList{files().Cell(0, 0), files().Cell(0, 2), files().Cell(0, 3)}), cells);
        const FTP_DirectoryItemPtr item = files().CellTag(0, 0).value<FTP_DirectoryItemPtr>();
        QVERIFY(item);
        // The row's tag holds the item with the name as reported: for the trimmed folder the cell
        // shows "docs" while the item still has its blanks. Commands that need the server's name
        // have to take it from here, not from the cell.
        QCOMPARE(item->Name, entry.name);
        QVERIFY(!files().RowPicture(0).IsNull());
        QCOMPARE(env->w().ST_Items()->Text(), u"1 item"_qs);
    }

    void dayWordsFollowTheClock()
    {
        // Days are counted by the calendar, not by hours passed. From 27 February to 2 March are
        // three days. The second time is 23:59 on the 26th, just 3 days, 10 hours and 1 minute
        // back, yet it counts as four days and gets a plain date.
        const QDateTime threeDays(QDate(2023, 2, 27), QTime(1, 2));
        const QDateTime fourDays(QDate(2023, 2, 26), QTime(23, 59));
        list(u"/"_qs, {{u"a"_qs, false, false, 1, threeDays}, {u"b"_qs, false, false, 1, fourDays}});
        // The time is formatted by QLocale here too, because its short form depends on the locale
        // data of the Qt in use.
        QCOMPARE(files().Cell(0, 1), u"Three Days ago, "_qs + QLocale().toString(threeDays.time(), QLocale::ShortFormat));
        QCOMPARE(files().Cell(1, 1), Dates_FileDateText(fourDays, now, u"US"_qs));
        QVERIFY(files().Cell(1, 1).startsWith(u"2/26/23, "));
    }

    void countTexts()
    {
        QList<TstRemoteListEntry> many;
        // Padding to four digits gives f0000 to f1233, so the names are distinct and sort in the
        // order of their numbers.
        for (int i = 0; i < 1234; ++i)
            many.append({QStringLiteral("f%1").arg(i, 4, 10, QChar(u'0')), false, false, 1, {}});
        list(u"/"_qs, many);
        QCOMPARE(env->w().ST_Items()->Text(), u"1,234 items"_qs);
        files().SetSelected(0, true);
        files().SetSelected(5, true);
        files().SetSelected(9, true);
        // Called by hand because the selection was made from code; the text then changes from the
        // total to the selected share.
        env->w().Interface_UpdateItemCount();
        QCOMPARE(env->w().ST_Items()->Text(), u"3 of 1,234 selected"_qs);
    }

    void iconPlaceholders()
    {
        Dlg_Main& w = env->w();
        const QString folder = App().Folder_Temporary.NativePath();
        // The placeholder's name comes from the last extension in lower case: Report.PDF gives
        // temp.pdf, archive.tar.gz gives temp.gz, and both spellings of the photo share temp.jpg.
        for (const QString& name : {u"README"_qs, u"Makefile"_qs, u"Report.PDF"_qs, u"archive.tar.gz"_qs,
                                    u"Photo.JPG"_qs, u"photo.jpg"_qs})
            w.File_GetIcon(name, 16);
        for (const QString& placeholder : {u"temp.pdf"_qs, u"temp.gz"_qs, u"temp.jpg"_qs})
            QVERIFY2(QFileInfo::exists(folder + u'/' + placeholder), qPrintable(placeholder));
        // Names without an extension are one kind, with one placeholder "temp"
        // made for the first of them this run.
        for (const QString& placeholder : {u"temp.readme"_qs, u"temp.makefile"_qs, u"temp.tar.gz"_qs, u"temp.JPG"_qs})
            QVERIFY2(!QFileInfo::exists(folder + u'/' + placeholder), qPrintable(placeholder));
        // Compares pointers: names without an extension get the very same picture, not an equal
        // copy.
        QCOMPARE(w.File_GetIcon(u"Makefile"_qs, 16).get(), w.File_GetIcon(u"README"_qs, 16).get());
        // A name whose extension could lead elsewhere names no placeholder: a blank picture.
        const tw::Ref<tw::Picture> blank = w.File_GetIcon(u"x.a\\b"_qs, 32);
        QVERIFY(blank);
        // The blank picture still has the size asked for, so a row's layout does not depend on
        // whether an icon was found.
        QCOMPARE(blank->Width(), 32);
        QVERIFY(!QFileInfo::exists(folder + u"/temp.a\\b"_qs));
    }

    // Each kind's icon is resolved once: a listing of a kind seen before looks
    // for no placeholder (the one removed is not made again), a new kind makes its own.
    void iconOfAKindSeenBefore_needsNoPlaceholder()
    {
        QDir folder(App().Folder_Temporary.NativePath());
        list(u"/"_qs, {{u"one.seenkind"_qs, false, false, 1, {}}});
        QVERIFY(folder.exists(u"temp.seenkind"_qs));
        // Kept as the reference for the second listing, whose row of this kind must show the same
        // image.
        const QImage seen = files().RowPicture(0).Best(1).toImage();
        QVERIFY(!seen.isNull());
        QVERIFY(folder.remove(u"temp.seenkind"_qs));
        list(u"/"_qs, {{u"two.SeenKind"_qs, false, false, 1, {}}, {u"three.newkind"_qs, false, false, 1, {}}});
        // The rows are sorted by name although they were sent the other way round, so row 1 below
        // is two.SeenKind. Its capitals do not make it a new kind.
        QCOMPARE(tstRemoteListColumn(files(), 0), (QStringList{u"three.newkind"_qs, u"two.SeenKind"_qs}));
        QCOMPARE(files().RowPicture(1).Best(1).toImage(), seen);
        QVERIFY(!folder.exists(u"temp.seenkind"_qs));
        QVERIFY(folder.exists(u"temp.newkind"_qs));
        QVERIFY(!files().RowPicture(0).IsNull());
    }

    void sortPerColumn_data()
    {
        QTest::addColumn<int>("column");
        // 1 sorts upwards and -1 downwards.
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("order");
        // Case is ignored: sorting by character codes would put B.txt before a.txt. B.txt precedes
        // big because the dot comes before the letter i.
        QTest::newRow("name up") << 0 << 1 << QStringList{u"a.txt"_qs, u"B.txt"_qs, u"big"_qs, u"c.txt"_qs};
        QTest::newRow("name down") << 0 << -1 << QStringList{u"c.txt"_qs, u"big"_qs, u"B.txt"_qs, u"a.txt"_qs};
        // Folders by their listed size, which the list does not show.
        QTest::newRow("size up") << 2 << 1 << QStringList{u"c.txt"_qs, u"a.txt"_qs, u"B.txt"_qs, u"big"_qs};
        // The three files have equal kinds and keep their order among themselves; "Folder" sorts
        // after "File".
        QTest::newRow("kind up, stable") << 3 << 1 << QStringList{u"a.txt"_qs, u"B.txt"_qs, u"c.txt"_qs, u"big"_qs};
        // a and B changed in the same minute: equal, kept in their order.
        QTest::newRow("date up") << 1 << 1 << QStringList{u"c.txt"_qs, u"a.txt"_qs, u"B.txt"_qs, u"big"_qs};
    }
    void sortPerColumn()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QStringList, order);
        const QDate day(2022, 5, 1);
        // By size the order is 10, 20, 300 and 5000, so c.txt leads and the folder ends, though
        // its cell shows no number.
        list(u"/"_qs, {{u"a.txt"_qs, false, false, 20, QDateTime(day, QTime(10, 5, 1))},
                       {u"B.txt"_qs, false, false, 300, QDateTime(day, QTime(10, 5, 59))},
                       {u"c.txt"_qs, false, false, 10, QDateTime(day, QTime(9, 0))},
                       {u"big"_qs, true, false, 5000, QDateTime(day, QTime(11, 0))}});
        // Choosing the column and its direction comes first; Sort then applies both.
        files().SetSortingColumn(column);
        files().SetColumnSortDirectionAt(column, direction);
        files().Sort();
        QCOMPARE(tstRemoteListColumn(files(), 0), order);
    }

    // Lines of localized listings, or with a day the month has not: the
    // entry is listed without a date, and sorts before the dated ones.
    void entriesWithoutADate_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("Okt") << u"-rw-r--r-- 1 u g 700 Okt 12 2021 undated.txt"_qs;
        QTest::newRow("Mai") << u"-rw-r--r-- 1 u g 700 Mai  3 09:15 undated.txt"_qs;
        QTest::newRow("Dez, a folder") << u"drwxr-xr-x 2 u g 4096 Dez 24 2020 undated.txt"_qs;
        // The month is readable here but the day does not exist, a different way to lose the date
        // than the foreign month names above.
        QTest::newRow("30 February") << u"-rw-r--r-- 1 u g 700 Feb 30 2021 undated.txt"_qs;
    }
    void entriesWithoutADate()
    {
        QFETCH(QString, line);
        const FTP_DirectoryItemParser parser;
        // The second argument is the reference time, needed for lines that give a time of day in
        // place of the year, such as "Mar  1 08:00" below.
        const FTP_DirectoryItemPtr undated = parser.Parse(line, now);
        QVERIFY(undated);
        QVERIFY(!undated->ModificationDate.isValid());
        // Sends the same sequence as list(), written out because the items must come from the
        // parser and not from an entry's fields.
        own.listener->Send_CurrentPathUpdated(u"/"_qs);
        own.listener->Send_DirectoryListInitiated();
        for (const FTP_DirectoryItemPtr& item :
             {parser.Parse(u"-rw-r--r-- 1 u g 5 Jan  9 2019 dated.txt"_qs, now), undated,
              parser.Parse(u"-rw-r--r-- 1 u g 9 Mar  1 08:00 recent.txt"_qs, now)}) {
            // The parser is given a line and a time but no folder, so the location is added here.
            item->Location = u"/"_qs;
            own.listener->Send_DirectoryListItem(item);
        }
        own.listener->Send_DirectoryListComplete();

        QCOMPARE(tstRemoteListColumn(files(), 0), (QStringList{u"dated.txt"_qs, u"recent.txt"_qs, u"undated.txt"_qs}));
        // Leaves the first two rows out, so exactly one more row is expected and its date cell
        // must be empty.
        QCOMPARE(tstRemoteListColumn(files(), 1).mid(2), QStringList{QString()});
        QCOMPARE(files().Cell(2, 3), undated->Folder ? u"Folder"_qs : u"File"_qs);
        // The tag must be the same shared item that was sent, not one rebuilt from the row's
        // texts.
        QCOMPARE(files().CellTag(2, 0).value<FTP_DirectoryItemPtr>(), undated);
        QVERIFY(!files().Cell(0, 1).isEmpty() && !files().Cell(1, 1).isEmpty());
        QCOMPARE(env->w().ST_Items()->Text(), u"3 items"_qs);

        files().SetSortingColumn(1);
        files().SetColumnSortDirectionAt(1, 1);
        files().Sort();
        // Upwards, the missing date comes before 2019 and the recent one last. Downwards is the
        // exact reverse, so the undated row ends at the bottom and is not pinned to the top.
        QCOMPARE(tstRemoteListColumn(files(), 0), (QStringList{u"undated.txt"_qs, u"dated.txt"_qs, u"recent.txt"_qs}));
        files().SetColumnSortDirectionAt(1, -1);
        files().Sort();
        QCOMPARE(tstRemoteListColumn(files(), 0), (QStringList{u"recent.txt"_qs, u"dated.txt"_qs, u"undated.txt"_qs}));
        // One picture is enough, so it is taken for the first data row alone.
        if (QTest::currentDataTag() == u"Okt"_qs) {
            QVERIFY(env->fixture.show());
            env->w().Interface_SelectPanel(2);
            tw::test::settle();
            QVERIFY(env->fixture.savePicture(u"remote-list-undated"_qs));
        }
    }

    void pathBarFollowsTheReportedPath()
    {
        Dlg_Main& w = env->w();
        list(u"/"_qs, {});
        // The first path has nothing before it, so there is no way back yet.
        QVERIFY(!w.NavBar()->BackButtonEnabled());
        list(u"/home/user"_qs, {});
        // The path is split into one tab per level, and a tab holds the full path up to its level.
        // The selector has the same three rows, with the current folder, index 2, chosen.
        QCOMPARE(tstRemoteListTabs(*w.NavBar()), (QStringList{u"/=/"_qs, u"home=/home"_qs, u"user=/home/user"_qs}));
        QCOMPARE(w.PopupMenu_PathSelector()->RowCount(), 3);
        QCOMPARE(w.PopupMenu_PathSelector()->ListIndex(), 2);
        QCOMPARE(w.PopupMenu_PathSelector()->RowTag(1).toString(), u"/home"_qs);
        list(u"/home/user/web"_qs, {});
        QVERIFY(w.NavBar()->BackButtonEnabled());
        QVERIFY(!w.NavBar()->ForwardButtonEnabled());
        // The reported path equals the place before the current one, so the history steps back
        // instead of adding an entry. Back stays enabled because "/" is still behind it, and the
        // way forward leads to /home/user/web.
        list(u"/home/user"_qs, {});
        QVERIFY(w.NavBar()->BackButtonEnabled());
        QVERIFY(w.NavBar()->ForwardButtonEnabled());
        QCOMPARE(w.Status_NavigationHistory->GetNext(), u"/home/user/web"_qs);
    }

    // The home tab clears the tabs only while no task runs.
    void homeOnlyWhileIdle_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("tabs");
        QTest::newRow("idle") << true << 0;
        // The three tabs of /home/user, "/", "home" and "user", stay untouched.
        QTest::newRow("busy") << false << 3;
    }
    void homeOnlyWhileIdle()
    {
        QFETCH(bool, idle);
        QFETCH(int, tabs);
        Dlg_Main& w = env->w();
        list(u"/home/user"_qs, {});
        // Set after the listing, so that the events of the listing cannot change it before the
        // home tab is pressed.
        w.Status_Idle = idle;
        w.NavBar()->Events.Home();
        QCOMPARE(int(w.NavBar()->Tab.size()), tabs);
    }

    void picture()
    {
        Dlg_Main& w = env->w();
        const QDateTime earlier(QDate(2023, 1, 12), QTime(8, 30));
        // Going back and forth between the two folders gives the path bar a history to show. The
        // last listing is the one whose rows appear in the picture.
        list(u"/home/user"_qs, {});
        list(u"/home/user/web"_qs,
             {{u"images"_qs, true, false, 4096, now}, {u"scripts"_qs, true, false, 4096, earlier},
              {u"current"_qs, false, true, 11, earlier}, {u"index.html"_qs, false, false, 5120, now.addDays(-1)},
              {u"style.css"_qs, false, false, 812, now.addDays(-3)},
              {u"photo.jpg"_qs, false, false, 2400000, earlier}, {u"notes.txt"_qs, false, false, 0, earlier}});
        list(u"/home/user"_qs, {});
        list(u"/home/user/web"_qs,
             {{u"images"_qs, true, false, 4096, now}, {u"scripts"_qs, true, false, 4096, earlier},
              {u"current"_qs, false, true, 11, earlier}, {u"index.html"_qs, false, false, 5120, now.addDays(-1)},
              {u"style.css"_qs, false, false, 812, now.addDays(-3)},
              {u"photo.jpg"_qs, false, false, 2400000, earlier}, {u"notes.txt"_qs, false, false, 0, earlier}});
        QVERIFY(env->fixture.show());
        w.Interface_SelectPanel(2);
        files().SetListIndex(3);
        files().setFocus();
        // Lets pending layout and painting finish, so that the picture and the colours below show
        // the final state.
        tw::test::settle();
        QVERIFY(env->fixture.savePicture(u"remote-list"_qs));
        const QImage shot = files().grab().toImage();
        const int rowHeight = files().DefaultRowHeight();
        const int header = files().header()->height();
        // Row 0 is the zebra's tint, row 1 white, the selected row 3 blue.
        const int x = files().viewport()->x() + files().ColumnWidth(0) / 2 + 40;
        // Picks a point near the middle of a row's height. With a header of 24 and rows of 20, row
        // 3 is read at 24 + 60 + 10 + 1 = 95. The header is added because the shot covers the
        // whole list widget, not just its rows. Widget units are used as image pixels, which holds
        // at a device pixel ratio of 1.
        auto colourAt = [&](int row) { return shot.pixelColor(x, header + row * rowHeight + rowHeight / 2 + 1); };
        QCOMPARE(colourAt(0), QColor(0xFF, 0xFB, 0xE9));
        QCOMPARE(colourAt(1), QColor(Qt::white));
        QCOMPARE(colourAt(3), QColor(0x2E, 0x8A, 0xF7));
    }
};

TW_TEST_MAIN(TstRemoteListWindow)
#include "tst_remote_list_window.moc"
