/*
 * Drives the local file list's context menu, the places menu and the home tab's menu of a real
 * main window over a small tree of files. A test queues its answer on the scripted modal first and
 * then opens the menu, because the answer is asked for while the press or call is still running.
 * The chosen command has finished when that call returns, so the checks on the disk, the list and
 * the preferences follow directly. The preferences belong to the application and outlast a test,
 * so the set-up puts back the ones these tests change.
 */
#include "context_menus_fixture.h"
#include "mainwindow/local/local_tree_fixture.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"

#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

using TstCmLocalSetUp = std::function<void(LocalTreeFixture&, tw::test::ScriptedModal&)>;
using TstCmLocalCheck = std::function<void(LocalTreeFixture&)>;

// A window any test can show as the favourites editor.
class TstCmLocalEditor final : public tw::WindowBase {
public:
    // The window has no content to take a size from, so it gets one here.
    TstCmLocalEditor() { resize(200, 100); }
};

// Reads the preferences as saved on disk, which tells a setting that was written from one changed
// only in memory. A file that can't be opened gives an empty string, so a search in it fails the
// test.
QString tstCmLocalPreferences()
{
    QFile file(App().GetFolderItem_Preferences().NativePath());
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return text;
}

} // namespace

// Lets the test table carry functions as column values. The macro has to stand at global scope,
// hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(TstCmLocalSetUp)
Q_DECLARE_METATYPE(TstCmLocalCheck)

class TstContextMenusLocal : public QObject {
    Q_OBJECT

private:
    // Made before the window fixture and released after it, so the script is in place for the
    // window's whole life.
    std::unique_ptr<tw::test::ScriptedModal> modal;
    std::unique_ptr<LocalTreeFixture> f;

    Dlg_Main& w() const { return f->w(); }

    // The tree: a.txt (3 bytes), b.txt, .hidden, and the folder dir holding 1536 bytes.
    void makeTree()
    {
        f->file(u"a.txt"_qs, 3);
        f->file(u"b.txt"_qs);
        f->file(u".hidden"_qs);
        f->folder(u"dir"_qs);
        f->file(u"dir/inner.bin"_qs, 1536);
        // The files have to exist before the tree is shown. A failure here returns from this
        // helper only, so init() calls it last; Qt Test then skips the test function.
        QVERIFY(f->showTree());
    }

private slots:
    // Runs before each test and each data row, so every row starts from a fresh window and tree.
    void init()
    {
        modal = std::make_unique<tw::test::ScriptedModal>();
        f = std::make_unique<LocalTreeFixture>();
        Main& app = App();
        // Set before the tree is first listed, so .hidden starts out of the list and the names are
        // a.txt, b.txt and dir.
        app.Prefs_FileLocalListHiddenFilesVisible = 0;
        app.Prefs_FileLocalListFavorites.clear();
        app.SpecialFolder_UserHome = tw::FolderItem(QDir::homePath());
        // Only the path is set; nothing here creates the folder. Tests that need Desktop or
        // Documents make them first, and they stay on disk for later tests.
        app.SpecialFolder_Desktop = tw::FolderItem(QDir::homePath() + u"/Desktop"_qs);
        app.SpecialFolder_Documents = tw::FolderItem(QDir::homePath() + u"/Documents"_qs);
        QVERIFY(f->window.show());
        makeTree();
    }
    // What is left of the script is read while the modal still exists, but checked last: a failing
    // QVERIFY2 returns at once and would skip the release of the window and the script.
    void cleanup()
    {
        const QString left = ContextMenusFixture::leftOver(*modal);
        f.reset();
        modal.reset();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    // The drop is the distance from the pointer to the menu: 0 for a right-click, 22 points down
    // for the button.
    void localMenuFromItsOpeners_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("drop");
        QTest::newRow("right-click on the list") << u"right-click"_qs << 0;
        QTest::newRow("the path bar's action button") << u"action"_qs << 22;
    }
    void localMenuFromItsOpeners()
    {
        QFETCH(QString, opener);
        QFETCH(int, drop);
        // The expected lines hold for a selected file; a selected folder is also offered Calculate
        // Size, which a row of localCommands picks.
        f->select({u"a.txt"_qs});
        ContextMenusFixture::Seen seen;
        ContextMenusFixture::dismissNext(*modal, seen, u"local-file"_qs);
        if (opener == u"right-click")
            ContextMenusFixture::rightClick(f->list(), f->rowOf(u"a.txt"_qs));
        else
            ContextMenusFixture::pressBar(*w().NavBar_Local(), u"action"_qs);
        QCOMPARE(seen.lines, (QStringList{u"Upload"_qs, u"-"_qs, u"Show/Edit..."_qs, u"Rename..."_qs, u"Duplicate"_qs,
                                     u"Move..."_qs, u"Delete"_qs, u"-"_qs, u"New Folder"_qs, u"New File"_qs, u"-"_qs,
                                     u"Add to Favorites"_qs, u"-"_qs, u"Show Invisible Files"_qs, u"Refresh"_qs}));
        QCOMPARE(seen.drop, QPoint(0, drop));
        // Dismissing the menu has run nothing: the list still shows the same three names.
        QCOMPARE(f->names(), (QStringList{u"a.txt"_qs, u"b.txt"_qs, u"dir"_qs}));
    }

