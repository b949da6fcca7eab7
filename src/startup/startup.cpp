/*
 * Brings the program up and runs it. ApplicationMain creates the Qt application and gives
 * Startup_Run two steps: the first builds Main and connects menus, windows and toolbar images to
 * it, the second installs the last-resort error handlers, ties Qt's signals to Main's events and
 * enters the event loop. The order inside the first step matters, because Startup_AddMenuHandlers
 * works on App() and so follows Startup_CreateApplication. An exception in the first step ends the
 * program with exit code 1 before the second begins.
 */
#include "startup/startup.h"

#include "mainwindow/layout/dlg_main.h"
#include "startup/resources/resource_accessors.h"

#include "app/error_log_alert.h"
#include "app/file_types.h"
#include "app/main.h"
#include "app/menu.h"
#include "app/review_state.h"
#include "app/window_registry.h"
#include "common/review_prompt.h"
#include "common/toolbar_images.h"
#include "dialogs/info/dlg_info.h"
#include "editor/dlg_edit.h"
#include "mainwindow/servers/log/connection_log_writer.h"
#include "mainwindow/servers/toolbar_window_source.h"
#include "preferences/dlg_edit_favorites.h"
#include "preferences/dlg_prefs.h"
#include "support/knowledgebase/dlg_tickets.h"
#include "support/review/dlg_review.h"
#include "updates/c_version_checker.h"
#include "updates/dlg_about.h"
#include "updates/dlg_version_history.h"

#include "framework/core/exceptions.h"
#include "framework/core/services.h"
#include "framework/core/system_log.h"
#include "framework/gui/application.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Pairs an item's name with a method of Main; the object to call it on is supplied later, in
// Startup_AddMenuHandlers.
struct HandlerRow {
    const char16_t* itemName;
    bool (Main::*handler)();
};

constexpr HandlerRow kHandlerRows[] = {
    {u"AppleAboutMenu", &Main::_AppleAboutMenu_Action},
    {u"AppleCheckForUpdatesMenu", &Main::_AppleCheckForUpdatesMenu_Action},
    {u"EditPreferences", &Main::_EditPreferences_Action},
    {u"FileNew", &Main::_FileNew_Action},
    {u"HelpAppMenu", &Main::_HelpAppMenu_Action},
    {u"HelpHomePageMenu", &Main::_HelpHomePageMenu_Action},
    {u"HelpSupportMenu", &Main::_HelpSupportMenu_Action},
    {u"FilePageSetup", &Main::_FilePageSetup_Action},
    {u"HelpWhatsNewMenu", &Main::_HelpWhatsNewMenu_Action},
};

void reportStartupFailure(const QString& reason)
{
    const QString text = QStringLiteral("Tarnwell could not start: ") + reason;
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    tw::SystemLog_Write(text);
}

