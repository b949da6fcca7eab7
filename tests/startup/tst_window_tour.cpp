// A tour of every window of the program on a display with a window manager,
// as a new user meets them on a fresh home: each opened over the window it
// belongs to, pictured, and its frame read from the X server beside its
// owner's. Each window is then checked to be its owner's transient, wholly on
// the screen and where it belongs.

#include "mainwindow/layout/dlg_main.h"
#include "startup/startup.h"

#include "app/clear_shared_bar.h"
#include "app/fresh_app.h"
#include "app/main.h"
#include "app/maker_site.h"
#include "app/review_state.h"
#include "app/window_registry.h"
#include "common/review_prompt.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "dialogs/dlg_move.h"
#include "dialogs/info/dlg_info.h"
#include "editor/dlg_edit.h"
#include "engine/ftp_command_socket.h"
#include "engine/engine_accounts.h"
#include "framework/core/services.h"
#include "framework/gui/appearance.h"
#include "framework/gui/menu_router.h"
#include "preferences/dlg_edit_favorites.h"
#include "preferences/dlg_prefs.h"
#include "startup/resources/built_resources.h"
#include "framework/gui/progress_wheel.h"
#include "support/fake_secret_store.h"
#include "support/knowledgebase/dlg_tickets.h"
#include "support/pyftpdlib_server.h"
#include "support/scripted_modal.h"
#include "support/review/dlg_review.h"
#include "support/stand_in_maker_site.h"
#include "support/test_ca.h"
#include "support/test_exception_handler.h"
#include "support/ticket/dlg_new_ticket.h"
#include "support/wait_until.h"
#include "support/web_engine_app.h"
#include "support/new_window_watch.h"
#include "support/web_service.h"
#include "support/x_window_geometry.h"
#include "updates/dlg_about.h"
#include "updates/dlg_license_agreement.h"
#include "updates/dlg_version_history.h"
#include "updates/update_progress.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

// Generous: the web engine starts slowly on a busy machine, and the
// sanitizer tree is several times slower; every wait ends on its event.
constexpr int kWaitMs = 60000;
// A frame centred over its owner, to the pixel but for rounding and the
// difference of the frame's sides.
constexpr int kCentringSlack = 4;

enum class Place {
    // The frame's centre on the owner's frame's centre, moved no more than
    // needed to lie wholly on the screen.
    CentredOverOwner,
    // A document window of its own, no window's transient: the frame's top
    // left at the saved position, which on a fresh home is the top left of
    // the screen's work area.
    SavedPosition,
    // The main window: the first start's size, where the manager puts it.
    FirstStart,
};

struct TourStop {
    const char* name;
    const char* owner;
    Place place;
};

// Every window of the tour, in the order it is met, with the window it
// belongs to and where it should open.
constexpr TourStop kTour[] = {
    {"main-window", "", Place::FirstStart},
    {"software-update-question", "main-window", Place::CentredOverOwner},
    {"information-window", "main-window", Place::SavedPosition},
    {"rename-conflict-warning", "information-window", Place::CentredOverOwner},
    {"editor", "main-window", Place::SavedPosition},
    {"editor-save-question", "editor", Place::CentredOverOwner},
    {"error-alert", "main-window", Place::CentredOverOwner},
    {"download-exists-question", "main-window", Place::CentredOverOwner},
    {"move-dialog", "main-window", Place::CentredOverOwner},
    {"preferences", "main-window", Place::CentredOverOwner},
    {"favourites-editor", "main-window", Place::CentredOverOwner},
    {"update-check-progress", "main-window", Place::CentredOverOwner},
    {"update-check-result", "main-window", Place::CentredOverOwner},
    {"about", "main-window", Place::CentredOverOwner},
    {"licence", "about", Place::CentredOverOwner},
    {"whats-new", "main-window", Place::CentredOverOwner},
    {"review-form", "main-window", Place::CentredOverOwner},
    {"knowledge-base", "main-window", Place::CentredOverOwner},
    {"ticket-form", "knowledge-base", Place::CentredOverOwner},
};

const QString kHistoryPath = QStringLiteral("/store/getnews.php");
const QString kLicensePath = QStringLiteral("/site/support/us/common/license_agreement.php");
const QString kKbListTarget = QStringLiteral("/store/get_knowledge_base.php?sku=11");

