/*
 * Drives Document_Create and the menus that follow it: the order of steps for a new window, its
 * place on screen, the Window menu's slots and the recent locations. Each test builds its own
 * AppWithBar, calls methods on its Main and reads back the recorded calls, the lists in Main, the
 * shown menu entries or the error log. A new window reloads the preferences file, so tests that
 * need a setting load, change the fields and save before they create the window. Screens and the
 * review form are replaced through ScopedService, which holds the replacement for as long as the
 * guard lives.
 */
#include "app/app_with_bar.h"
#include "app/menu_accessors.h"

#include "common/review_prompt.h"
#include "framework/core/services.h"
#include "framework/gui/screen_info.h"
#include "support/scripted_modal.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Gives the placement code a screen list chosen by the test, so the results do not depend on the
// machine's display. The object has to outlive the ScopedService that refers to it.
class FakeScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens;
    QList<tw::ScreenArea> Screens() const override { return screens; }
};

// One location record, its four fields parted by tabs. A recent entry made from Site, host1 and
// /www twice connects with exactly this text.
const QString kSite = QStringLiteral("Site\thost1\t/www\t/www");

// The review form, due at every start while it is installed.
class ReviewForm final : public tw::WindowBase, public ReviewPromptSource {
public:
    ReviewForm()
    {
        Super_Constructor();
        // The form is a local variable of the test, so closing it must not delete it.
        DestroyOnClose = false;
    }
    // These answers stay the same for the whole run, so only the application's own first-window
    // rule can keep the form from coming a second time.
    qint64 LaunchCount() const override { return 15; }
    bool Reviewed() const override { return false; }
    tw::WindowBase* ReviewInstance() override { return this; }

private:
    // As a member, the registration begins with the form's construction and ends with its
    // destruction.
    tw::ScopedService<ReviewPromptSource> use_{*this};
};

} // namespace

