#include "app/app_with_bar.h"
#include "app/main_prefs_keys.h"
#include "app/menu_accessors.h"
#include "app/review_state.h"

#include "support/scripted_modal.h"
#include "support/test_paths.h"

#include <QtTest>

#include <limits>

#include "support/test_main.h"

namespace {

QByteArray resetGolden(const QString& name)
{
    return FreshApp::readFile(twtest::dataFile(QStringLiteral("app/") + name));
}

// A golden file with the connection counter the reset kept, in place of 0.
QByteArray resetGoldenCounting(const QString& name, qint64 counter)
{
    return resetGolden(name).replace("ConnectionID=\t0\r\n", "ConnectionID=\t" + QByteArray::number(counter) + "\r\n");
}

// Every recent location entered and not taken out again.
int liveRecentEntries(const Main& app)
{
    int live = 0;
    for (const tw::Ref<cRecentMenuItem>& entry : app.RecentMenuItem)
        live += entry ? 1 : 0;
    return live;
}

} // namespace

// Restore Factory Settings brings the program back to what a fresh start
// reads: the file, the settings held, the review state, the favourites and
// the recent locations; a file that cannot be removed changes nothing. The
// connection counter is no setting: it goes on, so that no new connection
// takes the number, and the log files, of an earlier one.
class TestFactoryReset : public QObject {
    Q_OBJECT

private slots:
    void theResetHoldsWhatAFreshStartReads()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        FreshApp::writePrefs(resetGolden(QStringLiteral("all-keys-preferences.ini")));
        app.Prefs_Load();
        app.Document_Create(QString());
        QVERIFY(liveRecentEntries(app) > 0);
        QCOMPARE(app.Prefs_FileLocalListFavorites.size(), 3);
        QVERIFY(Review_IsReviewed);

        tw::test::ScriptedModal modal;
        app.Prefs_RestoreFactorySettings();

        QVERIFY(modal.MessageDialogs().isEmpty());
        constexpr qint64 counter = std::numeric_limits<qint64>::max();
        QCOMPARE(app.Prefs_ConnectionID, counter);
        // The counter is written at once, with every factory setting.
        QCOMPARE(FreshApp::prefsBytes(), resetGoldenCounting(QStringLiteral("factory-saved-preferences.ini"), counter));
        QCOMPARE(liveRecentEntries(app), 0);
        QVERIFY(app.RecentMenuItem.isEmpty());
        QVERIFY(RecentLocationNoneMenu().Visible());
        QVERIFY(app.Prefs_FileLocalListFavorites.isEmpty());
        QCOMPARE(Review_LaunchCount, 0);
        QVERIFY(!Review_IsReviewed);
        QVERIFY(Review_SavedTitle.isEmpty() && Review_SavedText.isEmpty());
        QVERIFY(app.Prefs_TextEditorTheme.isEmpty());
        QVERIFY(app.HomeFolderBookMark.isEmpty());
        QCOMPARE(app.Prefs_ListFont, u"System"_qs);
        // The open main window's lists take the factory font.
        const tw::Ref<MainWindowApi> window = app.OpenedDoc.value(1);
        QVERIFY(window);
        for (const tw::ListBox* list : window->Lists()) {
            QCOMPARE(list->FontName(), u"System"_qs);
            QCOMPARE(list->FontSize(), 12);
        }

        // A later save writes no earlier setting, favourite, recent location or review state.
        app.Prefs_Save();
        QCOMPARE(FreshApp::prefsBytes(), resetGoldenCounting(QStringLiteral("factory-saved-preferences.ini"), counter));
    }

    // The counter the reset kept is in the new file at once, for the next start.
    void theConnectionCounterGoesOn()
    {
        FreshApp fresh;
        Main& app = *fresh.app;
        app.Prefs_Load();
        app.Prefs_ConnectionID = 41;
        app.Prefs_ListFontSize = 16;
        app.Prefs_Save();
        tw::test::ScriptedModal modal;
        app.Prefs_RestoreFactorySettings();
        QVERIFY(modal.MessageDialogs().isEmpty());
        QCOMPARE(app.Prefs_ConnectionID, 41);
        QCOMPARE(app.Prefs_ListFontSize, 12);
        QCOMPARE(FreshApp::prefsBytes(), resetGoldenCounting(QStringLiteral("factory-saved-preferences.ini"), 41));
        app.Prefs_Load();
        QCOMPARE(app.Prefs_ConnectionID, 41);
    }

    void noFileShowsNothing()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        fresh.app->Prefs_ListFontSize = 16;
        QVERIFY(QFile::remove(FreshApp::prefsPath()));
        tw::test::ScriptedModal modal;
        fresh.app->Prefs_RestoreFactorySettings();
        QVERIFY(modal.MessageDialogs().isEmpty());
        QCOMPARE(fresh.app->Prefs_ListFontSize, 12);
        QCOMPARE(FreshApp::prefsBytes(), resetGolden(QStringLiteral("first-run-preferences.ini")));
    }

    // The tests run as root, whom permissions cannot stop: a folder in the
    // file's place, with something in it, is what cannot be removed.
    void aFileThatCannotBeRemovedChangesNothing()
    {
        FreshApp fresh;
        Main& app = *fresh.app;
        FreshApp::writePrefs(resetGolden(QStringLiteral("all-keys-preferences.ini")));
        app.Prefs_Load();
        QVERIFY(QFile::remove(FreshApp::prefsPath()));
        QVERIFY(QDir().mkpath(FreshApp::prefsPath() + u"/kept"_qs));
        const qsizetype favorites = app.Prefs_FileLocalListFavorites.size();
        const qint64 size = app.Prefs_ListFontSize;
        const qsizetype recent = app.RecentMenuItem.size();

        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(1);
        app.Prefs_RestoreFactorySettings();

        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal.MessageDialogs().constFirst();
        QCOMPARE(box.icon, 2);
        QCOMPARE(box.message, u"The file '%1' was not deleted because of an error."_qs.arg(FreshApp::prefsPath()));
        QCOMPARE(box.explanation, QString::fromStdString(std::make_error_code(std::errc::directory_not_empty).message()));
        QCOMPARE(box.action, u"OK"_qs);
        QVERIFY(!box.cancelVisible);
        QVERIFY(QFileInfo(FreshApp::prefsPath() + u"/kept"_qs).isDir());
        QCOMPARE(app.Prefs_FileLocalListFavorites.size(), favorites);
        QCOMPARE(app.Prefs_ListFontSize, size);
        QCOMPARE(app.RecentMenuItem.size(), recent);
        QVERIFY(Review_IsReviewed);
    }

};

TW_TEST_MAIN(TestFactoryReset)
#include "tst_factory_reset.moc"
