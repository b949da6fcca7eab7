/*
 * Starts the program inside the test process and checks what a user meets: windows, menus,
 * preferences, the review prompt and the way it quits. Most of the tests that need a running loop
 * hand a script to runStart, which builds a fresh application, runs the script inside the event
 * loop and returns the exit code. The others build the application themselves and call commands or
 * accessors directly. The router's application pointer and the window registry are shared by the
 * whole process, so a test that sets them has to reset them before its application object goes.
 */
#include "mainwindow/layout/dlg_main.h"
#include "startup/startup.h"

#include "app/clear_shared_bar.h"
#include "app/fresh_app.h"
#include "app/main.h"
#include "app/menu.h"
#include "app/menu_accessors.h"
#include "app/window_registry.h"
#include "editor/dlg_edit.h"
#include "framework/core/exceptions.h"
#include "framework/gui/launcher.h"
#include "framework/gui/menu_router.h"
#include "framework/core/services.h"
#include "preferences/dlg_prefs.h"
#include "startup/resources/built_resources.h"
#include "support/review/dlg_review.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/test_ca.h"
#include "support/web_service.h"
#include "app/review_state.h"
#include "common/review_prompt.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

// Answers every request with success, so the commands take the path of a browser that started, and
// keeps the addresses in the order they were asked for.
class RecordingLauncher final : public tw::Launcher {
public:
    QList<QUrl> urls;
    bool OpenUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool OpenFile(const QString&) override { return true; }
};

// A window with no content of its own, standing in where a registry slot or a parent has to be a
// real window. The constructor calls Super_Constructor itself, so a PlainWindow is ready once it
// is built.
class PlainWindow final : public tw::WindowBase {
public:
    explicit PlainWindow(QString name) : name_(std::move(name)) { Super_Constructor(); }
    QString name_;
};

