/*
 * Checks what the directory and item menu commands do to a real folder on disk while the local
 * file list has the focus. A test typically puts files in the fixture's folder, calls localList()
 * to show and focus the list, chooses a command by name, and then looks at the disk, the list's
 * rows or the application's preferences. Where a command opens a dialog, its answer is queued
 * beforehand, because the dialog runs inside the command. The script for dialogs, the fixture and
 * the launcher are built anew before a test and released in reverse order after it.
 */
#include "mainwindow/local/local_tree_fixture.h"
#include "mainwindow/shell/engine_events_fixture.h"

#include "app/main.h"
#include "dialogs/name_prompt.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/push_button.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

class TstMenuLocalCommands : public QObject {
    Q_OBJECT

private:
    // Created first and released last, so the script is there for the whole life of the window.
    std::unique_ptr<tw::test::ScriptedModal> modal;
    std::unique_ptr<LocalTreeFixture> f;
    std::unique_ptr<TstEngineEventsLauncher> launcher;

    Dlg_Main& w() const { return f->w(); }
    // The local list on the test's folder, focused, on a page of the window.
    void localList(int page)
    {
        // A widget gets the focus only in a window that is shown, so this comes first. The pages
        // used by the tests are 0, 2 and 3; the rows of the refresh test tell what stands beside
        // the list on them.
        QVERIFY(f->window.show());
        QVERIFY(f->showTree());
        w().Interface_SelectPanel(page);
        // Qt gives no focus to a disabled widget, so enabling goes before setFocus(). The focus
        // can arrive with a later event, hence the retrying check.
        f->list().setEnabled(true);
        f->list().setFocus();
        QTRY_VERIFY(f->list().hasFocus());
        w().Interface_SetFocusedControl(&f->list());
    }
    void answerName(const QString& typed)
    {
        // The handler runs after this method has returned, so it holds its own copy of the text
        // and not a reference to the caller's string.
        modal->OnDialog<NamePrompt>([typed](NamePrompt& prompt) {
            QTest::keyClicks(prompt.AnswerField().get(), typed);
            prompt.PB_Ok()->Push();
        });
    }
    static bool choose(QStringView name) { return tw::Router().ChooseByName(name); }

private slots:
    void init()
    {
        modal = std::make_unique<tw::test::ScriptedModal>();
        f = std::make_unique<LocalTreeFixture>();
        launcher = std::make_unique<TstEngineEventsLauncher>();
        // Hidden files and sorting are set explicitly, so that the tests start from the same list
        // state whatever the preferences held.
        App().Prefs_FileLocalListHiddenFilesVisible = 0;
        f->list().SetSortingColumn(0);
        f->list().SetColumnSortDirectionAt(0, 1);
    }
    void cleanup()
    {
        // The script has to be used up: an answer still waiting means that the command did not
        // open the dialog the test expected.
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        launcher.reset();
        f.reset();
        modal.reset();
    }

