#include "shell_fixture.h"

#include "framework/gui/menu_item.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/toolbar.h"

#include <QtTest>

#include <cmath>
#include <memory>

#include "support/test_main.h"

namespace {

using OpeningScreens = QList<tw::ScreenArea>;

// Reports whatever list a test puts in screens, so placement can be checked for displays the
// machine does not have. A test that needs another list than the one from init changes it before
// making a window.
class OpeningFakeScreens final : public tw::ScreenInfo {
public:
    OpeningScreens screens;
    OpeningScreens Screens() const override { return screens; }
};

// Each entry is the whole screen and the part open to windows. Here the top 30 pixels are taken,
// which is why a window with nothing saved is expected at 0, 30.
const OpeningScreens kOpeningOneScreen{{QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)}};
// How long a window manager may take to frame a window on a busy machine.
constexpr int kOpeningFrameWaitMs = 30000;
// The screen of the tests' own X display, which has no task bar.
const OpeningScreens kOpeningTestDisplay{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)}};

// The window has its frame: the window manager's on a display, the
// platform's own offscreen.
bool openingFramed(const Dlg_Main& w)
{
    // Bounds includes the frame and geometry does not. Without a frame both are equal, so a
    // difference, with the one around the other, tells that the frame has arrived.
    const QRect frame = w.Bounds();
    return frame != w.geometry() && frame.contains(w.geometry());
}

// Saves saved, unless null, as the window's rectangle in the preferences.
void openingSaveRectangle(Main& app, const QRect& saved)
{
    if (saved.isNull())
        return;
    app.Prefs_Window_Left = saved.left();
    app.Prefs_Window_Top = saved.top();
    app.Prefs_Window_Width = saved.width();
    app.Prefs_Window_Height = saved.height();
    app.Prefs_Save();
}

QRect openingSavedFrame(const Main& app)
{
    return {int(app.Prefs_Window_Left), int(app.Prefs_Window_Top), int(app.Prefs_Window_Width),
            int(app.Prefs_Window_Height)};
}

} // namespace

