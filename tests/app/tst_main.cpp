/*
 * Checks the application object: its lifetime, its start values, and what other code reaches
 * through it. App() and the tw host are available exactly as long as a Main lives, so cases make
 * their own Main or FreshApp and let it go at the end of the scope. Bare Main objects show the
 * state before any folder or preference step, while FreshApp supplies the folders and captures
 * both logs. The settings cases then take the folder away again to see which calls throw and which
 * log the failure and go on.
 */
#include "app/main.h"

#include "app/fresh_app.h"

#include "framework/core/exceptions.h"
#include "framework/core/host.h"

#include <QtTest>

#include "support/test_main.h"

class TestMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appExistsExactlyWhileTheObjectLives()
    {
        // Without an object App() throws instead of returning a reference to nothing.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, App());
        QVERIFY(!tw::hasHost());
        {
            Main app;
            QCOMPARE(&App(), &app);
            QCOMPARE(&App(), &App());
            QVERIFY(tw::hasHost());
            // The failed second construction must leave the first registration alone: the next
            // line still finds app.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, Main());
            QCOMPARE(&App(), &app);
        }
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, App());
        QVERIFY(!tw::hasHost());
    }

    void startValues()
    {
        Main app;
        QCOMPARE(app.MajorVersion, 1);
        QCOMPARE(app.MinorVersion, 5);
        QCOMPARE(app.BugVersion, 3);
        QCOMPARE(app.StageCode, 3);
        QCOMPARE(app.NonReleaseVersion, 16);
        // These three lists start with one element, not empty, so index 0 exists from the
        // beginning; for OpenedDoc it is a nil reference. RecentMenuItem below does start empty.
        QCOMPARE(app.OpenedDoc.size(), 1);
        QVERIFY(app.OpenedDoc[0].IsNull());
        QCOMPARE(app.WindowMenuItem.size(), 1);
        QCOMPARE(app.WindowPtr.size(), 1);
        QVERIFY(app.RecentMenuItem.isEmpty());
        QCOMPARE(app.Window_Number, -1);
        QCOMPARE(app.MainWindowCount, 0);
        QVERIFY(app.SessionDlg.IsNull());
        QVERIFY(app.ParentWindow.IsNull());
        QCOMPARE(app.ActionResult, 0);
        QCOMPARE(app.ActionApplyToAll, false);
        QVERIFY(app.Transfer_Str_Data.isEmpty());
        QVERIFY(app.Transfer_FolderItem.IsNull());
        QVERIFY(!app.Startingup);
        QVERIFY(app.TempFile.isEmpty());
        QVERIFY(app.Folder_Prefs.IsNull());
        QVERIFY(app.Folder_Temporary.IsNull());
        QVERIFY(app.Prefs_TextFile_Ext.isEmpty());
    }

    // A window held in the bookkeeping turns nil when it closes for good, and
    // using the empty slot is a nil-object failure, not a crash.
    void windowReferencesTurnNil()
    {
        Main app;
        auto* window = new QObject;
        auto* entry = new cRecentMenuItem(QStringLiteral("RecentMenuItem"));
        // The Qt parent owns the entry, so deleting the window deletes it as well. The list keeps
        // its slot, and only the reference in it turns nil.
        entry->setParent(window);
        app.RecentMenuItem << entry;
        QVERIFY(!app.RecentMenuItem[0].IsNull());
        delete window;
        QVERIFY(app.RecentMenuItem[0].IsNull());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, app.RecentMenuItem[0]->Tag);
    }

    void lowerLayersReachTheObjectThroughTheHost()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        QCOMPARE(tw::host().Folder_Temporary(), fresh.app->Folder_Temporary);
        QCOMPARE(tw::host().Prefs_TextFile_Ext(), fresh.app->Prefs_TextFile_Ext);
        // Changed after the first read on purpose: the host has to return the current value, not
        // one taken when it was installed.
        fresh.app->Prefs_TextFile_Ext = QStringLiteral("txt");
        QCOMPARE(tw::host().Prefs_TextFile_Ext(), QStringLiteral("txt"));

        // One call feeds two places. The error-log line is compared by its ending only, since
        // other text stands before it, while the system log line carries the "*** EXCEPTION - "
        // prefix.
        tw::Log_Exception(QStringLiteral("[FTP_UploadThread] Run (event)"), QStringLiteral("Nil Object Exception"));
        const QStringList lines = fresh.errorLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(u" [FTP_UploadThread] Run (event) - Nil Object Exception"));
        QCOMPARE(fresh.systemLog.last(),
                 QStringLiteral("*** EXCEPTION - [FTP_UploadThread] Run (event) - Nil Object Exception"));
    }

    void settingsFiles()
    {
        FreshApp fresh;
        QCOMPARE(fresh.app->GetFolderItem_Preferences().NativePath(), FreshApp::prefsPath());
        QCOMPARE(fresh.app->GetFolderItem_Accounts().NativePath(),
                 FreshApp::settingsFolder() + QStringLiteral("/Accounts.ini"));
        // Asking for a settings file only forms its path; nothing is created on disk.
        QVERIFY(!fresh.app->GetFolderItem_Preferences().Exists());
        QVERIFY(!fresh.app->GetFolderItem_Accounts().Exists());
        fresh.app->Folder_Prefs = {};
        // These getters let the nil failure through to the caller, unlike Prefs_Load() and
        // Prefs_Save(), which catch and log it.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, fresh.app->GetFolderItem_Preferences());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, fresh.app->GetFolderItem_Accounts());
    }

    // Without a settings folder loading and saving log a nil-object failure and
    // go on; loading stops before the extension lists are set.
    void noSettingsFolder()
    {
        FreshApp fresh;
        fresh.app->Folder_Prefs = {};
        fresh.app->Prefs_Load();
        QVERIFY(fresh.app->Prefs_TextFile_Ext.isEmpty());
        QVERIFY(fresh.app->Prefs_ImageFile_Ext.isEmpty());
        // The font size is 12 although loading was cut short, so it does not depend on the part
        // that was skipped.
        QCOMPARE(fresh.app->Prefs_ListFontSize, 12);
        fresh.app->Prefs_Save();
        const QStringList lines = fresh.errorLogLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(u" [Main] Prefs_Load (method) - Nil Object Exception"));
        QVERIFY(lines[1].endsWith(u" [Main] Prefs_Save (method) - Nil Object Exception"));
        QVERIFY(!QFile::exists(FreshApp::prefsPath()));
    }

    void foldersComeFromTheFolderStep()
    {
        FreshApp fresh;
        QCOMPARE(fresh.app->Folder_Prefs.NativePath(), FreshApp::settingsFolder());
        QCOMPARE(fresh.app->Folder_ErrorLogs.NativePath(), FreshApp::dataFolder() + QStringLiteral("/Error Logs"));
        QCOMPARE(fresh.app->Folder_ConnectionLogs.NativePath(),
                 FreshApp::dataFolder() + QStringLiteral("/Connection Logs"));
        QCOMPARE(fresh.app->Folder_Trash.NativePath(), FreshApp::dataFolder() + QStringLiteral("/Old files"));
        QCOMPARE(fresh.app->Folder_Temporary.NativePath(), FreshApp::dataFolder() + QStringLiteral("/Temporary Files"));
        // This is the Documents folder itself, not the application's own data folder below it.
        QCOMPARE(fresh.app->Prefs_GetAppSupportFolder().NativePath(), QDir::homePath() + QStringLiteral("/Documents"));
    }
};

TW_TEST_MAIN(TestMain)
#include "tst_main.moc"