class TestWindowBookkeeping : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLocationWindowIsMadeInOrder()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Startingup = true;
        app.Document_Create(kSite);
        // The order is the point here: the panel is selected before the window is shown, the
        // connection starts only after that, and the local folder is restored last.
        QCOMPARE(fixture.calls, (QStringList{QStringLiteral("created"), QStringLiteral("Interface_SelectPanel 2"),
                                             QStringLiteral("shown"), QStringLiteral("FTP_Connect 0 ") + kSite,
                                             QStringLiteral("Local_Directory_Restore")}));
        QVERIFY(!app.Startingup);
        // Entry 0 is there before any window and stays null, so the first window gets index 1,
        // which is also its DocumentNumber.
        QCOMPARE(app.OpenedDoc.size(), 2);
        QCOMPARE(app.OpenedDoc[1], app.SessionDlg);
        QCOMPARE(app.SessionDlg->DocumentNumber, 1);
        QCOMPARE(app.SessionDlg->Title(), QStringLiteral("untitled"));
    }

    void aBlankLocationConnectsNowhere_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("empty") << QString();
        // A location of nothing but blanks and a tab counts as empty, although the tab is also the
        // field separator.
        QTest::newRow("blanks") << QStringLiteral(" \t ");
    }
    void aBlankLocationConnectsNowhere()
    {
        QFETCH(QString, location);
        AppWithBar fixture;
        fixture.app().Document_Create(location);
        // Compared with a real location only the connection and the panel are absent; the window
        // is still shown and the local folder restored.
        QCOMPARE(fixture.calls, (QStringList{QStringLiteral("created"), QStringLiteral("shown"),
                                             QStringLiteral("Local_Directory_Restore")}));
    }

    void documentNumbersAreNeverGivenTwice()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Document_Create(QString());
        const tw::Ref<MainWindowApi> first = app.SessionDlg;
        app.Document_Create(QString());
        QCOMPARE(app.SessionDlg->DocumentNumber, 2);
        QVERIFY(first->Close());
        // Clears the entry but keeps its place, so the list is still three long: null, null and
        // window 2. The next window has to get 3 and not the freed 1.
        app.OpenedDoc[1] = nullptr;
        app.Document_Create(QString());
        QCOMPARE(app.SessionDlg->DocumentNumber, 3);
        QVERIFY(app.OpenedDoc[0].IsNull());
    }

    // The review form opens over the first window of the run only, before
    // the window is listed; a window closed meanwhile is neither listed nor
    // connected.
    void theReviewFormComesWithTheFirstWindowOnly_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<qsizetype>("listed");
        // Both rows share the calls made before the form opens; what comes after them depends on
        // the window still being there.
        const QStringList shown{QStringLiteral("created"), QStringLiteral("Interface_SelectPanel 2"),
                                QStringLiteral("shown")};
        QTest::newRow("form answered") << false
                                       << shown + QStringList{QStringLiteral("FTP_Connect 0 ") + kSite,
                                                              QStringLiteral("Local_Directory_Restore")}
                                       << qsizetype(2);
        // A count of 1 is the null entry 0 alone.
        QTest::newRow("window closed meanwhile") << true << shown << qsizetype(1);
    }
    void theReviewFormComesWithTheFirstWindowOnly()
    {
        QFETCH(bool, closeWindow);
        QFETCH(QStringList, calls);
        QFETCH(qsizetype, listed);
        AppWithBar fixture;
        Main& app = fixture.app();
        ReviewForm form;
        tw::test::ScriptedModal modal;
        // No list has the size -1, so the comparison with 1 further down also proves that the form
        // was opened.
        qsizetype listedDuringForm = -1;
        // Runs in the middle of Document_Create, when SessionDlg already names the new window but
        // OpenedDoc does not list it yet. Hiding the form lets Document_Create go on.
        modal.OnDialog<ReviewForm>([&](ReviewForm& shown) {
            listedDuringForm = app.OpenedDoc.size();
            shown.Hide();
            if (closeWindow)
                QVERIFY(app.SessionDlg->Close());
        });
        app.Startingup = true;
        app.Document_Create(kSite);
        QCOMPARE(listedDuringForm, qsizetype(1));
        QCOMPARE(fixture.calls, calls);
        QCOMPARE(app.OpenedDoc.size(), listed);
        const QStringList lines = fixture.fresh.errorLogLines();
        // Closing the window under the form ends in a logged exception, while Document_Create
        // still returns to the test normally.
        QCOMPARE(lines.size(), closeWindow ? 1 : 0);
        if (closeWindow)
            QVERIFY2(lines[0].endsWith(u" [Main] Document_Create (method) - Nil Object Exception"), qPrintable(lines[0]));
        // No form with the next window.
        app.Document_Create(QString());
        // One more entry than before shows that this call ran to its end without a form, even
        // where the first window was closed and never listed.
        QCOMPARE(app.OpenedDoc.size(), listed + 1);
        QVERIFY(modal.Consumed());
    }

    void fullScreenOnlyForOne_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("0") << qint64(0) << false;
        QTest::newRow("1") << qint64(1) << true;
        // Tells a comparison with 1 from a test for nonzero, which would let 2 through.
        QTest::newRow("2") << qint64(2) << false;
    }
    void fullScreenOnlyForOne()
    {
        QFETCH(qint64, stored);
        QFETCH(bool, fullScreen);
        AppWithBar fixture;
        Main& app = fixture.app();
        // Loading first fills the other fields, so the save changes this one value only. It has to
        // be in the file because the new window reads the file again.
        app.Prefs_Load();
        app.Prefs_FullScreen = stored;
        app.Prefs_Save();
        app.Document_Create(QString());
        QCOMPARE(app.SessionDlg->FullScreen(), fullScreen);
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("startingUp");
        QTest::addColumn<QRect>("frame");
        // A left edge of -1 marks the row as one where only the size is compared, with no position
        // expected.
        const QRect design(-1, -1, 1124, 700);
        // Nothing saved reads as four zeros and gives a 1000 x 550 frame at the origin.
        QTest::newRow("first run") << QRect(0, 0, 0, 0) << true << QRect(0, 0, 1000, 550);
        QTest::newRow("saved") << QRect(100, 80, 1200, 800) << true << QRect(100, 80, 1200, 800);
        // A left edge of -500 is moved to 0 and the rest is kept. 5000 is beyond the 1920 wide
        // screen and is not moved; the window then has its design size.
        QTest::newRow("left of every screen") << QRect(-500, 80, 1200, 800) << true << QRect(0, 80, 1200, 800);
        QTest::newRow("right of every screen") << QRect(5000, 80, 1200, 800) << true << design;
        // Each dimension is judged by itself: 2000 is taller than the screen and becomes 550 while
        // the width stays 1200. In the next row 3000 is too wide and becomes 1000 while the height
        // stays 700.
        QTest::newRow("too tall") << QRect(10, 10, 1200, 2000) << true << QRect(10, 10, 1200, 550);
        QTest::newRow("too wide") << QRect(10, 10, 3000, 700) << true << QRect(10, 10, 1000, 700);
    }
    void placement()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, startingUp);
        QFETCH(QRect, frame);
        FakeScreens screens;
        screens.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
        // Set up before the application is built and, as locals are destroyed in reverse order,
        // released after it is gone.
        tw::ScopedService<tw::ScreenInfo> use(screens);
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        app.Prefs_Window_Left = stored.left();
        app.Prefs_Window_Top = stored.top();
        app.Prefs_Window_Width = stored.width();
        app.Prefs_Window_Height = stored.height();
        app.Prefs_Save();
        app.Startingup = startingUp;
        app.Document_Create(QString());
        const QRect shown = app.SessionDlg->Bounds();
        // size() leaves the window frame out, which is why it is compared here without the margins
        // used below.
        if (frame.left() == -1) {
            QCOMPARE(app.SessionDlg->size(), frame.size());
            return;
        }
        // The minimum size holds for the area inside the frame.
        const QSize margins = shown.size() - app.SessionDlg->size();
        QCOMPARE(shown.topLeft(), frame.topLeft());
        // expandedTo takes the larger value for width and height separately. If the minimum and
        // margins came to 630 in height, a frame of 550 would be shown as 630.
        QCOMPARE(shown.size(), frame.size().expandedTo(app.SessionDlg->minimumSize() + margins));
        // The corrected numbers go back into the preference fields, so the row too tall leaves 550
        // there in place of 2000. They keep the computed frame, even where the minimum size makes
        // the window larger.
        QCOMPARE(QRect(int(app.Prefs_Window_Left), int(app.Prefs_Window_Top), int(app.Prefs_Window_Width),
                       int(app.Prefs_Window_Height)),
                 frame);
    }

    // Later windows open 25 right of and below the saved place, all at the
    // same place while nothing is saved in between.
    void laterWindowsCascadeFromTheSavedPlace()
    {
        FakeScreens screens;
        screens.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
        tw::ScopedService<tw::ScreenInfo> use(screens);
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        app.Prefs_Window_Left = 100;
        app.Prefs_Window_Top = 50;
        app.Prefs_Save();
        // Only the first window takes the saved place itself. Document_Create clears the flag, so
        // the two calls after it count as later windows.
        app.Startingup = true;
        app.Document_Create(QString());
        QCOMPARE(app.SessionDlg->Bounds().topLeft(), QPoint(100, 50));
        app.Document_Create(QString());
        // 100 + 25 and 50 + 25. The third window gives the same sum, since the offset is added to
        // the saved place and not to the previous window.
        QCOMPARE(app.SessionDlg->Bounds().topLeft(), QPoint(125, 75));
        app.Document_Create(QString());
        QCOMPARE(app.SessionDlg->Bounds().topLeft(), QPoint(125, 75));
    }

    // An unreadable preferences file is logged and the window still placed.
    void anUnreadableFileStillGivesAWindow()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        QFile::remove(FreshApp::prefsPath());
        // A folder at the file's path cannot be read as a file, so the reload fails whatever
        // rights the user has.
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        app.Document_Create(QString());
        QVERIFY(app.SessionDlg);
        QVERIFY(app.SessionDlg->isVisible());
        const QStringList lines = fixture.fresh.errorLogLines();
        QVERIFY(!lines.isEmpty());
        // Only the last line is tied to Document_SetSize, as other steps may have logged the same
        // failure before it.
        QVERIFY2(lines.last().contains(u"[Main] Document_SetSize (method) - Error #"), qPrintable(lines.last()));
        // Frees the path, so that a later test can have a file there again.
        QDir().rmdir(FreshApp::prefsPath());
    }

    void showDialogCentresWithFractionsTruncated()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Document_Create(QString());
        tw::Ref<MainWindowApi> parent = app.SessionDlg;
        // With the minimum lifted, the odd size 1001 x 301 is taken as given; the odd numbers are
        // what produces the fractions.
        parent->SetMinimumSize(0, 0);
        parent->SetBounds(QRect(100, 100, 1001, 301));
        // A frame of 200 x 100 once framed like the parent.
        const QSize frame = parent->Bounds().size() - parent->geometry().size();
        tw::WindowBase dialog;
        dialog.Super_Constructor();
        dialog.SetHeight(100 - frame.height());
        dialog.SetWidth(200 - frame.width());
        // Frame over frame.
        app.ShowDialog(dialog, parent, false);
        // Across: 100 + (1001 - 200) / 2 = 500.5, down: 100 + (301 - 100) / 2 = 200.5. Both halves
        // are dropped.
        QCOMPARE(dialog.Bounds().topLeft(), QPoint(500, 200));
        QCOMPARE(app.ParentWindow, parent);
        // A null parent clears ParentWindow and leaves the dialog where it stood.
        app.ShowDialog(dialog, nullptr, false);
        QVERIFY(app.ParentWindow.IsNull());
        QCOMPARE(dialog.Bounds().topLeft(), QPoint(500, 200));
    }

    void listFontsReachEveryOpenWindow()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Document_Create(QString());
        const tw::Ref<MainWindowApi> first = app.SessionDlg;
        app.Document_Create(QString());
        const tw::Ref<MainWindowApi> second = app.SessionDlg;
        QVERIFY(first->Close());
        // Leaves null entries at 0 and 1, which the font change has to step over to reach the
        // second window.
        app.OpenedDoc[1] = nullptr;
        app.Prefs_ListFont = QStringLiteral("DejaVu Sans");
        app.Prefs_ListFontSize = 17;
        app.Document_SetListsFontAndSize();
        const QList<tw::ListBox*> lists = second->Lists();
        QCOMPARE(lists.size(), 4);
        for (tw::ListBox* list : lists) {
            QCOMPARE(list->FontName(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(list->FontSize(), 17);
            // pixelSize() is -1 for a font set in points, so this also proves that 17 was applied
            // as pixels.
            QCOMPARE(list->font().pixelSize(), 17);
        }
    }

    void windowMenuEntriesTakeSlotsInOrder()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Document_Create(QString());
        app.Document_Create(QString());
        // The highest slot in use and not a count: two windows give 1, and -1 stands for none.
        QCOMPARE(app.Window_Number, 1);
        QCOMPARE(AppWithBar::shownEntries(u"WindowMenu"),
                 (QStringList{QStringLiteral("untitled"), QStringLiteral("untitled 2")}));
        QCOMPARE(app.WindowMenuItem[0]->Tag.toString(), QStringLiteral("0"));
        QCOMPARE(app.WindowMenuItem[0]->Shortcut(), QStringLiteral("Ctrl+0"));
        QCOMPARE(app.WindowMenuItem[1]->Tag.toString(), QStringLiteral("1"));
        QCOMPARE(app.WindowMenuItem[1]->Shortcut(), QStringLiteral("Ctrl+1"));
        QVERIFY(!WindowMenuUntitled().Visible());
    }

    // Whichever window closes, the others keep one entry each whose tag, key
    // and WindowNumber name their slot, and the next window takes the slot after.
    void closingAWindowRenumbersTheLaterSlots()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        for (int i = 0; i < 3; ++i)
            app.Document_Create(QString());
        // Documents count from 1 and slots from 0, so OpenedDoc[1] sits in slot 0 and OpenedDoc[3]
        // in slot 2.
        const tw::Ref<MainWindowApi> first = app.OpenedDoc[1];
        const tw::Ref<MainWindowApi> third = app.OpenedDoc[3];
        QVERIFY(first->Close());
        // Slot 0 is given up, so untitled 2 moves from slot 1 to 0 and untitled 3 from 2 to 1. The
        // titles do not change with the slots.
        QCOMPARE(app.Window_Number, 1);
        QCOMPARE(AppWithBar::shownEntries(u"WindowMenu"),
                 (QStringList{QStringLiteral("untitled 2"), QStringLiteral("untitled 3")}));
        for (qsizetype s = 0; s <= 1; ++s) {
            QCOMPARE(app.WindowMenuItem[s]->Tag.toString(), QString::number(s));
            QCOMPARE(app.WindowMenuItem[s]->Shortcut(), QStringLiteral("Ctrl+%1").arg(s));
            // The cast is to a reference, so a slot holding another kind of window throws
            // std::bad_cast instead of giving null.
            QCOMPARE(dynamic_cast<MainWindowApi&>(*app.WindowPtr[s]).WindowNumber, s);
        }
        QCOMPARE(app.WindowPtr[1].get(), third.get());
        app.Document_Create(QString());
        // The slot number is used again but the document number in the title is not: the fourth
        // window takes slot 2 and is called untitled 4.
        QCOMPARE(app.SessionDlg->WindowNumber, 2);
        QCOMPARE(app.SessionDlg->Title(), QStringLiteral("untitled 4"));

        // Destroyed without closing: the slot is given back all the same.
        delete third.get();
        QCOMPARE(app.Window_Number, 1);
        QCOMPARE(app.WindowMenuItem[1]->Tag.toString(), QStringLiteral("1"));
        // Slots 0 to 2 held untitled 2, 3 and 4; with untitled 3 gone, the newest window drops
        // from slot 2 to 1.
        QCOMPARE(app.WindowPtr[1].get(), app.SessionDlg.get());
    }

    void theEleventhWindowHasNoKey()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        for (int i = 0; i < 11; ++i)
            app.Document_Create(QString());
        // The tenth window has slot 9, the last with a single digit. Slot 10 still gets its tag
        // but no key.
        QCOMPARE(app.WindowMenuItem[9]->Shortcut(), QStringLiteral("Ctrl+9"));
        QVERIFY(app.WindowMenuItem[10]->Shortcut().isEmpty());
        QCOMPARE(app.WindowMenuItem[10]->Tag.toString(), QStringLiteral("10"));
    }

    void choosingAnEntryShowsItsWindow_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("slot");
        // The slot is the number at the start of the tag, so an empty tag reads as 0 and 1x as 1.
        QTest::newRow("2") << QStringLiteral("2") << 2;
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("digits first") << QStringLiteral("1x") << 1;
    }
    void choosingAnEntryShowsItsWindow()
    {
        QFETCH(QString, tag);
        QFETCH(int, slot);
        AppWithBar fixture;
        Main& app = fixture.app();
        for (int i = 0; i < 3; ++i)
            app.Document_Create(QString());
        // Hidden first, so that its being visible afterwards is the work of the entry.
        app.WindowPtr[slot]->Hide();
        cWindowMenuItem entry(QStringLiteral("probe"));
        entry.Tag = tag;
        QVERIFY(!entry.Event_MenuItemSelected());
        QVERIFY(app.WindowPtr[slot]->isVisible());
        // Three windows fill slots 0 to 2, so 7 is out of range. The exception leaves the handler
        // and reaches the caller.
        entry.Tag = QStringLiteral("7");
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, entry.Event_MenuItemSelected());
    }

    void theMenuStateFollowsTheLists()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        // The value for no open window, which the rules turn into a disabled entry reading None.
        app.Window_Number = -1;
        app.Event_MenuBarSelected();
        QVERIFY(WindowMenuUntitled().Visible());
        QCOMPARE(WindowMenuUntitled().Text(), QStringLiteral("None"));
        QVERIFY(!WindowMenuUntitled().Enabled());
        QVERIFY(RecentLocationNoneMenu().Visible());
        QVERIFY(!RecentLocationsClearMenu().Visible());
        QVERIFY(!RecentLocationsSeparator().Visible());
        QVERIFY(AppleAboutMenu().Enabled() && FileNew().Enabled() && EditPreferences().Enabled());

        app.Interface_UpdateRecentItemMenu(QStringLiteral("Site"), QStringLiteral("host1"), QStringLiteral("/www"),
                                           QStringLiteral("/www"));
        app.Event_MenuBarSelected();
        QVERIFY(!RecentLocationNoneMenu().Visible());
        QVERIFY(RecentLocationsClearMenu().Visible() && RecentLocationsClearMenu().Enabled());
        QVERIFY(RecentLocationsSeparator().Visible());
        QCOMPARE(AppWithBar::shownEntries(u"FileMenuRecentLocations"),
                 (QStringList{QStringLiteral("Site > host1/www"), QStringLiteral("-"), QStringLiteral("Clear Menu")}));
        // The icon is demanded only if the resource folder is found, and its relative name is
        // looked up from the working directory.
        QVERIFY(!app.RecentMenuItem[0]->icon().isNull() || !QFile::exists(QStringLiteral("Tarnwell Resources")));
    }

    void recentEntriesKeepTheNewest26_data()
    {
        QTest::addColumn<int>("different");
        QTest::addColumn<int>("same");
        QTest::addColumn<int>("visible");
        QTest::newRow("27 different") << 27 << 0 << 26;
        // 31 entries are made and 26 kept. The newest 26 all name one place, so one is visible and
        // the other 25 stay in the list hidden.
        QTest::newRow("5 then 26 times one") << 5 << 26 << 1;
        QTest::newRow("twice the same") << 0 << 2 << 1;
    }
    void recentEntriesKeepTheNewest26()
    {
        QFETCH(int, different);
        QFETCH(int, same);
        QFETCH(int, visible);
        AppWithBar fixture;
        Main& app = fixture.app();
        for (int i = 0; i < different; ++i)
            app.Interface_UpdateRecentItemMenu(QStringLiteral("S%1").arg(i), QStringLiteral("h"), QStringLiteral("/"),
                                               QStringLiteral("/"));
        // Alternates /www and /WWW, so paths that differ only in case have to count as the same
        // place.
        for (int i = 0; i < same; ++i)
            app.Interface_UpdateRecentItemMenu(QStringLiteral("Site"), QStringLiteral("host1"),
                                               i % 2 ? QStringLiteral("/WWW") : QStringLiteral("/www"),
                                               QStringLiteral("/www"));
        QCOMPARE(app.RecentMenuItem.size(), std::min(26, different + same));
        const QStringList shown = AppWithBar::shownEntries(u"FileMenuRecentLocations");
        // The two extra entries are the separator and Clear Menu.
        QCOMPARE(shown.size(), visible + 2);
        // S0 is the oldest of the 27 and therefore the one pushed out.
        if (different == 27)
            QVERIFY(!shown.contains(QStringLiteral("S0 > h/")));
    }

    // Tabs part the fields of a record and line ends would break the line it is saved on, so a
    // name holding one of them could not be read back whole.
    void aFieldThatBreaksTheRecordIsNotEntered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("cr") << QStringLiteral("a\rb");
        QTest::newRow("lf") << QStringLiteral("a\nb");
    }
    void aFieldThatBreaksTheRecordIsNotEntered()
    {
        QFETCH(QString, name);
        AppWithBar fixture;
        fixture.app().Interface_UpdateRecentItemMenu(name, QStringLiteral("h"), QStringLiteral("/"), QStringLiteral("/"));
        // The whole entry is refused; no shortened or altered name is put in its place.
        QVERIFY(fixture.app().RecentMenuItem.isEmpty());
    }

    // D entered after A and B were saved reads D, B, A; a new window reloads
    // the file, which enters A and B again on top.
    void aNewWindowReentersTheSavedLocations()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        for (const char* name : {"A", "B"})
            app.Interface_UpdateRecentItemMenu(QString::fromLatin1(name), QStringLiteral("h"), QStringLiteral("/"),
                                               QStringLiteral("/"));
        app.Prefs_Save();
        // Entered after the save, so D exists only in memory when the file is read again.
        app.Interface_UpdateRecentItemMenu(QStringLiteral("D"), QStringLiteral("h"), QStringLiteral("/"),
                                           QStringLiteral("/"));
        QCOMPARE(AppWithBar::shownEntries(u"FileMenuRecentLocations").mid(0, 3),
                 (QStringList{QStringLiteral("D > h/"), QStringLiteral("B > h/"), QStringLiteral("A > h/")}));
        app.Document_Create(QString());
        // A and B are entered in the saved order, which puts B on top. Their earlier entries below
        // are now repeats and hidden, so D comes third.
        QCOMPARE(AppWithBar::shownEntries(u"FileMenuRecentLocations").mid(0, 3),
                 (QStringList{QStringLiteral("B > h/"), QStringLiteral("A > h/"), QStringLiteral("D > h/")}));
    }

    void aChosenLocationOpensAConnectedWindow()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        app.Interface_UpdateRecentItemMenu(QStringLiteral("Site"), QStringLiteral("host1"), QStringLiteral("/www"),
                                           QStringLiteral("/www"));
        app.Prefs_Save();
        // The new window's reload replaces the chosen entry while it runs.
        QVERIFY(!tw::Router().Choose(*app.RecentMenuItem[0]));
        QVERIFY(fixture.calls.contains(QStringLiteral("FTP_Connect 0 ") + kSite));
        // Carries out pending deferred deletions, so an entry replaced during its own handler is
        // really gone before the menu is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(AppWithBar::shownEntries(u"FileMenuRecentLocations").first(), QStringLiteral("Site > host1/www"));
    }

    void clearMenuLeavesNoLine()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        app.Prefs_Load();
        // The second A leaves a hidden repeat in the list, and clearing has to remove that one as
        // well.
        for (const char* name : {"A", "B", "A"})
            app.Interface_UpdateRecentItemMenu(QString::fromLatin1(name), QStringLiteral("h"), QStringLiteral("/"),
                                               QStringLiteral("/"));
        app.Prefs_Save();
        QVERIFY(FreshApp::prefsBytes().contains("Recent_Location="));
        QVERIFY(!RecentLocationsClearMenu().Event_MenuItemSelected());
        QVERIFY(app.RecentMenuItem.isEmpty());
        // No save is called in between, so choosing Clear Menu must have written the file by
        // itself.
        QVERIFY(!FreshApp::prefsBytes().contains("Recent_Location="));
        QCOMPARE(AppWithBar::shownEntries(u"FileMenuRecentLocations"), QStringList{QStringLiteral("None")});
        fixture.fresh.restart();
        // The restarted application is given its menu bar and made the router's target by hand. It
        // is fetched from the fixture each time because app was bound before the restart.
        fixture.app().MenuBar = &Menu_SharedInstance();
        tw::Router().SetApplication(&fixture.app());
        fixture.app().Prefs_Load();
        QVERIFY(fixture.app().RecentMenuItem.isEmpty());
    }
};

TW_TEST_MAIN(TestWindowBookkeeping)
#include "tst_window_bookkeeping.moc"