class TestDlgMainOpening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        bar = std::make_unique<AppWithBar>();
        screens.screens = kOpeningOneScreen;
        useScreens = std::make_unique<tw::ScopedService<tw::ScreenInfo>>(screens);
        useFiles = std::make_unique<tw::ScopedService<ResourceFiles>>(files);
    }
    void cleanup()
    {
        // Windows go while the application and the services are still there. The list holds
        // QPointers, so a window already destroyed after closing is null and deleting it does
        // nothing.
        for (Dlg_Main* w : std::as_const(windows))
            delete w;
        windows.clear();
        tw::test::settle();
        useFiles.reset();
        useScreens.reset();
        bar.reset();
    }

    void openingPreparesTheWindow()
    {
        Main& app = bar->app();
        // Set before the window is made, because opening puts the font into each list.
        app.Prefs_ListFont = QStringLiteral("DejaVu Serif");
        app.Prefs_ListFontSize = 15;
        Dlg_Main& w = open();
        QCOMPARE(app.MainWindowCount, 1);
        QVERIFY(w.isOpening);
        QCOMPARE(app.ParentWindow.get(), &w);
        for (cNavBar* pathBar : {&*w.NavBar(), &*w.NavBar_Local()})
            QVERIFY(!pathBar->BackButtonEnabled() && !pathBar->ForwardButtonEnabled());
        QCOMPARE(w.ST_Items()->Text(), QString());
        QVERIFY(w.TransferModeAutomaticMenu()->Checked());
        const Toolbar_Main& toolbar = *w.ToolbarMain();
        QVERIFY(!toolbar.OpenButton->Enabled() && !toolbar.CloseButton->Enabled() && !toolbar.AbortButton->Enabled());
        for (tw::ListBox* list : w.Lists()) {
            QCOMPARE(list->FontName(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(list->FontSize(), 15);
        }
        QVERIFY(!w.Status_WindowIsClosing);

        // The newest window becomes ParentWindow. The empty log then shows that no step failed on
        // the way, which could otherwise pass unseen: a failed step is logged and the opening goes
        // on.
        Dlg_Main& second = open();
        QCOMPARE(app.MainWindowCount, 2);
        QCOMPARE(app.ParentWindow.get(), &second);
        QVERIFY(bar->fresh.errorLogLines().isEmpty());
    }

    void aFailedStepIsLoggedAndLeavesAWorkingWindow()
    {
        // The bar is shared: its automatic-mode item is unnamed for this window's
        // opening, so that the step marking it fails.
        tw::MenuItem* automatic = Menu_SharedInstance().Find(u"TransferModeAutomaticMenu");
        QVERIFY(automatic);
        // Cleared beforehand, so that finding it unchecked later proves the step never reached it.
        automatic->SetChecked(false);
        automatic->setObjectName(u"Planted"_qs);
        Dlg_Main& w = open();
        // Put back before the next check, since a failed check leaves the test at once and the
        // shared bar would keep the planted name.
        automatic->setObjectName(u"TransferModeAutomaticMenu"_qs);
        const QStringList lines = bar->fresh.errorLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(u" [Dlg_Main] Interface_Init (method) - Nil Object Exception"),
                 qPrintable(lines[0]));
        // What the window needs is there.
        QVERIFY(!automatic->Checked());
        QCOMPARE(bar->app().ParentWindow.get(), &w);
        QVERIFY(!w.Status_WindowIsClosing);
        QVERIFY(!w.NavBar()->BackButtonEnabled());
        w.Interface_UpdateStatus(QStringLiteral("still working"), false);
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("still working"));
    }

    void aFirstStartRestoresTheDesignedLists()
    {
        bar->app().Prefs_Load();
        Dlg_Main& w = open();
        QCOMPARE(w.WS_Horizontal()->Left(), 400);
        QCOMPARE(bar->app().Prefs_HorizontalSplitter, 400);
        QCOMPARE(w.LB_Servers()->ColumnWidths(), QStringLiteral("180,*,150"));
        QCOMPARE(w.LB_Files()->ColumnWidths(), QStringLiteral("*,30%,10%,10%,0,0,0,0,0,0,0,0,0,0,0,0"));
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (tw::ListBox* list : {&*w.LB_Servers(), static_cast<tw::ListBox*>(&*w.LB_Files()),
                                  static_cast<tw::ListBox*>(&*w.LB_Files_Local())}) {
            QCOMPARE(list->SortingColumn(), 0);
            QCOMPARE(list->ColumnSortDirectionAt(0), 1);
        }
    }

    void theSavedListSettingsAreRestored_data()
    {
        QTest::addColumn<qint64>("splitter");
        QTest::addColumn<qint64>("sortColumn");
        QTest::addColumn<qint64>("direction");
        QTest::addColumn<int>("shownSplitter");
        QTest::addColumn<int>("sortingColumn");
        QTest::addColumn<int>("shownDirection");
        // 400 is the least splitter position restored: 350 is raised to it, while 480 is kept. The
        // raised value has to reach the preference as well as the splitter.
        QTest::newRow("350 becomes 400") << 350LL << 1LL << -1LL << 400 << 1 << -1;
        QTest::newRow("wider stays") << 480LL << 2LL << 1LL << 480 << 2 << 1;
        QTest::newRow("no sort column") << 400LL << -1LL << 1LL << 400 << -1 << 1;
        // Not a column of the 3-column list: the designed sorting stays.
        QTest::newRow("column 5") << 400LL << 5LL << -1LL << 400 << -1 << 1;
    }
    void theSavedListSettingsAreRestored()
    {
        QFETCH(qint64, splitter);
        QFETCH(qint64, sortColumn);
        QFETCH(qint64, direction);
        QFETCH(int, shownSplitter);
        QFETCH(int, sortingColumn);
        QFETCH(int, shownDirection);
        Main& app = bar->app();
        app.Prefs_HorizontalSplitter = splitter;
        app.Prefs_ServerListColumnWidth = QStringLiteral("120,*,90");
        app.Prefs_ServerListSortColumn = sortColumn;
        app.Prefs_ServerListSortDirection = direction;
        Dlg_Main& w = open();
        QCOMPARE(w.WS_Horizontal()->Left(), shownSplitter);
        QCOMPARE(app.Prefs_HorizontalSplitter, qint64(shownSplitter));
        tw::ListBox& servers = *w.LB_Servers();
        QCOMPARE(servers.ColumnWidths(), QStringLiteral("120,*,90"));
        QCOMPARE(servers.SortingColumn(), sortingColumn);
        // With -1 no column is sorted, so there is no direction to read; the direction in those
        // rows is only a filler.
        if (sortingColumn >= 0)
            QCOMPARE(servers.ColumnSortDirectionAt(sortingColumn), shownDirection);
    }

    void closingSavesTheStateIntoThePreferencesFile()
    {
        Main& app = bar->app();
        app.Prefs_Load();
        app.Prefs_FileListSortDirection = -1;
        Dlg_Main& w = open();
        w.WS_Horizontal()->SetLeft(432);
        // Without a sort column the list has no direction of its own to save, so the -1 put in the
        // preferences before opening is what the file still has to hold.
        w.LB_Files()->SetSortingColumn(-1);
        w.LB_Servers()->SetColumnSortDirectionAt(2, -1);
        w.LB_Servers()->SetSortingColumn(2);
        w.LB_Files_Local()->SetColumnWidths(QStringLiteral("*,20%,15%,10%,0,0,0,0,0,0,0,0,0,0,0,0"));
        w.Status_CurrentPath_Local = QStringLiteral("/tmp");
        w.Show();
        w.SetBounds(QRect(40, 60, 1100, 640));
        // Read back after the change, since the frame can make the result differ from the
        // rectangle asked for; the file is compared with what the window reports.
        const QRect bounds = w.Bounds();
        QVERIFY(w.Close());
        const QString file = QString::fromUtf8(FreshApp::prefsBytes());
        // The file has a tab after the equals sign and ends lines with CR LF, so FullScreen=0 is
        // looked for as the key, the sign, a tab, 0 and the line end. The line end also keeps 432
        // from matching a longer number.
        for (const QString& line :
             {QStringLiteral("WindowHorizontalSplitter=432"), QStringLiteral("ServerListSortColumn=2"),
              QStringLiteral("ServerListSortDirection=-1"), QStringLiteral("FileListSortColumn=-1"),
              QStringLiteral("FileListSortDirection=-1"), QStringLiteral("FullScreen=0"),
              QStringLiteral("FileLocalListColumnWidth=*,20%,15%,10%,0,0,0,0,0,0,0,0,0,0,0,0"),
              QStringLiteral("FileLocalPath=/tmp"), QStringLiteral("WindowLeft=%1").arg(bounds.left()),
              QStringLiteral("WindowTop=%1").arg(bounds.top()), QStringLiteral("WindowWidth=%1").arg(bounds.width()),
              QStringLiteral("WindowHeight=%1").arg(bounds.height())})
            QVERIFY2(file.contains(QString(line).replace(u'=', QStringLiteral("=\t")) + QStringLiteral("\r\n")),
                     qPrintable(line));
    }

    // Placement by the application object, from the file, with fake screens.
    void aNewWindowIsPlacedFromTheSavedRectangle_data()
    {
        QTest::addColumn<OpeningScreens>("screenList");
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::newRow("nothing saved") << kOpeningOneScreen << QRect() << QPoint(0, 30) << QSize(1000, 550);
        // Each part is corrected by itself. A width of 3000 does not fit 1920 and falls back to
        // 1000 while the height of 700 stays; a height of 1500 falls back to 550 while 1200 stays;
        // a left of -2500 becomes 0 with the top still 100.
        QTest::newRow("too wide for the screen") << kOpeningOneScreen << QRect(10, 40, 3000, 700) << QPoint(10, 40)
                                                 << QSize(1000, 700);
        QTest::newRow("too high for the screen") << kOpeningOneScreen << QRect(10, 40, 1200, 1500) << QPoint(10, 40)
                                                 << QSize(1200, 550);
        QTest::newRow("left of every screen") << kOpeningOneScreen << QRect(-2500, 100, 1100, 600) << QPoint(0, 100)
                                              << QSize(1100, 600);
    }
    void aNewWindowIsPlacedFromTheSavedRectangle()
    {
        QFETCH(OpeningScreens, screenList);
        QFETCH(QRect, saved);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        screens.screens = screenList;
        Main& app = bar->app();
        openingSaveRectangle(app, saved);
        Dlg_Main& w = create();
        QCOMPARE(w.Bounds().topLeft(), topLeft);
        QCOMPARE(QSize(int(app.Prefs_Window_Width), int(app.Prefs_Window_Height)), size);
    }

    // Three starts, each closed as placed: the frame saved at each closing is
    // the one the next start shows. Offscreen windows get a frame of the
    // platform's own; on an X display the window manager adds its frame only
    // once the window is shown.
    void theSavedFrameComesBackAtTheNextStart_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("first start") << QRect();
        QTest::newRow("1300 x 850 at 120, 80") << QRect(120, 80, 1300, 850);
    }
    void theSavedFrameComesBackAtTheNextStart()
    {
        QFETCH(QRect, saved);
        screens.screens = kOpeningTestDisplay;
        Main& app = bar->app();
        openingSaveRectangle(app, saved);
        app.Prefs_Save();
        QList<QRect> closedWith;
        for (int start = 0; start < 3; ++start) {
            Dlg_Main& w = create();
            QVERIFY(QTest::qWaitForWindowExposed(&w, kOpeningFrameWaitMs));
            // Comparing before the frame is there would measure the bare window, so the test waits
            // for exposure and then for the frame.
            QTRY_VERIFY2_WITH_TIMEOUT(openingFramed(w), qPrintable(QDebug::toString(QList{w.Bounds(), w.geometry()})),
                                      kOpeningFrameWaitMs);
            // The first start is held to the saved rectangle, later ones to the frame of the
            // closing before. With nothing saved only the corner is known: 0, 0 on a display
            // without a task bar.
            const QRect expected = closedWith.isEmpty() ? saved : closedWith.last();
            if (!expected.isNull())
                QTRY_COMPARE_WITH_TIMEOUT(w.Bounds(), expected, kOpeningFrameWaitMs);
            else
                QTRY_COMPARE_WITH_TIMEOUT(w.Bounds().topLeft(), QPoint(0, 0), kOpeningFrameWaitMs);
            QVERIFY(w.Close());
            closedWith << openingSavedFrame(app);
        }
        // A frame added or left out at each start would move or grow the window step by step;
        // comparing both later closings with the first catches that.
        QCOMPARE(closedWith[1], closedWith[0]);
        QCOMPARE(closedWith[2], closedWith[0]);
        // In the second row the frame ends at 120 + 1300 = 1420 of 1600 across and 80 + 850 = 930
        // of 1000 down, so it fits.
        QVERIFY2(kOpeningTestDisplay[0].available.contains(closedWith[0]), qPrintable(QDebug::toString(closedWith)));
    }

    // At the first start's size the Size and Kind columns of both file lists
    // show the texts their rows are given whole: each column is as wide as
    // the text needs in the list's font, with the cell's margins (2 each
    // side). The remote list as it shows once connected.
    void theFileListsFitTheirSizesAndKindsAtTheFirstStart_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        for (const QString& size : {u"512 Bytes"_qs, u"1,024 Bytes"_qs, u"1,023 KB"_qs, u"1,024 KB"_qs,
                                    u"999.99 MB"_qs, u"1,024.00 MB"_qs, u"1,024.00 GB"_qs, u"--"_qs})
            QTest::addRow("Size %s", qPrintable(size)) << 2 << size;
        for (const QString& kind : {u"Folder"_qs, u"Alias"_qs, u"File"_qs})
            QTest::addRow("Kind %s", qPrintable(kind)) << 3 << kind;
    }
    void theFileListsFitTheirSizesAndKindsAtTheFirstStart()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        Dlg_Main& w = create();
        const Main& app = bar->app();
        // The designed widths are shares of the list's width, so the result holds only for this
        // window size.
        QCOMPARE(QSize(int(app.Prefs_Window_Width), int(app.Prefs_Window_Height)), QSize(1000, 550));
        w.Interface_SelectPanel(2);
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (tw::ListBox* list : {&*w.LB_Files(), &*w.LB_Files_Local()}) {
            QVERIFY(list->isVisible());
            // Rounded up before the margins are added: a text 61.2 wide needs 62 + 4 = 66.
            const int needed = int(std::ceil(QFontMetricsF(list->font()).horizontalAdvance(text))) + 4;
            QVERIFY2(list->ColumnWidth(column) >= needed,
                     qPrintable(u"%1: %2 < %3"_qs.arg(list->objectName()).arg(list->ColumnWidth(column)).arg(needed)));
        }
    }

    // Widths the user dragged come back as they were saved.
    void theFileListsKeepTheWidthsTheUserSet()
    {
        Main& app = bar->app();
        // 40 and 30 are fixed widths, which have to come back as they are, with no widening to fit
        // the texts.
        const QString saved = u"*,30%,40,30,0,0,0,0,0,0,0,0,0,0,0,0"_qs;
        app.Prefs_FileListColumnWidth = saved;
        app.Prefs_FileLocalListColumnWidth = saved;
        app.Prefs_Save();
        Dlg_Main& w = create();
        w.Interface_SelectPanel(2);
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (tw::ListBox* list : {&*w.LB_Files(), &*w.LB_Files_Local()}) {
            QCOMPARE(list->ColumnWidths(), saved);
            QCOMPARE(list->ColumnWidth(2), 40);
            QCOMPARE(list->ColumnWidth(3), 30);
        }
    }

    // The window at the first start's size, both lists holding the widest
    // sizes and each kind.
    void theFirstStartPicture()
    {
        Dlg_Main& w = create();
        w.Interface_SelectPanel(2);
        for (tw::ListBox* list : {&*w.LB_Files(), &*w.LB_Files_Local()}) {
            list->DeleteAllRows();
            const QList<QStringList> rows = {
                {u"incoming"_qs, u"Today, 09:41"_qs, u"--"_qs, u"Folder"_qs},
                {u"latest"_qs, u"Today, 09:41"_qs, u"--"_qs, u"Alias"_qs},
                {u"notes.txt"_qs, u"Yesterday, 18:02"_qs, u"1,024 Bytes"_qs, u"File"_qs},
                {u"photo.jpg"_qs, u"12/03/2025"_qs, u"1,024 KB"_qs, u"File"_qs},
                {u"backup.tar"_qs, u"12/03/2025"_qs, u"1,024.00 MB"_qs, u"File"_qs},
                {u"disk.img"_qs, u"12/03/2025"_qs, u"1,024.00 GB"_qs, u"File"_qs},
            };
            for (const QStringList& row : rows)
                list->AddRow(row);
        }
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tw::test::settle();
        QVERIFY(w.grab().save(MainWindowFixture::picturePath(u"first-start-lists"_qs)));
    }

    void aWindowOnADetachedScreenKeepsItsPlace()
    {
        // 5000 lies right of the only screen, which is 1920 wide. The check asks for a left edge
        // below 1920 and leaves the exact spot open.
        savePosition(5000, 100);
        Dlg_Main& w = create();
        QVERIFY(w.Bounds().left() < 1920);
    }

    void laterWindowsCascadeFromTheFileWithoutAddingUp()
    {
        savePosition(100, 120);
        Dlg_Main& first = create();
        Dlg_Main& second = create();
        Dlg_Main& third = create();
        QCOMPARE(first.Bounds().topLeft(), QPoint(100, 120));
        // The step is 25 each way from the position in the file: 100 + 25 = 125 and 120 + 25 =
        // 145. The third window lands on the second because it too counts from the file, not from
        // the window before.
        QCOMPARE(second.Bounds().topLeft(), QPoint(125, 145));
        QCOMPARE(third.Bounds().topLeft(), QPoint(125, 145));
    }

    void aWindowClosedInFullScreenOpensTheNextInFullScreen()
    {
        Main& app = bar->app();
        app.Prefs_Load();
        Dlg_Main& first = create();
        first.SetFullScreen(true);
        // The change to full screen may take a while to arrive, so it is polled; closing earlier
        // could save the old state.
        QTRY_VERIFY(first.FullScreen());
        QVERIFY(first.Close());
        QCOMPARE(app.Prefs_FullScreen, 1);
        Dlg_Main& next = create();
        QVERIFY(next.FullScreen());
    }

