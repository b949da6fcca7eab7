#pragma once

#include "dialogs/dialog_fixture.h"

#include "app/main.h"
#include "framework/core/services.h"
#include "framework/gui/sound_player.h"
#include "preferences/dlg_prefs.h"
#include "startup/resources/resource_files.h"
#include "support/scripted_modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <optional>

// What the window plays, instead of playing it.
class PrefsRecordingSound final : public tw::SoundPlayer {
public:
    QStringList played;
    void Beep() override { played << QStringLiteral("beep"); }
    void PlayFile(const QString& path) override { played << QStringLiteral("play ") + QFileInfo(path).fileName(); }
};

// The resources folder as the build renders it; the tests have none beside them.
class PrefsBuiltResources final : public ResourceFiles {
public:
    QString Folder() const override { return qEnvironmentVariable("TW_RESOURCES_DIR"); }
};

// A main window that counts the refreshes of its menus.
class PrefsCountingMainWindow final : public MainWindowApi {
public:
    PrefsCountingMainWindow()
    {
        Super_Constructor();
        resize(1000, 700);
    }
    void FTP_Connect(qint64, const QString&) override {}
    void Interface_SelectPanel(qint64) override {}
    bool Local_Directory_Restore() override { return true; }
    QList<tw::ListBox*> Lists() const override { return {list}; }
    void Interface_EnableMenuItems() override { ++menuRefreshes; }

    tw::ListBox* list = new tw::ListBox(this);
    int menuRefreshes = 0;
};

// The application with its settings loaded from a fresh preferences file, a
// recording sound player, and the system sounds taken from folders of the
// test's own, so that the machine's sounds make no rows.
class PrefsFixture {
public:
    PrefsFixture() : resources_(builtResources_), sounds_(sound)
    {
        app().Prefs_Load();
        soundsRoot = QDir::homePath() + QStringLiteral("/prefs-sound-dirs");
        QDir(soundsRoot).removeRecursively();
        QDir().mkpath(soundsRoot + QStringLiteral("/first/sounds"));
        QDir().mkpath(soundsRoot + QStringLiteral("/second/sounds"));
        QDir().mkpath(soundsRoot + QStringLiteral("/elsewhere"));
        previousDataDirs_ = prefsEnvironment("XDG_DATA_DIRS");
        previousDataHome_ = prefsEnvironment("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(soundsRoot + QStringLiteral("/home-data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(soundsRoot + QStringLiteral("/first:") + soundsRoot +
                                                   QStringLiteral("/second")));
    }
    ~PrefsFixture()
    {
        if (window)
            delete window.data();
        tw::test::settle();
        restoreEnvironment("XDG_DATA_DIRS", previousDataDirs_);
        restoreEnvironment("XDG_DATA_HOME", previousDataHome_);
        QDir(soundsRoot).removeRecursively();
    }
    PrefsFixture(const PrefsFixture&) = delete;
    PrefsFixture& operator=(const PrefsFixture&) = delete;

    Main& app() const { return dialogs.app(); }

    // A file of the first (or second) data folder's sounds, or any other
    // path under the fixture's root; wave gives it a WAV header.
    QString makeFile(const QString& relative, bool wave = true) const
    {
        const QString path = soundsRoot + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(wave ? QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) : QByteArray("not a sound at all"));
        return path;
    }
    void makeFolder(const QString& relative) const { QDir().mkpath(soundsRoot + u'/' + relative); }

    // The window as its accessor makes it: opened and shown.
    Dlg_Prefs& open()
    {
        window = &Dlg_Prefs_Instance();
        return *window;
    }
    // Closes it through a button and waits until it is gone.
    static bool push(tw::PushButton& button)
    {
        QPointer<QWidget> w(button.window());
        button.Push();
        tw::test::settle();
        return w.isNull() || !w->isVisible();
    }

    // The value of a key's line in the preferences file; the lines, for
    // comparing the others.
    static QStringList fileLines() { return QString::fromUtf8(FreshApp::prefsBytes()).split(QStringLiteral("\r\n")); }
    static QString fileValue(const QString& key)
    {
        for (const QString& line : fileLines()) {
            if (line.startsWith(key + QStringLiteral("=\t")))
                return line.mid(key.size() + 2);
        }
        return QStringLiteral("<none>");
    }

    DialogFixture dialogs;
    PrefsRecordingSound sound;
    QString soundsRoot;
    QPointer<Dlg_Prefs> window;

private:
    static std::optional<QByteArray> prefsEnvironment(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }
    static void restoreEnvironment(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    PrefsBuiltResources builtResources_;
    tw::ScopedService<ResourceFiles> resources_;
    tw::ScopedService<tw::SoundPlayer> sounds_;
    std::optional<QByteArray> previousDataDirs_;
    std::optional<QByteArray> previousDataHome_;
};