namespace {

QString picturesFolder()
{
    const QString folder = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/startup/pictures");
    QDir().mkpath(folder);
    return folder;
}

// A picture that cannot be written fails the test, but the check returns from this helper alone
// and the caller goes on.
void savePicture(QWidget& widget, const QString& name)
{
    QVERIFY(widget.grab().save(picturesFolder() + u'/' + name + QStringLiteral(".png")));
}

// Keeps the router's front to back order, so with several windows the first entry is the
// frontmost. Hidden windows are left out.
QList<Dlg_Main*> mainWindows()
{
    QList<Dlg_Main*> windows;
    for (tw::WindowBase* w : tw::Router().WindowsFrontToBack()) {
        if (auto* main = qobject_cast<Dlg_Main*>(w); main && main->isVisible())
            windows << main;
    }
    return windows;
}

// What the loop answers when it had to be ended from outside.
constexpr int kLoopDidNotEnd = 99;

// Runs the event loop of a fresh start with script run once the first
// window is up; answers the loop's exit code. A loop the start does not end
// itself is ended after 20 s with kLoopDidNotEnd.
int runStart(const std::function<void(Main&)>& script)
{
    // Each a first start, whose launch question is answered "Deactivate".
    FreshApp::wipe();
    // Set up before the application exists, so the answer to the launch question is waiting
    // whenever the start asks it.
    tw::test::ScriptedModal modal;
    modal.AnswerMessageDialog(0);
    std::unique_ptr<Main> app = Startup_CreateApplication();
    Startup_RegisterWindows();
    Startup_AddMenuHandlers();
    // The outer timer fires once the loop runs and only then queues the script, which gives work
    // that start-up has already queued a turn before it.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { script(*app); });
    });
    QTimer guard;
    guard.setSingleShot(true);
    // Turns a hang into a result: the callers expect 0, so 99 fails their comparison instead of
    // blocking the run.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kLoopDidNotEnd); });
    guard.start(20000);
    const int code = Startup_EventLoop(*app);
    // The windows go while the application object still exists. The router then lets go of its
    // pointer, because app is destroyed when this function returns.
    for (tw::WindowBase* w : tw::Router().WindowsFrontToBack())
        delete w;
    tw::Router().SetApplication(nullptr);
    // Drops the factories this start registered, so the next test begins with an empty registry.
    Windows() = WindowRegistry();
    ClearSharedBar();
    return code;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pictures show the program's icons, from the resources folder the
    // build renders (the test program has none beside it).
    void initTestCase()
    {
        // Replaces the platform's default style for the whole run, so the pictures do not depend
        // on the desktop the tests run on.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(QDir(builtResourcesDir()).exists());
        resources_ = std::make_unique<BuiltResources>();
    }
    void cleanupTestCase() { resources_.reset(); }

    // Closing the last window ends the loop once the program has been active,
    // and quitting empties the temporary folder. First of the tests: the
    // program becomes active when its first window shows, and stays so for
    // the rest of the process.
    void closingTheLastWindowAfterActivationEndsTheLoop()
    {
        QVERIFY2(QGuiApplication::applicationState() != Qt::ApplicationActive,
                 "needs a process that has not been active yet");
        QString temp;
        const int code = runStart([&temp](Main& app) {
            const QList<Dlg_Main*> windows = mainWindows();
            QCOMPARE(windows.size(), 1);
            windows[0]->activateWindow();
            // The window may only be closed once this setting is on. Closed earlier, it would not
            // end the loop, and the guard would end the run with 99.
            QTRY_VERIFY(QGuiApplication::quitOnLastWindowClosed());
            temp = app.Folder_Temporary.NativePath();
            QVERIFY(QFileInfo(temp + QStringLiteral("/tempfolder")).isDir());
            // Gives the quit something to remove besides the tempfolder directory; without it the
            // final check for an empty folder would prove less.
            QFile partial(temp + QStringLiteral("/download.part"));
            QVERIFY(partial.open(QIODevice::WriteOnly));
            partial.close();
            // The script makes no call to exit, so a code of 0 can only come from the closing
            // itself.
            QVERIFY(windows[0]->Close());
        });
        QCOMPARE(code, 0);
        // Catches a script that returned before it stored the path. An empty path would make QDir
        // list the current directory instead.
        QVERIFY(!temp.isEmpty());
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Edit > Preferences and the toolbar's Preferences button show the real
    // preferences window modally; the toolbar's centres it on its window.
    void preferencesOpenFromTheMenuAndTheToolbar()
    {
        const int code = runStart([](Main& app) {
            const QList<Dlg_Main*> windows = mainWindows();
            QCOMPARE(windows.size(), 1);
            Dlg_Main& main = *windows[0];
            {
                tw::test::ScriptedModal modal;
                bool shown = false;
                modal.OnDialog<Dlg_Prefs>([&](Dlg_Prefs& d) {
                    // Stays false if the handler does not run, so the later check covers both that
                    // the window came up and that it was visible.
                    shown = d.isVisible();
                    d.PB_Cancel()->Push();
                });
                QVERIFY(tw::Router().ChooseByName(u"EditPreferences"));
                QVERIFY(shown);
                QVERIFY(modal.Consumed());
            }
            {
                tw::test::ScriptedModal modal;
                QRect frame;
                modal.OnDialog<Dlg_Prefs>([&](Dlg_Prefs& d) {
                    // Taken while the window is open, because the position is compared only after
                    // OK has closed it.
                    frame = d.Bounds();
                    d.CK_CheckUpdatesAtLaunch()->SetValue(true);
                    d.PB_Ok()->Push();
                });
                main.ToolbarMain_Pressed(&*main.ToolbarMain(), main.ToolbarMain()->PreferencesButton);
                QVERIFY(modal.Consumed());
                const QRect parent = main.Bounds();
                // One pixel is allowed because QRect::center rounds to whole pixels. A parent
                // spanning 0 to 999 has its centre at 499; a window 401 wide centred on it may
                // span 299 to 699, centre 499, or 300 to 700, centre 500.
                QVERIFY(qAbs(frame.center().x() - parent.center().x()) <= 1);
                QVERIFY(qAbs(frame.center().y() - parent.center().y()) <= 1);
                // OK has carried the ticked box over into the application's setting by the time
                // the modal showing returns.
                QCOMPARE(app.Prefs_CheckForUpdatesAtLaunch, 1);
            }
            // Reached only when the checks above passed. A failed one returns from the script
            // early, and the loop then runs on until the guard ends it.
            QCoreApplication::exit(0);
        });
        QCOMPARE(code, 0);
    }

    // Edit > Preferences... of an editor window, clicked in its menu, shows
    // the real preferences window modally.
    void preferencesOpenFromAnEditorWindow()
    {
        // Lives outside runStart, so the folder and the copy in it outlast the start that uses
        // them.
        QTemporaryDir copies;
        const tw::FolderItem copy(copies.filePath(u"a.txt"_qs));
        QFile file(copy.NativePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text\n");
        file.close();
        const int code = runStart([&copy](Main& app) {
            const QList<Dlg_Main*> windows = mainWindows();
            QCOMPARE(windows.size(), 1);
            app.ParentWindow = windows[0];
            // Owns the editor for the length of the script, so it is gone before runStart collects
            // and deletes the windows that are left. A slot that returned another type would give
            // null here and fail the next check.
            std::unique_ptr<Dlg_Edit> editor(
                qobject_cast<Dlg_Edit*>(Windows().Dlg_Edit(windows[0], u"a.txt"_qs, u"/pub"_qs, copy, 0)));
            QVERIFY(editor);
            editor->Show();
            QVERIFY(QTest::qWaitForWindowActive(editor.get()));
            QMenuBar* bar = editor->Bar();
            QAction* editTitle = nullptr;
            // Looks for the title by its menu rather than by text or position, since the click
            // below needs that title's place in the bar.
            for (QAction* title : bar->actions()) {
                if (title->menu() == editor->EditMenu().menu())
                    editTitle = title;
            }
            QVERIFY(editTitle);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editTitle).center());
            QMenu* menu = editTitle->menu();
            // The menu has to be on screen before an entry's geometry is used as the target of a
            // click.
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(editor->EditPreferences().Enabled());
            // Created before the entry is clicked, so the handler is in place when the preferences
            // window opens.
            tw::test::ScriptedModal modal;
            bool shown = false;
            modal.OnDialog<Dlg_Prefs>([&](Dlg_Prefs& d) {
                shown = d.isVisible();
                d.PB_Cancel()->Push();
            });
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&editor->EditPreferences()).center());
            QTRY_VERIFY(shown);
            QVERIFY(modal.Consumed());
            QCoreApplication::exit(0);
        });
        QCOMPARE(code, 0);
    }

    // The editor slot opens the editor window, loaded and not shown.
    void aDownloadedCopyOpensInAnEditorWindow()
    {
        QTemporaryDir copies;
        const tw::FolderItem copy(copies.filePath(u"a.txt"_qs));
        QFile file(copy.NativePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written in binary mode with a carriage return and line feed, so the later comparison
        // shows that the editor hands the line ending back unchanged.
        file.write("text\r\n");
        file.close();
        const int code = runStart([&copy](Main& app) {
            const QList<Dlg_Main*> windows = mainWindows();
            QCOMPARE(windows.size(), 1);
            app.ParentWindow = windows[0];
            QVERIFY(Windows().Dlg_Edit);
            auto* editor = qobject_cast<Dlg_Edit*>(Windows().Dlg_Edit(windows[0], u"a.txt"_qs, u"/pub"_qs, copy, 0));
            QVERIFY(editor);
            QVERIFY(!editor->isVisible());
            QCOMPARE(editor->Title(), u"/pub/a.txt"_qs);
            QCOMPARE(editor->GSE_Edit()->Text(), u"text\r\n"_qs);
            QCOMPARE(editor->ParentWindow.data(), windows[0]);
            delete editor;
            QCoreApplication::exit(0);
        });
        QCOMPARE(code, 0);
    }

    // A failing third binding leaves the later rows unbound and the loop unrun.
    void aFailedStartRunsNoLoop()
    {
        std::unique_ptr<Main> app;
        QStringList bound;
        bool looped = false;
        // The first callable prepares the program and the second stands for its loop. An exception
        // from the first gives exit code 1, and the second is not called.
        const int code = Startup_Run(
            [&] {
                app = Startup_CreateApplication();
                Startup_AddMenuHandlers([&](const QString& name, tw::MenuHandler handler) {
                    // The binder is called once per row. With 0 and then 1 names stored it binds;
                    // at the third call the size is 2, so it throws before storing, and bound ends
                    // with exactly two names.
                    if (bound.size() == 2)
                        throw tw::NilObjectException(QStringLiteral("injected"));
                    bound << name;
                    app->MenuHandlers.Add(name, std::move(handler));
                });
            },
            [&] {
                looped = true;
                return 0;
            });
        QCOMPARE(code, 1);
        QVERIFY(!looped);
        QCOMPARE(bound, (QStringList{QStringLiteral("AppleAboutMenu"), QStringLiteral("AppleCheckForUpdatesMenu")}));
        // Starts with the row that threw, which must be as absent as those after it.
        for (const char* name : {"EditPreferences", "FileNew", "HelpAppMenu", "HelpHomePageMenu", "HelpSupportMenu",
                                 "FilePageSetup", "HelpWhatsNewMenu"})
            QVERIFY(!app->MenuHandlers.Has(QString::fromLatin1(name)));
        // What was set up before the failure is still in place: the application object keeps its
        // version values and the shared menu bar.
        QCOMPARE(app->MajorVersion, 1);
        QCOMPARE(app->NonReleaseVersion, 16);
        QCOMPARE(app->LongVersion, QStringLiteral("#kAppVersionLong"));
        QCOMPARE(app->MenuBar.get(), &Menu_SharedInstance());
        // The application object lives until the end of the test, so the router has to forget it
        // here.
        tw::Router().SetApplication(nullptr);
    }

    // Runs the commands without an event loop and without Startup_RegisterWindows; the registry
    // slots it needs are filled with lambdas that record their calls. The order matters, since the
    // page setup part builds on the state each step leaves.
    void theCommandsAnswerAsTheyShould()
    {
        std::unique_ptr<Main> app = Startup_CreateApplication();
        QVERIFY(app->Prefs_CreateFolders());
        Startup_AddMenuHandlers();
        RecordingLauncher launcher;
        tw::ScopedService<tw::Launcher> useLauncher(launcher);
        PlainWindow about(QStringLiteral("about"));
        int aboutCalls = 0;
        QList<QStringList> histories;
        QList<bool> checks;
        Windows().Dlg_About_Instance = [&] {
            ++aboutCalls;
            return &about;
        };
        Windows().Dlg_VersionHistory = [&](const QString& title, const QString& product, const QString& from,
                                           const QString& to) {
            histories << QStringList{title, product, from, to};
            return new PlainWindow(QStringLiteral("history"));
        };
        Windows().cVersionChecker = [&](const QString&, const QString&, bool manual) { checks << manual; };

        QVERIFY(tw::Router().ChooseByName(u"AppleAboutMenu"));
        QVERIFY(tw::Router().ChooseByName(u"AppleAboutMenu"));
        // The slot is asked again for each command, and it hands back the same window both times.
        QCOMPARE(aboutCalls, 2);
        QVERIFY(about.isVisible());
        QVERIFY(tw::Router().ChooseByName(u"AppleCheckForUpdatesMenu"));
        QCOMPARE(checks, QList<bool>{true});
        // This test fills no slot for the preferences window, and the command still answers true.
        QVERIFY(tw::Router().ChooseByName(u"EditPreferences"));
        QVERIFY(tw::Router().ChooseByName(u"HelpAppMenu"));
        QVERIFY(tw::Router().ChooseByName(u"HelpHomePageMenu"));
        QVERIFY(tw::Router().ChooseByName(u"HelpSupportMenu"));
        // Only the three help pages reach the launcher; the about, update and preferences commands
        // before them add no address.
        QCOMPARE(launcher.urls.size(), 3);
        QCOMPARE(launcher.urls[0].scheme(), QStringLiteral("https"));
        QCOMPARE(launcher.urls[0].path(), QStringLiteral("/forum/viewforum.php"));
        QCOMPARE(launcher.urls[0].query(), QStringLiteral("f=19"));
        QCOMPARE(launcher.urls[1].path(), QStringLiteral("/"));
        QCOMPARE(launcher.urls[2].path(), QStringLiteral("/site/support/dashboard.php"));
        QCOMPARE(launcher.urls[1].host(), launcher.urls[2].host());

        QVERIFY(tw::Router().ChooseByName(u"HelpWhatsNewMenu"));
        QVERIFY(tw::Router().ChooseByName(u"HelpWhatsNewMenu"));
        // In the order of the slot's parameters: title, product, from, to. The empty third entry
        // means that no starting version is passed, and two choices must give two equal requests.
        const QStringList expected{QStringLiteral("What's new?"), QStringLiteral("11"), QString(), QStringLiteral("1.5.3")};
        QCOMPARE(histories, (QList<QStringList>{expected, expected}));

        // Page Setup answers false whether cancelled or confirmed; only a
        // confirmation stores and saves.
        app->Prefs_Load();
        // Writes the file once from the loaded settings, so that the byte comparisons below have a
        // settled state to start from.
        app->Prefs_Save();
        const QString prefs = app->GetFolderItem_Preferences().NativePath();
        auto bytes = [&] {
            QFile f(prefs);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        {
            tw::test::ScriptedModal modal;
            modal.OnPageSetup([](QPageLayout& layout) {
                // QCOMPARE returns without a value when it fails, which does not compile in a
                // lambda that returns bool. The inner lambda, which returns nothing, takes that
                // return.
                [&] { QCOMPARE(layout.pageSize().id(), QPageSize::A4); }();
                return false;
            });
            QVERIFY(!tw::Router().ChooseByName(u"FilePageSetup"));
        }
        QVERIFY(app->Prefs_PrinterSettings.isEmpty());
        QCOMPARE(bytes(), before);
        {
            tw::test::ScriptedModal modal;
            modal.OnPageSetup([](QPageLayout& layout) {
                layout.setOrientation(QPageLayout::Landscape);
                return true;
            });
            QVERIFY(!tw::Router().ChooseByName(u"FilePageSetup"));
        }
        // The command's answer is false in both cases, so the stored text and the changed file are
        // what tell a confirmation from a cancelled dialog.
        QVERIFY(app->Prefs_PrinterSettings.contains(u"orientation=landscape"));
        QVERIFY(bytes() != before);
        {
            tw::test::ScriptedModal modal;
            modal.OnPageSetup([](QPageLayout& layout) {
                // The layout now starts from what the previous round stored, landscape, so the
                // setting makes the way back into the dialog too.
                [&] { QCOMPARE(layout.orientation(), QPageLayout::Landscape); }();
                return true;
            });
            QVERIFY(!tw::Router().ChooseByName(u"FilePageSetup"));
        }

        // With no update service the manual check tells of a contact error.
        Windows().cVersionChecker = {};
        {
            tw::test::ScriptedModal modal;
            modal.OnMessageDialog([](const tw::MessageDialogRequest& r) {
                [&] { QCOMPARE(r.explanation, QStringLiteral("Error #0")); }();
                return 1;
            });
            QVERIFY(tw::Router().ChooseByName(u"AppleCheckForUpdatesMenu"));
        }
        for (tw::WindowBase* w : tw::Router().WindowsFrontToBack()) {
            // The about window is a local object and must not be deleted; the history windows came
            // from new and are released here.
            if (w != &about)
                delete w;
        }
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
    }

    // A start binds none of the kits the first window does not use: their
    // modules come with their first use.
    void theProgramLinksNoKitItLoadsLater()
    {
        QProcess ldd;
        // Inspects the program built next to this test, not the test itself. ldd also lists
        // libraries that come in through other libraries, so an indirect link counts as well.
        ldd.start(u"ldd"_qs, {QCoreApplication::applicationDirPath() + u"/tarnwell"_qs});
        QVERIFY(ldd.waitForFinished(60000));
        QCOMPARE(ldd.exitCode(), 0);
        const QString needed = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        // Shows that the listing really names Qt libraries; on an empty listing the checks for
        // absent names below would pass without proving anything.
        QVERIFY2(needed.contains(u"libQt6Widgets"_qs), qPrintable(needed));
        for (const QString& later : {u"libQt6WebEngineCore"_qs, u"libQt6WebEngineWidgets"_qs, u"libQt6Quick"_qs,
                                     u"libQt6Qml"_qs, u"libQt6Multimedia"_qs, u"libpulse"_qs})
            QVERIFY2(!needed.contains(later), qPrintable(later));
    }

    // The real start: the first window, File > New, the Window menu's keys,
    // closing and the check marks, and the pictures of the window and its menus.
    void theProgramStartsAndQuits()
    {
        const int code = runStart([](Main& app) {
            QList<Dlg_Main*> windows = mainWindows();
            QCOMPARE(windows.size(), 1);
            Dlg_Main* first = windows[0];
            QCOMPARE(first->Title(), QStringLiteral("untitled"));
            QVERIFY(first->Bar());
            // A first run has no saved geometry: the window takes its minimum size.
            QCOMPARE(first->size(), first->minimumSize());
            QCOMPARE(first->MinimumContentSize(), QSize(1000, 550));
            savePicture(*first, QStringLiteral("main-window"));

            app.Interface_UpdateRecentItemMenu(QStringLiteral("Site"), QStringLiteral("host1"), QStringLiteral("/www"),
                                               QStringLiteral("/www"));
            // Qt menus read a single ampersand as the mark of a shortcut letter, so this name lets
            // the menu picture show how such a title is drawn.
            app.Interface_UpdateRecentItemMenu(QStringLiteral("R&D"), QStringLiteral("ftp.example.net"),
                                               QStringLiteral("/pub"), QStringLiteral("/pub"));
            // Brings the menus up to date with the two entries just added before they are opened
            // and saved.
            tw::Router().Refresh();
            for (QAction* top : first->Bar()->actions()) {
                QMenu* menu = top->menu();
                // popup returns at once, unlike exec, so the short wait is what lets the menu
                // paint before its picture is taken.
                menu->popup(first->mapToGlobal(QPoint(0, 0)));
                QTest::qWait(20);
                savePicture(*menu, QStringLiteral("menu-") + top->objectName());
                for (QAction* entry : menu->actions()) {
                    if (entry->menu()) {
                        entry->menu()->popup(first->mapToGlobal(QPoint(200, 0)));
                        QTest::qWait(20);
                        savePicture(*entry->menu(), QStringLiteral("menu-") + entry->objectName());
                        entry->menu()->hide();
                    }
                }
                menu->hide();
            }

            // File > New answers false although it opens a window, so success is read from the
            // window count instead.
            QVERIFY(!tw::Router().ChooseByName(u"FileNew"));
            windows = mainWindows();
            QCOMPARE(windows.size(), 2);
            Dlg_Main* second = app.SessionDlg ? qobject_cast<Dlg_Main*>(app.SessionDlg.get()) : nullptr;
            QVERIFY(second);
            QCOMPARE(second->Title(), QStringLiteral("untitled 2"));
            QCOMPARE(second->Bounds().topLeft(), first->Bounds().topLeft() + QPoint(25, 25));

            first->activateWindow();
            QTRY_VERIFY(first->isActiveWindow());
            // Window entries count from 0, so Ctrl+1 belongs to the second window.
            QTest::keyClick(first, Qt::Key_1, Qt::ControlModifier);
            QTRY_VERIFY(second->isActiveWindow());
            // Both bars show the one entry's check mark.
            QTRY_VERIFY(app.WindowMenuItem[1]->Checked());
            // Position 6 is the seventh menu in the bar, and its last entry is that of the newest
            // window. Equal pointers mean that both bars hold the same action, so one check mark
            // serves both.
            const QAction* inFirst = first->Bar()->actions()[6]->menu()->actions().last();
            const QAction* inSecond = second->Bar()->actions()[6]->menu()->actions().last();
            QCOMPARE(inFirst, inSecond);
            QVERIFY(inFirst->isChecked());

            QVERIFY(first->Close());
            // Closing the first window moves the second from number 1 to 0, together with its
            // shortcut and its place in WindowPtr; with one window left Window_Number is 0.
            QCOMPARE(app.Window_Number, 0);
            QCOMPARE(app.WindowMenuItem[0]->Shortcut(), QStringLiteral("Ctrl+0"));
            QCOMPARE(app.WindowPtr[0].get(), second);
            QCOMPARE(second->WindowNumber, 0);

            // The second window is still open here, so the exit code of 0 comes from Quit and not
            // from closing the last window.
            QVERIFY(tw::Router().Choose(*Menu_SharedInstance().Find(u"FileQuit")));
        });
        QCOMPARE(code, 0);
    }

    // The prompt of launch 15 opens the real review form modally, over the
    // main window; launch 14 opens nothing. The accessor hands out the open
    // form, and a new one once it closed.
    void theReviewPromptOpensTheReviewForm()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        twtest::WebService service;
        QVERIFY2(service.start(), qPrintable(service.errorString()));
        QVERIFY(service.setScenario(u"/store/get_rating_and_review_data.php"_qs, {.body = u"4.3;12"_qs}));
        StandInMakerSite site(service.port());
        // Declared after the service and the site, so it is undone first and the site does not
        // stay installed once it is gone.
        const tw::ScopedService<MakerSite> useSite(site);
        FreshApp::wipe();
        std::unique_ptr<Main> app = Startup_CreateApplication();
        QVERIFY(app->Prefs_CreateFolders());
        Startup_RegisterWindows();
        PlainWindow main(QStringLiteral("main"));
        main.Show();

        tw::test::ScriptedModal modal;
        QStringList shown;
        modal.OnDialog<Dlg_Review>([&](Dlg_Review& form) {
            shown << form.Title();
            QVERIFY(form.isVisible());
            QVERIFY(form.IsInModal());
            // Inside its modal showing, the accessor makes no second one.
            QVERIFY(&Dlg_Review_Instance() != &form);
            form.PB_Cancel()->Push();
        });
        // The titles gather over both rounds, so the single entry checked below means that only
        // one of the two launches opened a form. The reviewed mark is cleared each time so that it
        // cannot decide the outcome.
        for (const qint64 launch : {14, 15}) {
            Review_LaunchCount = launch;
            Review_IsReviewed = false;
            Review_ShowPromptIfDue(&main);
            tw::test::settle();
        }
        QCOMPARE(shown, QStringList{u"Write a Review\n"_qs});
        QVERIFY(modal.Consumed());

        // The pointer turns null when the form is destroyed, which is how the check after Cancel
        // sees that closing also deletes it.
        QPointer<Dlg_Review> open = &Dlg_Review_Instance();
        QCOMPARE(&Dlg_Review_Instance(), open.data());
        open->PB_Cancel()->Push();
        tw::test::settle();
        QVERIFY(!open);
        QVERIFY(&Dlg_Review_Instance() != nullptr);
        // Clears up forms the accessor made that are still open, including the one from the line
        // above. Their rating requests are disconnected before they close, while the web service
        // is still running.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<Dlg_Review*>(top)) {
                form->GetRatingData()->Disconnect();
                form->Close();
            }
        }
        tw::test::settle();
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
    }

private:
    // Held by pointer so that initTestCase and cleanupTestCase decide how long the resources stay
    // in place.
    std::unique_ptr<BuiltResources> resources_;
};

TW_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