    // Each row names the selection, the menu line to choose, a set-up that queues answers for
    // dialogs the command opens, and a check of the outcome.
    void localCommands_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<TstCmLocalSetUp>("setUp");
        QTest::addColumn<TstCmLocalCheck>("check");
        const auto none = [](LocalTreeFixture&, tw::test::ScriptedModal&) {};
        // Builds the answer to a name prompt: type the text, then press OK. The text is captured
        // by value because the prompt opens after this data function has returned and its locals
        // are gone. One answer serves both dialogs, as each is handled as a NameFieldPrompt.
        const auto prompt = [](const QString& text) {
            return [text](NameFieldPrompt& d) {
                QTest::keyClicks(d.AnswerField().get(), text);
                d.PB_Ok()->Push();
            };
        };
        QTest::newRow("new folder") << QStringList() << u"New Folder"_qs
                                    << TstCmLocalSetUp([prompt](LocalTreeFixture&, tw::test::ScriptedModal& m) {
                                           m.OnDialog<Dlg_NewDirectory>(prompt(u"made"_qs));
                                       })
                                    << TstCmLocalCheck([](LocalTreeFixture& f) {
                                           // Checked on disk and in the list, since the command
                                           // has to create the folder and also show it.
                                           QVERIFY(QFileInfo(f.path(u"made"_qs)).isDir());
                                           QVERIFY(f.names().contains(u"made"_qs));
                                       });
        QTest::newRow("new file") << QStringList() << u"New File"_qs
                                  << TstCmLocalSetUp([prompt](LocalTreeFixture&, tw::test::ScriptedModal& m) {
                                         m.OnDialog<Dlg_NewFile>(prompt(u"n.txt"_qs));
                                     })
                                  << TstCmLocalCheck([](LocalTreeFixture& f) {
                                         QVERIFY(QFileInfo(f.path(u"n.txt"_qs)).isFile());
                                     });
        QTest::newRow("delete") << QStringList{u"b.txt"_qs} << u"Delete"_qs
                                << TstCmLocalSetUp([](LocalTreeFixture&, tw::test::ScriptedModal& m) {
                                       // The deletion asks first; without this OK the file would
                                       // stay.
                                       m.OnMsgBox([](const QString&, int, const QString&) {
                                           return tw::msgbox::AnswerOK;
                                       });
                                   })
                                << TstCmLocalCheck([](LocalTreeFixture& f) {
                                       QVERIFY(!f.exists(u"b.txt"_qs));
                                       QCOMPARE(f.names(), (QStringList{u"a.txt"_qs, u"dir"_qs}));
                                   });
        QTest::newRow("a folder measured")
            << QStringList{u"dir"_qs} << u"Calculate Size"_qs << TstCmLocalSetUp(none)
            << TstCmLocalCheck([](LocalTreeFixture& f) {
                   // Column 2 shows the size. The folder holds 1536 bytes, which is 1.5 times
                   // 1024, so 2 KB comes from rounding up; cutting off the fraction would give 1
                   // KB.
                   QCOMPARE(f.list().Cell(f.rowOf(u"dir"_qs), 2), u"2 KB"_qs);
               });
        QTest::newRow("rename") << QStringList{u"a.txt"_qs} << u"Rename..."_qs << TstCmLocalSetUp(none)
                                << TstCmLocalCheck([](LocalTreeFixture& f) {
                                       // The command only starts editing in the row of a.txt. No
                                       // name is typed, so the file keeps its own.
                                       QVERIFY(f.list().IsEditing());
                                       QCOMPARE(f.list().ListIndex(), f.rowOf(u"a.txt"_qs));
                                   });
        QTest::newRow("a folder added to the favourites")
            << QStringList{u"dir"_qs} << u"Add to Favorites"_qs << TstCmLocalSetUp(none)
            << TstCmLocalCheck([](LocalTreeFixture& f) {
                   // The favourite is kept as a full path, not as the name shown in the list.
                   QCOMPARE(App().Prefs_FileLocalListFavorites, QStringList{f.path(u"dir"_qs)});
               });
        QTest::newRow("hidden items shown and saved")
            << QStringList() << u"Show Invisible Files"_qs << TstCmLocalSetUp(none)
            << TstCmLocalCheck([](LocalTreeFixture& f) {
                   QCOMPARE(App().Prefs_FileLocalListHiddenFilesVisible, qint64(1));
                   // The saved line has a tab between the equals sign and the value.
                   QVERIFY(tstCmLocalPreferences().contains(u"FileLocalListHiddenFilesVisible=\t1"_qs));
                   QVERIFY(f.names().contains(u".hidden"_qs));
               });
        QTest::newRow("refresh") << QStringList() << u"Refresh"_qs
                                 << TstCmLocalSetUp([](LocalTreeFixture& f, tw::test::ScriptedModal&) {
                                        // Made after init() has listed the tree, so the folder
                                        // must be read again for the name to appear.
                                        f.file(u"late.txt"_qs);
                                    })
                                 << TstCmLocalCheck([](LocalTreeFixture& f) {
                                        QVERIFY(f.names().contains(u"late.txt"_qs));
                                    });
        QTest::newRow("move") << QStringList{u"a.txt"_qs} << u"Move..."_qs
                              << TstCmLocalSetUp([](LocalTreeFixture& f, tw::test::ScriptedModal& m) {
                                     // Answers the folder dialog with dir, so a.txt should end up
                                     // as dir/a.txt. The captured reference is to the fixture
                                     // itself, which lives until cleanup().
                                     m.OnFileDialog([&f](const tw::FileDialogRequest&) {
                                         return std::optional<tw::FolderItem>(tw::FolderItem(f.path(u"dir"_qs)));
                                     });
                                 })
                              << TstCmLocalCheck([](LocalTreeFixture& f) {
                                     QVERIFY(f.exists(u"dir/a.txt"_qs));
                                     QVERIFY(!f.exists(u"a.txt"_qs));
                                 });
    }
    void localCommands()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, chosen);
        QFETCH(TstCmLocalSetUp, setUp);
        QFETCH(TstCmLocalCheck, check);
        f->select(selected);
        // The menu's answer and those of the set-up must all be queued before the press below,
        // which runs the menu, the command and its dialogs in one go.
        modal->OnPopUp([chosen](QMenu& menu) { return ContextMenusFixture::item(menu, chosen); });
        setUp(*f, *modal);
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"action"_qs);
        check(*f);
    }

    // The switch of hidden items turns back off from its mark.
    void hiddenItemsSwitchBackOff()
    {
        // init() has already listed the tree without hidden items, so it is shown again for the
        // changed preference to take effect.
        App().Prefs_FileLocalListHiddenFilesVisible = 1;
        QVERIFY(f->showTree());
        QStringList shown;
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return ContextMenusFixture::item(menu, u"Show Invisible Files"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"action"_qs);
        // The mark is part of the line as listed, while the item is chosen by its plain label.
        QVERIFY(shown.contains(u"Show Invisible Files [x]"_qs));
        QCOMPARE(App().Prefs_FileLocalListHiddenFilesVisible, qint64(0));
        QVERIFY(tstCmLocalPreferences().contains(u"FileLocalListHiddenFilesVisible=\t0"_qs));
        QVERIFY(!f->names().contains(u".hidden"_qs));
    }

    // Another folder shown while the menu is up: the command does not run.
    void nothingRunsAfterTheFolderChanged()
    {
        f->select({u"b.txt"_qs});
        // The folder changes inside the handler, before it returns Delete, so the choice arrives
        // when the selection it was meant for is gone. No message box answer is queued, unlike in
        // the delete row, because no question should come.
        modal->OnPopUp([this](QMenu& menu) {
            f->show(f->path(u"dir"_qs));
            return ContextMenusFixture::item(menu, u"Delete"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"action"_qs);
        QVERIFY(f->exists(u"b.txt"_qs));
    }

    void thePlacesMenu()
    {
        // The menu offers only places that exist, so the three folders are made first.
        QVERIFY(QDir().mkpath(QDir::homePath() + u"/Desktop"_qs));
        QVERIFY(QDir().mkpath(QDir::homePath() + u"/Documents"_qs));
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(QDir().mkpath(downloads));
        // Deliberately out of order, and the home has a trailing slash. The menu should sort them
        // to the root, the home, then dir, and show the home as ~ while its stored path keeps the
        // slash.
        App().Prefs_FileLocalListFavorites = {f->path(u"dir"_qs), u"/"_qs, QDir::homePath() + u"/"_qs};
        QStringList shown;
        QPoint drop;
        modal->OnPopUp([&](QMenu& menu, QPoint at) {
            shown = ContextMenusFixture::lines(menu);
            drop = at - QCursor::pos();
            ContextMenusFixture::saveMenuPicture(menu, u"places"_qs);
            return ContextMenusFixture::item(menu, u"Desktop"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        QCOMPARE(drop, QPoint(0, 22));
        QCOMPARE(shown.mid(0, 5), (QStringList{u"Home Directory"_qs, u"Desktop"_qs, u"Documents"_qs,
                                               u"Downloads"_qs, u"-"_qs}));
        // A favourite below the home is labelled relative to it: with the home /home/u,
        // /home/u/t/dir reads ~/t/dir.
        const QString dirLabel = u"~/"_qs + QDir(QDir::homePath()).relativeFilePath(f->path(u"dir"_qs));
        // Counted from the end, so the check doesn't depend on what stands between the usual
        // places and the favourites.
        QCOMPARE(shown.mid(shown.size() - 6),
                 (QStringList{u"/"_qs, u"~"_qs, dirLabel, u"-"_qs, u"Edit..."_qs,
                              u"Add to Favorites"_qs}));
        // Sorted in place.
        QCOMPARE(App().Prefs_FileLocalListFavorites,
                 (QStringList{u"/"_qs, QDir::homePath() + u"/"_qs, f->path(u"dir"_qs)}));
        // Desktop, chosen in the first menu, is already the folder shown.
        QCOMPARE(w().Status_CurrentPath_Local, QDir::homePath() + u"/Desktop"_qs);

        // The next menu marks the desktop; a root favourite opens the root.
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return ContextMenusFixture::item(menu, u"/"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        QVERIFY(shown.contains(u"Desktop [x]"_qs));
        QCOMPARE(w().Status_CurrentPath_Local, u"/"_qs);

        // Downloads is the system's download folder.
        modal->OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Downloads"_qs); });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        QCOMPARE(w().Status_CurrentPath_Local, downloads);
    }

    void thePlacesMenuEditsAndAddsFavorites()
    {
        TstCmLocalEditor editor;
        // Replaces the registry's way of getting the favourites editor with one that hands out the
        // local window. It refers to a local variable, so it is taken back right after the press,
        // before any check that could return early.
        Windows().Dlg_EditFavorites_Instance = [&editor] { return &editor; };
        modal->OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Edit..."_qs); });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        Windows().Dlg_EditFavorites_Instance = nullptr;
        QVERIFY(editor.isVisible());
        // Opening the editor has recorded this main window as its parent; the cast gives both
        // sides the same pointer type.
        QCOMPARE(App().ParentWindow.get(), static_cast<MainWindowApi*>(&w()));
        editor.hide();
        QVERIFY(f->window.show());

        // With nothing selected, the folder shown is itself added. With dir selected,
        // localCommands expects dir instead.
        f->select({});
        modal->OnPopUp([](QMenu& menu) { return ContextMenusFixture::item(menu, u"Add to Favorites"_qs); });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        QCOMPARE(App().Prefs_FileLocalListFavorites, QStringList{f->path()});
    }

    // A home without a desktop or a downloads folder: the menu offers the
    // folders there are, each of which opens.
    void thePlacesMenuOffersOnlyFoldersThatExist()
    {
        // An earlier test may have left these folders behind. Removing one that doesn't exist
        // counts as success, so the test also works on its own.
        QVERIFY(QDir(QDir::homePath() + u"/Desktop"_qs).removeRecursively());
        QVERIFY(QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).removeRecursively());
        QVERIFY(QDir().mkpath(QDir::homePath() + u"/Documents"_qs));
        QStringList shown;
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return ContextMenusFixture::item(menu, u"Documents"_qs);
        });
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
        // The separator directly after Documents shows that the absent places leave no gap or line
        // of their own.
        QCOMPARE(shown.mid(0, 3), (QStringList{u"Home Directory"_qs, u"Documents"_qs, u"-"_qs}));
        QVERIFY2(!shown.contains(u"Desktop"_qs) && !shown.contains(u"Downloads"_qs), qPrintable(shown.join(u", ")));
        QCOMPARE(w().Status_CurrentPath_Local, QDir::homePath() + u"/Documents"_qs);
    }

    // While local navigation is refused the places are all off.
    void thePlacesMenuWhileBusy()
    {
        // These two values together put the window in the state in which local navigation is
        // refused.
        w().Status_Idle = false;
        w().Status_CurrentProcess = 0;
        QStringList shown;
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return ContextMenusFixture::item(menu, u"Desktop"_qs);
        });
        // Called directly, because the bar's button opens no menu in this state. The answer still
        // picks Desktop, to show that a line that is off changes no folder.
        w().Interface_CM_Favorites_Local(true);
        for (const QString& line : shown)
            QVERIFY2(line.endsWith(u" (off)"), qPrintable(line));
        QCOMPARE(w().Status_CurrentPath_Local, f->path());
        // The bar's heading button opens nothing then.
        ContextMenusFixture::pressBar(*w().NavBar_Local(), u"heading"_qs);
    }

    // Not sandboxed, the home tab's menu changes nothing, and the bar opens none;
    // sandboxed, the bar opens it.
    void theHomeTabMenu()
    {
        QVERIFY(!App().isSandBoxed);
        QStringList shown;
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return menu.actions().first();
        });
        w().Interface_CM_Home_Local(false);
        QCOMPARE(shown, QStringList{u"Select..."_qs});
        QCOMPARE(w().Status_CurrentPath_Local, f->path());
        // Emptied so that lines from the first menu can't pass for a second one.
        shown.clear();
        w().NavBar_Local_HomeMenu(w().NavBar_Local().get());
        QVERIFY(shown.isEmpty());
        // A sandboxed run opens it from the home tab.
        modal->OnPopUp([&](QMenu& menu) {
            shown = ContextMenusFixture::lines(menu);
            return nullptr;
        });
        // The flag is the application's and would reach later tests, so it is set just around the
        // call and put back before the comparisons, which return early when they fail.
        App().isSandBoxed = true;
        w().NavBar_Local_HomeMenu(w().NavBar_Local().get());
        App().isSandBoxed = false;
        QCOMPARE(shown, QStringList{u"Select..."_qs});
        QCOMPARE(w().Status_CurrentPath_Local, f->path());
    }
};

TW_TEST_MAIN(TstContextMenusLocal)
#include "tst_context_menus_local.moc"
