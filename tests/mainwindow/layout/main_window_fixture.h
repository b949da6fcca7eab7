#pragma once

#include "app/app_with_bar.h"
#include "app/main.h"

#include "framework/core/services.h"
#include "mainwindow/layout/dlg_main.h"
#include "startup/resources/resource_files.h"
#include "support/fake_secret_store.h"
#include "support/scripted_modal.h"

#include <QDir>
#include <QPointer>
#include <QTest>

#include <optional>

// The resources folder as the build renders it; the tests have none beside them.
class BuiltResourceFiles final : public ResourceFiles {
public:
    QString Folder() const override { return qEnvironmentVariable("TW_RESOURCES_DIR"); }
};

// Where the window's passwords go: a store in memory, or the system's own
// for the tests that run in a keyring session.
enum class FixtureSecrets { InMemory, System };

// A started application with the shared bar and one main window, hidden as
// the application object receives it.
class MainWindowFixture {
public:
    explicit MainWindowFixture(FixtureSecrets secretStore = FixtureSecrets::InMemory)
        : memorySecrets(makeSecrets(secretStore)), window(designedWindow())
    {
    }
    ~MainWindowFixture()
    {
        delete window.data();
        tw::test::settle();
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    Dlg_Main& w() const { return *window; }

    // Shows the window and makes it the active one.
    bool show() const { return showInFront(*window); }

    // Shows a main window and brings it to the front.
    static bool showInFront(Dlg_Main& w)
    {
        w.Show();
        return QTest::qWaitForWindowExposed(&w) && bringToFront(w);
    }
    // A shown main window made the active one, as the user's click on it does.
    static bool bringToFront(Dlg_Main& w)
    {
        w.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&w);
        tw::test::settle();
        return active;
    }

    // A control's rectangle in the window's content coordinates.
    QRect rectOf(const QWidget& control) const
    {
        return QRect(control.parentWidget()->mapTo(window->Content(), control.pos()), control.size());
    }

    // The file of a picture under mainwindow-shots/ in the tests' build
    // folder; empty when the folder cannot be made.
    static QString picturePath(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
        if (!QDir().mkpath(dir))
            return QString();
        return dir + u'/' + name + QStringLiteral(".png");
    }
    // The window's picture as shown.
    bool savePicture(const QString& name) const
    {
        const QString path = picturePath(name);
        return !path.isEmpty() && window->grab().toImage().save(path);
    }

    // A window whose opening restores the design: the saved splitter and
    // server-list sorting are set to the designed ones first.
    static Dlg_Main* designedWindow()
    {
        constexpr qint64 kDesignedSplitterLeft = 557;
        App().Prefs_HorizontalSplitter = kDesignedSplitterLeft;
        App().Prefs_ServerListSortColumn = -1;
        return new Dlg_Main;
    }

    // Installed before the window, whose opening reads the accounts.
    static std::optional<twtest::FakeSecretStore> makeSecrets(FixtureSecrets secretStore)
    {
        if (secretStore == FixtureSecrets::System)
            return std::nullopt;
        return std::make_optional<twtest::FakeSecretStore>();
    }

    BuiltResourceFiles files;
    tw::ScopedService<ResourceFiles> useFiles{files};
    std::optional<twtest::FakeSecretStore> memorySecrets;
    AppWithBar bar;
    QPointer<Dlg_Main> window;
};