void describeExecutable(tw::Application& application)
{
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationVersion(QStringLiteral("1.5.3"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwell"));
    // The icon theme comes first, then the picture from the resources folder. If neither is there,
    // a null icon is set and the start goes on.
    QIcon icon = QIcon::fromTheme(QStringLiteral("tarnwell"));
    if (icon.isNull()) {
        if (const tw::Ref<tw::Picture> picture = Icon_App_128x128())
            icon = picture->ToIcon();
    }
    application.setWindowIcon(icon);
}

// The review prompt reads the application's settings and opens the review form.
class SettingsReviewSource final : public ReviewPromptSource {
public:
    // Read afresh at each call, so a change made during the run is seen.
    qint64 LaunchCount() const override { return Review_LaunchCount; }
    bool Reviewed() const override { return Review_IsReviewed; }
    tw::WindowBase* ReviewInstance() override { return &Dlg_Review_Instance(); }
};

// The windows of the main toolbar's Help and Preferences buttons.
class ProgramToolbarWindows final : public ToolbarWindowSource {
public:
    tw::WindowBase* KnowledgeBaseInstance() override { return &Dlg_Tickets_Instance(); }
    tw::WindowBase* PreferencesInstance() override { return &Dlg_Prefs_Instance(); }
};

// The application object's last word on an exception nothing caught.
class ApplicationExceptionHandler final : public tw::UnhandledExceptionHandler {
public:
    explicit ApplicationExceptionHandler(Main& app) : app_(app) {}
    bool Handle(const tw::RuntimeException& error) override
    {
        // The report may end the program: the connection logs hold what led to it first.
        ConnectionLogWriter::FlushAll();
        return app_.Event_UnhandledException(error);
    }

private:
    // Not owned: the Main passed in has to outlive this handler.
    Main& app_;
};

// The handler that was in force before flushLogsAndTerminate; null until Startup_EventLoop
// installs the latter.
std::terminate_handler previousTerminate = nullptr;

// An error where none may be ends the program: the connection logs are
// written before it goes.
[[noreturn]] void flushLogsAndTerminate()
{
    // An exception escaping from here would keep the previous handler from running, so it ends in
    // a note on standard error.
    try {
        ConnectionLogWriter::FlushAll();
    } catch (...) {
        std::fputs("The connection logs could not be written before the end.\n", stderr);
    }
    if (previousTerminate)
        previousTerminate();
    // Reached when there is no previous handler or it came back; a terminate handler must not
    // return.
    std::abort();
}

} // namespace

void Startup_InitFileTypes()
{
    FileTypeSet_Init();
}

std::unique_ptr<Main> Startup_CreateApplication()
{
    auto app = std::make_unique<Main>();
    app->Constructor();
    app->LongVersion = QStringLiteral("#kAppVersionLong");
    app->ShortVersion = QStringLiteral("#kAppVersionShort");
    app->PackageInfo = QStringLiteral("#kAppVersionInfoPackage");
    Menu& bar = Menu_SharedInstance();
    app->MenuBar = &bar;
    // The router is given bare pointers. Main belongs to the unique_ptr returned below, so the
    // caller has to keep it alive for as long as the router may use it.
    tw::Router().SetApplication(app.get());
    tw::Router().SetWindowKeys(&bar);
    return app;
}

// A binding that is set receives the handlers in place of Main, and app.MenuHandlers then stays as
// it was. An empty one adds them to Main.
void Startup_AddMenuHandlers(const MenuHandlerBinding& bind)
{
    for (const HandlerRow& row : kHandlerRows) {
        Main& app = App();
        // Copied out of the row so that the lambda holds the method pointer by value. Main is
        // captured by reference and has to outlive the handlers.
        const auto handler = row.handler;
        tw::MenuHandler callable = [&app, handler] { return (app.*handler)(); };
        const QString name = QString::fromUtf16(row.itemName);
        if (bind)
            bind(name, std::move(callable));
        else
            app.MenuHandlers.Add(name, std::move(callable));
    }
}

// Stores functions, not windows: each one runs when some other part of the program asks for its
// window. The entries with "new" make a fresh object at each call, while those that take an
// address hand out an existing instance.
void Startup_RegisterWindows()
{
    Windows().MainWindow = [] { return new Dlg_Main; };
    Windows().Dlg_Info = Dlg_Info_New;
    Windows().Dlg_Edit = Dlg_Edit_New;
    Windows().Dlg_EditFavorites_Instance = [] { return &Dlg_EditFavorites_Instance(); };
    Windows().Dlg_Prefs_Instance = [] { return static_cast<tw::WindowBase*>(&Dlg_Prefs_Instance()); };
    Windows().Dlg_About_Instance = [] { return static_cast<tw::WindowBase*>(&Dlg_About_Instance()); };
    Windows().Dlg_VersionHistory = [](const QString& title, const QString& sku, const QString& from,
                                      const QString& to) -> tw::WindowBase* {
        return new Dlg_VersionHistory(title, sku, from, to);
    };
    // Kept by nobody: a checker frees itself when its check has ended.
    Windows().cVersionChecker = [](const QString& sku, const QString& name, bool manual) {
        (new cVersionChecker)->Check(sku, name, manual);
    };
    // Replace() takes a bare pointer, so both sources are static and outlive this function.
    static ProgramToolbarWindows toolbarWindows;
    tw::Services::Replace<ToolbarWindowSource>(&toolbarWindows);
    static SettingsReviewSource reviewSource;
    tw::Services::Replace<ReviewPromptSource>(&reviewSource);
    Toolbar_SetImageLookup([](const QString& name) { return Resources_ImageByName(name); });
}

// Only initialize() stands inside the try block. An exception from loop() is therefore not
// reported as a failed start but passes on to the caller. The result is 1 after a failed start,
// otherwise what loop() returns.
int Startup_Run(const std::function<void()>& initialize, const std::function<int()>& loop)
{
    try {
        initialize();
    } catch (const tw::RuntimeException& e) {
        // The message is optional: with one the reason reads "Kind: message", without one the kind
        // stands alone and no colon is left hanging.
        reportStartupFailure(e.Kind() + (e.Message.isEmpty() ? QString() : QStringLiteral(": ") + e.Message));
        return 1;
    } catch (const std::exception& e) {
        reportStartupFailure(QString::fromUtf8(e.what()));
        return 1;
    }
    return loop();
}

int Startup_EventLoop(Main& app)
{
    // Without this Qt would leave the event loop as soon as the last window closes; the program is
    // to go on without one.
    QApplication::setQuitOnLastWindowClosed(false);
    // On a second call the current handler is already flushLogsAndTerminate. Storing it as the
    // previous one would make it call itself without end.
    if (std::get_terminate() != flushLogsAndTerminate)
        previousTerminate = std::set_terminate(flushLogsAndTerminate);
    // Declared before useHandler, and so destroyed after it: the registration is gone before the
    // object it refers to.
    ApplicationExceptionHandler handler(app);
    const tw::ScopedService<tw::UnhandledExceptionHandler> useHandler(handler);
    // The connections and the timer below are bound to this object. It is destroyed when the
    // function returns, which cuts them, so no later signal reaches a lambda that still refers to
    // app.
    QObject context;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &context, [&app](Qt::ApplicationState state) {
        // Main's events are entered through tw::AtQtBoundary here and below, because Qt does not
        // support exceptions thrown through its signal and event code.
        if (state == Qt::ApplicationActive)
            tw::AtQtBoundary(nullptr, [&app] { app.Event_Activated(); });
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context,
                     [&app] { tw::AtQtBoundary(nullptr, [&app] { app.Event_Closing(); }); });
    // A timer of 0 fires once the event loop is running. Called directly, Event_Opening() would
    // run before exec(), and the exit(1) below would have no loop to end.
    QTimer::singleShot(0, &context, [&app] {
        tw::AtQtBoundary(nullptr, [&app] {
            if (!app.Event_Opening()) {
                // Makes exec() return 1, which becomes the result of the program;
                // Event_DocumentCreated() is skipped.
                QCoreApplication::exit(1);
                return;
            }
            app.Event_DocumentCreated();
        });
    });
    return QCoreApplication::exec();
}

int ApplicationMain(int& argc, char** argv)
{
    // Qt takes up this policy and the attribute below when the application object is created, so
    // both have to be set before it. PassThrough keeps a screen factor of 1.5 as it is instead of
    // rounding it to a whole number.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    tw::Application application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    describeExecutable(application);

    // Declared outside the two steps, since the first fills it and the second uses it. It comes
    // after the application object and is therefore destroyed before it, while Qt is still up.
    std::unique_ptr<Main> app;
    // The second lambda dereferences app without a check: Startup_Run calls it only when the first
    // has finished without an exception, and by then app is set.
    return Startup_Run(
        [&app] {
            Startup_InitFileTypes();
            app = Startup_CreateApplication();
            ErrorLog_UseModalAlert();
            Startup_RegisterWindows();
            Startup_AddMenuHandlers();
        },
        [&app] { return Startup_EventLoop(*app); });
}