private:
    // A saved window position in the preferences file, over the first-run settings.
    void savePosition(qint64 left, qint64 top) const
    {
        Main& app = bar->app();
        // Loading comes first, as it would otherwise overwrite the position set below.
        app.Prefs_Load();
        app.Prefs_Window_Left = left;
        app.Prefs_Window_Top = top;
        app.Prefs_Save();
    }
    // Makes a window by its constructor alone, without the placement, and records it for cleanup
    // to delete.
    Dlg_Main& open()
    {
        windows << new Dlg_Main;
        return *windows.last();
    }
    // As File > New makes it.
    Dlg_Main& create()
    {
        // The application makes its windows through this hook, so it is pointed at open() and the
        // new window is then the last in the list.
        Windows().MainWindow = [this]() -> MainWindowApi* { return &open(); };
        bar->app().Document_Create(QString());
        return *windows.last();
    }

    // Members are destroyed from the last to the first, so each scoped service goes before the
    // object it was given.
    std::unique_ptr<AppWithBar> bar;
    OpeningFakeScreens screens;
    std::unique_ptr<tw::ScopedService<tw::ScreenInfo>> useScreens;
    BuiltResourceFiles files;
    std::unique_ptr<tw::ScopedService<ResourceFiles>> useFiles;
    QList<QPointer<Dlg_Main>> windows;
};

TW_TEST_MAIN(TestDlgMainOpening)
#include "tst_dlg_main_opening.moc"