    void calculateSizeShowsTheTreesBytes_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QString>("shown");
        // 1024 + 512 = 1536 bytes is 1.5 KB and shows as a whole "2 KB". From megabytes on there
        // are two decimals: 2621440 / 1048576 = 2.50. The last row adds up to 1073741824 bytes,
        // which still shows in megabytes, with a thousands separator.
        QTest::newRow("1536 bytes at two depths") << QList<qint64>{1024, 512} << u"2 KB"_qs;
        QTest::newRow("2621440 bytes") << QList<qint64>{2097152, 524288} << u"2.50 MB"_qs;
        QTest::newRow("exactly 1 GiB") << QList<qint64>{1073741823, 1} << u"1,024.00 MB"_qs;
    }
    void calculateSizeShowsTheTreesBytes()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QString, shown);
        f->folder(u"tree/deeper"_qs);
        // Files without their bytes written: only their lengths count.
        for (int i = 0; i < sizes.size(); ++i) {
            // The first size goes to the upper folder and a later one to the deeper folder, so the
            // sum is right only if the command descends. A row has two sizes, since a third would
            // reuse the name b.bin.
            QFile file(f->path(i == 0 ? u"tree/a.bin"_qs : u"tree/deeper/b.bin"_qs));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(sizes[i]));
        }
        localList(0);
        f->select({u"tree"_qs});
        QVERIFY(choose(u"DirectoryCalculateSizeMenu"));
        QCOMPARE(f->list().Cell(f->rowOf(u"tree"_qs), 2), shown);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("OK") << int(tw::msgbox::AnswerOK) << false;
        QTest::newRow("Cancel") << int(tw::msgbox::AnswerCancel) << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        f->file(u"gone.txt"_qs, 3);
        localList(2);
        f->select({u"gone.txt"_qs});
        // The question is answered while choose() runs, so the disk can be checked right after it
        // without waiting.
        modal->OnMsgBox([answer](const QString&, int, const QString&) { return answer; });
        QVERIFY(choose(u"ItemDeleteMenu"));
        QCOMPARE(f->exists(u"gone.txt"_qs), kept);
    }

    void newFolderAndFileAreMadeHere_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("folder");
        QTest::newRow("folder") << u"DirectoryNewMenu"_qs << true;
        QTest::newRow("file") << u"ItemNewMenu"_qs << false;
    }
    void newFolderAndFileAreMadeHere()
    {
        QFETCH(QString, command);
        QFETCH(bool, folder);
        localList(0);
        answerName(u"made"_qs);
        QVERIFY(choose(command));
        QVERIFY(f->exists(u"made"_qs));
        // That the name exists does not tell a file from a folder, so the kind is checked as well.
        QCOMPARE(QFileInfo(f->path(u"made"_qs)).isDir(), folder);
    }

    void refreshShowsWhatCameMeanwhile_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("beside the server list") << 0;
        QTest::newRow("beside the remote list") << 2;
        QTest::newRow("beside the history") << 3;
    }
    void refreshShowsWhatCameMeanwhile()
    {
        QFETCH(int, page);
        localList(page);
        // Created after the list was filled. The -1 shows that the list has not picked it up by
        // itself; without that check the refresh would prove nothing.
        f->file(u"later.txt"_qs);
        QCOMPARE(f->rowOf(u"later.txt"_qs), -1);
        QVERIFY(choose(u"DirectoryRefreshMenu"));
        QVERIFY(f->rowOf(u"later.txt"_qs) >= 0);
    }

    void backForwardAndHomeWalkTheLocalHistory()
    {
        f->folder(u"sub"_qs);
        localList(0);
        // The history now holds the test's folder and then sub: back gives the first, forward the
        // second. Paths are compared as QDir, so a trailing separator makes no difference.
        QVERIFY(f->show(f->path(u"sub"_qs)));
        QVERIFY(choose(u"DirectoryBackMenu"));
        QCOMPARE(QDir(w().Status_CurrentPath_Local), QDir(f->path()));
        QVERIFY(choose(u"DirectoryForwardMenu"));
        QCOMPARE(QDir(w().Status_CurrentPath_Local), QDir(f->path(u"sub"_qs)));
        // Nothing after the last place: the folder stays.
        QVERIFY(choose(u"DirectoryForwardMenu"));
        QCOMPARE(QDir(w().Status_CurrentPath_Local), QDir(f->path(u"sub"_qs)));
        // Home is pointed at the test's folder, which keeps the test out of the user's real home.
        // The list is in sub at this point, so arriving there proves a move.
        App().SpecialFolder_UserHome = tw::FolderItem(f->path());
        QVERIFY(choose(u"DirectoryHomeDirectoryMenu"));
        QCOMPARE(QDir(w().Status_CurrentPath_Local), QDir(f->path()));
    }

    void addToFavoritesNeedsASelectedRow_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("added");
        QTest::newRow("nothing selected") << QString() << QString();
        QTest::newRow("a folder") << u"pics"_qs << u"pics"_qs;
        // The "." stands for the folder being shown and is turned into the fixture's own path when
        // the result is compared.
        QTest::newRow("a file: the folder shown") << u"a.txt"_qs << u"."_qs;
    }
    void addToFavoritesNeedsASelectedRow()
    {
        QFETCH(QString, selected);
        QFETCH(QString, added);
        f->folder(u"pics"_qs);
        f->file(u"a.txt"_qs);
        localList(0);
        App().Prefs_FileLocalListFavorites.clear();
        f->select(selected.isEmpty() ? QStringList() : QStringList{selected});
        QVERIFY(choose(u"DirectoryAddToFavoritesMenu"));
        const QStringList favourites = App().Prefs_FileLocalListFavorites;
        if (added.isEmpty()) {
            QVERIFY(favourites.isEmpty());
        } else {
            QCOMPARE(favourites.size(), 1);
            QCOMPARE(QDir(favourites.first()), QDir(f->path(added == u"." ? QString() : added)));
        }
    }

    // Folders whose names differ in case only are two favourites; the same
    // folder is not added twice.
    void addToFavoritesTellsFoldersApartByCase()
    {
        // This needs a file system that keeps the two spellings apart.
        f->folder(u"docs"_qs);
        f->folder(u"Docs"_qs);
        localList(0);
        // Starts with docs stored. Choosing Docs appends a second entry, and choosing docs then
        // finds its path already there, so the list ends as docs, Docs.
        App().Prefs_FileLocalListFavorites = QStringList{tw::FolderItem(f->path(u"docs"_qs)).NativePath()};
        for (const QString& name : {u"Docs"_qs, u"docs"_qs}) {
            f->select({name});
            QVERIFY(choose(u"DirectoryAddToFavoritesMenu"));
        }
        QStringList names;
        for (const QString& favourite : App().Prefs_FileLocalListFavorites)
            names << QFileInfo(favourite).fileName();
        QCOMPARE(names, (QStringList{u"docs"_qs, u"Docs"_qs}));
    }

    void duplicateRenameAndEditTakeTheSelection()
    {
        f->file(u"a.txt"_qs, 4);
        f->file(u"b.txt"_qs, 4);
        localList(2);
        f->select({u"b.txt"_qs, u"a.txt"_qs});
        QVERIFY(choose(u"ItemEditMenu"));
        QCOMPARE(launcher->files.size(), 2);
        // The copy's name is left open: one more file in the folder is enough.
        const int before = int(QDir(f->path()).entryList(QDir::Files).size());
        f->select({u"a.txt"_qs});
        QVERIFY(choose(u"ItemDuplicateMenu"));
        QCOMPARE(int(QDir(f->path()).entryList(QDir::Files).size()), before + 1);
        // Renaming comes last because it leaves the list with an open editor.
        f->select({u"b.txt"_qs});
        QVERIFY(choose(u"ItemRenameMenu"));
        QTRY_VERIFY(f->list().IsEditing());
    }
};

TW_TEST_MAIN(TstMenuLocalCommands)
#include "tst_menu_local_commands.moc"