twtest::WebScenario htmlPage(const QString& body)
{
    return {.headers = {{QStringLiteral("Content-Type"), QStringLiteral("text/html; charset=utf-8")}}, .body = body};
}

// "light", or what the run says ("dark").
QString appearance()
{
    const QString named = qEnvironmentVariable("TW_TOUR_APPEARANCE");
    return named.isEmpty() ? QStringLiteral("light") : named;
}

QString shotsFolder()
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/tour-shots");
    return QDir().mkpath(dir) ? dir : QString();
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString idText(quint64 id)
{
    return QStringLiteral("0x") + QString::number(id, 16);
}

// A window as it was seen.
struct Sighting {
    QString owner;
    quint64 id = 0;
    XWindowGeometry x;
    bool pictured = false;
};

} // namespace

class TestWindowTour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("the tour reads frames from an X server with a window manager");
        // The pictures are of the appearance they are named after.
        QCOMPARE(tw::SystemAppearance().IsDarkMode(), appearance() == u"dark");
        workArea = twtest::ReadXWorkArea();
        QVERIFY(workArea.isValid());
        const QString nss = TrustTestCaInNss();
        QVERIFY2(nss.isEmpty(), qPrintable(nss));
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        QVERIFY2(service.start(), qPrintable(service.errorString()));
        // Late enough for the progress window to be seen.
        service.setScenario(QStringLiteral("/pads/getversion.php"), {.body = QStringLiteral("1.5.3"), .delayMs = 2000});
        service.setScenario(kHistoryPath,
                            htmlPage(QStringLiteral("<html><body style='font-family:sans-serif'><h2>What's new in "
                                                    "Tarnwell 1.5.3</h2><ul><li>Faster listings</li><li>Sturdier "
                                                    "TLS</li></ul></body></html>")));
        service.setScenario(kLicensePath, htmlPage(QStringLiteral("<html><body style='font-family:sans-serif'><h2>"
                                                                  "License Agreement</h2><p>Use it well.</p>"
                                                                  "</body></html>")));
        service.setScenario(kKbListTarget, {.body = QStringLiteral("61\t\t0\tHow do I upload a whole folder?\t1\n"
                                                                   "62\t\t2\tConnecting over FTPES\t2")});
        const QByteArray article = "<html><body style='font-family:sans-serif'><h2>Connecting over FTPES</h2>"
                                   "<p>Choose <b>FTPES</b> in the server's settings.</p></body></html>";
        service.setScenario(QStringLiteral("/store/get_knowledge_base.php?id=62"),
                            {.body = QStringLiteral("7\tx\t0\tTitle\t") + QString::fromLatin1(article.toBase64())});
        site = std::make_unique<StandInMakerSite>(service.port());
        useSite = std::make_unique<tw::ScopedService<MakerSite>>(*site);

        QVERIFY2(ftp.start(), qPrintable(ftp.errorString()));
        writeFile(ftp.rootPath() + QStringLiteral("/readme.txt"), "Welcome to the server.\nLine two.\n");
        writeFile(ftp.rootPath() + QStringLiteral("/other.txt"), "another file\n");
        QVERIFY(QDir(ftp.rootPath()).mkdir(QStringLiteral("sub")));
        QVERIFY(local.isValid());
        writeFile(local.filePath(QStringLiteral("readme.txt")), "an older copy\n");

        start();
    }

    void cleanupTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            return;
        if (connection)
            connection->CloseConnection(true);
        connection.reset();
        for (tw::WindowBase* w : tw::Router().WindowsFrontToBack())
            delete w;
        tw::test::settle();
        tw::Router().SetApplication(nullptr);
        Windows() = WindowRegistry();
        ClearSharedBar();
        useSite.reset();
        app.reset();
    }

    // Each window over the main window, as a user opens it, then closed by
    // its own button.
    void theTour()
    {
        QVERIFY(main);
        QVERIFY2(see(*main, "main-window"), "the main window");
        connectToTheServer();
        aroundTheRemoteFile();
        aroundTheProgram();
        aroundTheSupportWindows();
        writeReport();
        QVERIFY2(unreached().isEmpty(), qPrintable(u"not reached: "_qs + unreached().join(u", "_qs)));
    }

    // Where each window opened, against where it belongs.
    void eachWindowOpensOverItsOwner_data()
    {
        QTest::addColumn<QString>("name");
        for (const TourStop& stop : kTour)
            QTest::newRow(stop.name) << QString::fromLatin1(stop.name);
    }
    void eachWindowOpensOverItsOwner()
    {
        QFETCH(QString, name);
        const TourStop& stop = stopNamed(name);
        QVERIFY2(seen.contains(name), "not reached in the tour");
        const Sighting& window = seen[name];
        const Sighting owner = seen.value(QString::fromLatin1(stop.owner));
        const QRect frame = window.x.frame();
        const QRect ownerFrame = owner.x.frame();
        // Every way it is out of place, in one message.
        QStringList faults;
        if (!window.pictured)
            faults << QStringLiteral("its picture was not saved");
        if (stop.place == Place::CentredOverOwner && window.x.transientFor != owner.id)
            faults << QStringLiteral("transient for %1, not for its owner %2")
                          .arg(window.x.transientFor ? idText(window.x.transientFor) : QStringLiteral("none"),
                               idText(owner.id));
        if (stop.place == Place::SavedPosition && window.x.transientFor != 0)
            faults << QStringLiteral("transient for %1, not a window of its own").arg(idText(window.x.transientFor));
        if (!workArea.contains(frame))
            faults << QStringLiteral("frame %1 leaves the work area %2").arg(rectText(frame), rectText(workArea));
        if (stop.place == Place::CentredOverOwner) {
            const QPoint off = frame.topLeft() - centredOnScreen(frame.size(), ownerFrame).topLeft();
            if (qAbs(off.x()) > kCentringSlack || qAbs(off.y()) > kCentringSlack)
                faults << QStringLiteral("frame %1, %2 px across and %3 px down from centred over its owner's %4")
                              .arg(rectText(frame))
                              .arg(off.x())
                              .arg(off.y())
                              .arg(rectText(ownerFrame));
        } else if (stop.place == Place::SavedPosition && frame.topLeft() != workArea.topLeft()) {
            faults << QStringLiteral("frame %1, not at the saved position %2, %3")
                          .arg(rectText(frame))
                          .arg(workArea.left())
                          .arg(workArea.top());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    // The program as its start makes it, with its first main window, the
    // first start's launch question answered "Deactivate".
    void start()
    {
        FreshApp::wipe();
        Review_LaunchCount = 0;
        Review_IsReviewed = false;
        app = Startup_CreateApplication();
        Startup_RegisterWindows();
        Startup_AddMenuHandlers();
        exceptions.emplace([this](const tw::RuntimeException& e) { return app->Event_UnhandledException(e); });
        QVERIFY(app->Event_Opening());
        answerBox("software-update-question", QStringLiteral("Deactivate"),
                  [this] { app->Event_DocumentCreated(); });
        main = mainWindow();
        QVERIFY(main);
    }

    Dlg_Main* mainWindow() const
    {
        for (tw::WindowBase* w : tw::Router().WindowsFrontToBack()) {
            if (auto* found = qobject_cast<Dlg_Main*>(w))
                return found;
        }
        return nullptr;
    }

    void connectToTheServer()
    {
        const twtest::FtpAccount account = ftp.account();
        connection = main->FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password, 0), -1);
        connection->Connect();
        QVERIFY2(twtest::WaitUntil([&] { return rowNamed(QStringLiteral("readme.txt")) >= 0 && main->Status_Idle; },
                                   kWaitMs),
                 qPrintable(ftp.log()));
        // The window with the server's files in: seen again.
        seen.remove(QStringLiteral("main-window"));
        QVERIFY(see(*main, "main-window"));
    }

    // The windows and questions of one remote file.
    void aroundTheRemoteFile()
    {
        select(QStringLiteral("readme.txt"));
        main->File_GetInfo();
        if (auto* info = lastOf<Dlg_Info>(main->Dialog_Info); info && see(*info, "information-window")) {
            info->ED_FileName()->SetText(QStringLiteral("other.txt"));
            answerBox("rename-conflict-warning", QStringLiteral("OK"),
                      [info] { info->PB_FileRename()->Push(); });
            waitIdle();
            info->Close();
        }

        select(QStringLiteral("readme.txt"));
        main->File_Edit(false);
        twtest::WaitUntil([&] { return !main->Dialog_Edit.isEmpty() && main->Status_Idle; }, kWaitMs);
        if (auto* editor = lastOf<Dlg_Edit>(main->Dialog_Edit); editor && see(*editor, "editor")) {
            editor->GSE_Edit()->setCursorPosition(0, 0);
            editor->GSE_Edit()->InsertText(QStringLiteral("Edited. "));
            const QPointer<Dlg_Edit> held(editor);
            answerBox("editor-save-question", QStringLiteral("Don't Save"),
                      [held] { held->Close(); });
            twtest::WaitUntil([&] { return !held; }, kWaitMs);
        }

        answerBox("error-alert", QStringLiteral("OK"),
                  [this] { connection->CreateDirectory(QStringLiteral("sub")); });
        waitIdle();

        select(QStringLiteral("readme.txt"));
        answerWindow<Dlg_FileExistWithResume>("download-exists-question", [](Dlg_FileExistWithResume& d) {
            d.PB_Stop()->Push();
        }, [this] { main->File_Download(tw::FolderItem(local.path()), false, false); });
        waitIdle();

        select(QStringLiteral("readme.txt"));
        answerWindow<Dlg_Move>("move-dialog", [](Dlg_Move& d) { d.PB_Cancel()->Push(); },
                               [this] { main->File_Move(QString()); });
    }

    // The program's own windows: preferences, favourites, updates, about.
    void aroundTheProgram()
    {
        answerWindow<Dlg_Prefs>("preferences", [](Dlg_Prefs& d) { d.PB_Cancel()->Push(); }, [this] {
            main->ToolbarMain_Pressed(&*main->ToolbarMain(), main->ToolbarMain()->PreferencesButton);
        });

        answerWindow<Dlg_EditFavorites>(
            "favourites-editor", [](Dlg_EditFavorites& d) { d.Control<tw::PushButton>(u"PB_Cancel")->Push(); },
            [this] {
                app->ParentWindow = main.data();
                Windows().Dlg_EditFavorites_Instance()->Show();
            });

        answerBox("update-check-result", QStringLiteral("OK"), [this] {
            tw::Router().ChooseByName(u"AppleCheckForUpdatesMenu");
            if (twtest::WaitUntil([] { return UpdateProgress_Open() && UpdateProgress_Open()->isVisible(); }, kWaitMs))
                see(*UpdateProgress_Open(), "update-check-progress");
        });

        const QSet<QWidget*> before = twtest::ShownWindows();
        tw::Router().ChooseByName(u"AppleAboutMenu");
        Dlg_About* about = waitForNew<Dlg_About>(before);
        if (about && see(*about, "about")) {
            const QSet<QWidget*> beforeLicence = twtest::ShownWindows();
            // The tools menu's first entry, the licence, as the keys choose it.
            QTimer::singleShot(0, [] { chooseFirstMenuEntry(); });
            about->CV_Tools_MouseDown(0, 0);
            Dlg_LicenseAgreement* licence = waitForNew<Dlg_LicenseAgreement>(beforeLicence);
            if (licence && pageShown(*licence) && see(*licence, "licence"))
                licence->Close();
            about->Close();
        }

        const QSet<QWidget*> beforeNews = twtest::ShownWindows();
        tw::Router().ChooseByName(u"HelpWhatsNewMenu");
        Dlg_VersionHistory* news = waitForNew<Dlg_VersionHistory>(beforeNews);
        if (news && pageShown(*news) && see(*news, "whats-new"))
            news->Close();
    }

    void aroundTheSupportWindows()
    {
        answerWindow<Dlg_Review>("review-form", [](Dlg_Review& d) { d.PB_Cancel()->Push(); }, [this] {
            Review_LaunchCount = 15;
            Review_ShowPromptIfDue(main.data());
            Review_LaunchCount = 1;
        });

        const QSet<QWidget*> before = twtest::ShownWindows();
        main->ToolbarMain_Pressed(&*main->ToolbarMain(), main->ToolbarMain()->HelpButton);
        Dlg_Tickets* kb = waitForNew<Dlg_Tickets>(before);
        if (!kb)
            return;
        twtest::WaitUntil([&] { return kb->LB_KnowledgeBase()->RowCount() == 2 && !kb->Progress_Bar()->isVisible(); },
                          kWaitMs);
        // An article chosen, its page in.
        kb->LB_KnowledgeBase()->SetListIndex(1);
        twtest::WaitUntil(
            [&] {
                return PageAnswer(*WebPageOf(*kb->HTMLViewer_Ticket()), QStringLiteral("document.body ? "
                                                                                 "document.body.innerText : ''"))
                    .toString()
                    .contains(QStringLiteral("Choose FTPES"));
            },
            kWaitMs);
        twtest::WaitUntil([&] { return !kb->Progress_Bar()->isVisible(); }, kWaitMs);
        if (!see(*kb, "knowledge-base"))
            return;
        const QPointer<Dlg_Tickets> held(kb);
        answerWindow<Dlg_NewTicket>("ticket-form", [](Dlg_NewTicket& d) { d.PB_Cancel()->Push(); },
                                    [held] { held->PB_Contact()->Push(); });
        if (held)
            held->Close();
    }

    // Runs open, during which (or after which) a message box comes up; sees
    // it under name and presses the button of that text.
    void answerBox(const char* name, const QString& button, const std::function<void()>& open)
    {
        twtest::WhileNewWindowShows<QMessageBox>(kWaitMs, [=, this](QMessageBox& box) {
            see(box, name);
            twtest::ClickButtonNamed(box, button);
        }, open);
    }

    // As answerBox for a window of the program's, answered by answer.
    template <typename T>
    void answerWindow(const char* name, const std::function<void(T&)>& answer, const std::function<void()>& open)
    {
        twtest::WhileNewWindowShows<T>(kWaitMs, [=, this](T& window) {
            see(window, name);
            answer(window);
        }, open);
    }

    // The newest of the owner's windows, as a T; nullptr when it has none.
    template <typename T>
    static T* lastOf(const tw::Array<QPointer<tw::WindowBase>>& windows)
    {
        return windows.isEmpty() ? nullptr : qobject_cast<T*>(windows.last().data());
    }

    // The window of class T that shows after before; nullptr when none came in time.
    template <typename T>
    static T* waitForNew(const QSet<QWidget*>& before)
    {
        T* found = nullptr;
        twtest::WaitUntil([&] { return (found = twtest::NewWindowOf<T>(before)) != nullptr; }, kWaitMs);
        return found;
    }

    // A frame of that size centred over the owner's, then moved as little as
    // needed to lie wholly in the work area.
    QRect centredOnScreen(const QSize& size, const QRect& ownerFrame) const
    {
        QRect centred(QPoint(0, 0), size);
        centred.moveCenter(ownerFrame.center());
        centred.moveLeft(qBound(workArea.left(), centred.left(), workArea.right() + 1 - size.width()));
        centred.moveTop(qBound(workArea.top(), centred.top(), workArea.bottom() + 1 - size.height()));
        return centred;
    }

    // Waits until the window and its frame are on the screen and stay put,
    // saves its picture and notes its geometry. False when it did not come.
    bool see(QWidget& window, const char* name)
    {
        const quint64 id = window.winId();
        XWindowGeometry x;
        const bool settled = twtest::WaitUntil(
            [&] {
                x = twtest::ReadXWindowGeometry(id);
                if (!x.viewable || !x.framed)
                    return false;
                QTest::qWait(100);
                const XWindowGeometry again = twtest::ReadXWindowGeometry(id);
                return again.viewable && again.content == x.content && again.frameExtents == x.frameExtents;
            },
            kWaitMs);
        if (!settled)
            return false;
        // The frame's last paint reaches the screen.
        QTest::qWait(150);
        Sighting s;
        s.id = id;
        s.x = x;
        s.owner = QString::fromLatin1(stopNamed(QString::fromLatin1(name)).owner);
        const QString dir = shotsFolder();
        const bool showsPages = window.findChild<QWebEngineView*>() != nullptr;
        // A web page is drawn by the engine straight to the screen: taken from there.
        const QPixmap picture = showsPages ? window.screen()->grabWindow(id) : window.grab();
        const QString file = QString::fromLatin1(name) + u'-' + appearance() + QStringLiteral(".png");
        s.pictured = !dir.isEmpty() && picture.save(dir + u'/' + file);
        seen.insert(QString::fromLatin1(name), s);
        return true;
    }

    static const TourStop& stopNamed(const QString& name)
    {
        for (const TourStop& stop : kTour) {
            if (name == QLatin1String(stop.name))
                return stop;
        }
        qFatal("no tour stop %s", qPrintable(name));
    }

    QStringList unreached() const
    {
        QStringList missing;
        for (const TourStop& stop : kTour) {
            if (!seen.contains(QString::fromLatin1(stop.name)))
                missing << QString::fromLatin1(stop.name);
        }
        return missing;
    }

    // One line per window: its frame, its owner's, what it is transient for.
    void writeReport() const
    {
        const QString path = shotsFolder() + QStringLiteral("/geometry-") + appearance() + QStringLiteral(".txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream out(&file);
        out << "# work area " << rectText(workArea) << "; frames as x,y wxh (title bar and borders included)\n";
        for (const TourStop& stop : kTour) {
            const QString name = QString::fromLatin1(stop.name);
            if (!seen.contains(name)) {
                out << name << ": not reached\n";
                continue;
            }
            const Sighting& s = seen[name];
            out << name << ": window " << idText(s.id) << " frame " << rectText(s.x.frame()) << " content "
                << rectText(s.x.content);
            if (!s.owner.isEmpty() && seen.contains(s.owner)) {
                const Sighting& o = seen[s.owner];
                out << "; owner " << s.owner << ' ' << idText(o.id) << " frame " << rectText(o.x.frame());
                if (stop.place == Place::CentredOverOwner) {
                    const QPoint off =
                        s.x.frame().topLeft() - centredOnScreen(s.x.frame().size(), o.x.frame()).topLeft();
                    out << "; off centred-over-owner by " << off.x() << ',' << off.y();
                } else {
                    out << "; saved position expected";
                }
                const bool ownTransient = stop.place == Place::CentredOverOwner;
                out << "; transient for "
                    << (s.x.transientFor ? idText(s.x.transientFor) : QStringLiteral("none"))
                    << (ownTransient ? (s.x.transientFor == o.id ? " (its owner)" : " (not its owner)")
                                     : (s.x.transientFor == 0 ? " (a window of its own)" : " (not a window of its own)"));
            }
            out << "; wholly on screen: " << (workArea.contains(s.x.frame()) ? "yes" : "no") << '\n';
        }
        file.close();
        qInfo("geometry report: %s", qPrintable(path));
    }

    // A web-page window whose page has loaded and been drawn.
    static bool pageShown(tw::WindowBase& window)
    {
        auto* wheel = window.findChild<tw::ProgressWheel*>();
        return twtest::WaitUntil([&] { return wheel && !wheel->isVisible(); }, kWaitMs);
    }

    static void chooseFirstMenuEntry()
    {
        twtest::WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, kWaitMs);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    }

    int rowNamed(const QString& name) const
    {
        for (int row = 0; row < main->LB_Files()->RowCount(); ++row) {
            if (main->LB_Files()->Cell(row, 0) == name)
                return row;
        }
        return -1;
    }
    void select(const QString& name) const
    {
        main->LB_Files()->DeselectAllRows();
        if (const int row = rowNamed(name); row >= 0)
            main->LB_Files()->SetSelected(row, true);
    }
    void waitIdle() const
    {
        twtest::WaitUntil([&] { return main->Status_Idle; }, kWaitMs);
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    QRect workArea;
    BuiltResources resources;
    twtest::FakeSecretStore secrets;
    twtest::WebService service;
    std::unique_ptr<StandInMakerSite> site;
    std::unique_ptr<tw::ScopedService<MakerSite>> useSite;
    twtest::PyftpdlibServer ftp;
    QTemporaryDir local;
    std::unique_ptr<Main> app;
    std::optional<twtest::TestExceptionHandler> exceptions;
    QPointer<Dlg_Main> main;
    QSharedPointer<FTP_CommandSocket> connection;
    QHash<QString, Sighting> seen;
};

TW_TEST_MAIN_WITH(TestWindowTour, WebEngineTestApplication)
#include "tst_window_tour.moc"
