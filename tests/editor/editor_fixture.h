#pragma once

#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/remote/remote_recording_connection.h"
#include "support/x_focus.h"

#include "app/file_types.h"
#include "app/main.h"
#include "app/preferences_format.h"
#include "app/window_registry.h"
#include "editor/dlg_edit.h"
#include "engine/ftp_protocol.h"
#include "framework/core/services.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Screens as a test sets them: one 1600 by 1000 with a 30 px bar on top.
class EditorScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)}};
    QList<tw::ScreenArea> Screens() const override { return screens; }
};

// The system beep, counted.
class EditorBeeps final : public tw::SoundPlayer {
public:
    void Beep() override { ++count; }
    void PlayFile(const QString&) override {}
    int count = 0;
};

inline FTP_ServerPtr Editor_TestServer(const QString& address, qint64 port, const QString& user)
{
    return FTP_ServerPtr::create(u"Site"_qs, address, port, QString(), QString(), true, user, u"secret"_qs,
                                 FTP_StoredProtocol(FTP_Protocol::Plain), QString(), FTP_Date::create(), false,
                                 QString());
}

// The file of a picture in the editor shots folder of the tests' build tree;
// empty when the folder cannot be made.
inline QString Editor_PicturePath(const QString& name)
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/editor-shots");
    if (!QDir().mkpath(dir))
        return QString();
    return dir + u'/' + name + QStringLiteral(".png");
}

inline bool Editor_SavePicture(QWidget& window, const QString& name)
{
    const QString path = Editor_PicturePath(name);
    return !path.isEmpty() && window.grab().toImage().save(path);
}

// The whole screen of a test's own X display, window frames and pop-ups
// included.
inline bool Editor_SaveScreen(const QString& name)
{
    const QString path = Editor_PicturePath(name);
    QScreen* screen = QGuiApplication::primaryScreen();
    return !path.isEmpty() && screen && screen->grabWindow(0).toImage().save(path);
}

// Keys and clicks sent by the X server, as xdotool's arguments; true once
// xdotool has sent them all.
inline bool Editor_XDo(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// A click of the first button at a point of the screen, from the X server.
inline bool Editor_XClick(const QPoint& at)
{
    return Editor_XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// A letter pressed with Ctrl on the focused widget, as the system delivers
// it: its text is the control character, not the letter.
inline void Editor_CommandKey(Qt::Key letter, Qt::KeyboardModifiers modifiers)
{
    const QString text(QChar(char16_t(letter - Qt::Key_A + 1)));
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), letter, text, modifiers | Qt::ControlModifier);
}

inline QByteArray Editor_BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A real main window, shown, connected over a recording connection to
// ftp.example.test:2121 as "user", with fixed screens, the file kinds of
// start-up and the real editor factory; editors open as the engine opens a
// downloaded copy, and every modal goes through the script.
class EditorFixture {
public:
    explicit EditorFixture(qint64 syntaxEditor = 1)
    {
        Main& app = App();
        app.Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        app.Prefs_ImageFile_Ext = kImageFileExtensions.toString();
        app.Prefs_UseHTMLSyntaxEditor = syntaxEditor;
        Windows().Dlg_Edit = Dlg_Edit_New;
        if (!main->show())
            qWarning("the main window did not become active");
        main->w().FTP_OpenConnection(Editor_TestServer(u"ftp.example.test"_qs, 2121, u"user"_qs), -1);
    }
    ~EditorFixture() { Windows().Dlg_Edit = nullptr; }
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    Dlg_Main& w() const { return main->w(); }
    TstRemoteRecordingConnection& connection() const { return *factory.connections.last(); }
    FTP_InterfaceHandler& listener() const { return *factory.listeners.last(); }
    QString pathOf(const QString& name) const { return copies.filePath(name); }

    // Writes the copy and has the engine open it from the remote folder path.
    Dlg_Edit* open(const QString& name, const QByteArray& bytes, const QString& path = u"/pub"_qs)
    {
        QFile file(pathOf(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return nullptr;
        file.close();
        return openCopy(name, tw::FolderItem(pathOf(name)), path);
    }
    // The window of a text file in front, its syntax editor focused.
    Dlg_Edit* openInFocusedEditor(const QString& name, const QByteArray& bytes)
    {
        Dlg_Edit* e = open(name, bytes);
        if (!e || !front(*e))
            return nullptr;
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        editor.setFocus();
        return QTest::qWaitFor([&editor] { return editor.hasFocus(); }) ? e : nullptr;
    }
    Dlg_Edit* openCopy(const QString& name, const tw::FolderItem& copy, const QString& path = u"/pub"_qs)
    {
        const qsizetype before = w().Dialog_Edit.size();
        listener().Send_FileOpen(name, path, copy);
        if (w().Dialog_Edit.size() != before + 1)
            return nullptr;
        return qobject_cast<Dlg_Edit*>(w().Dialog_Edit.last().data());
    }
    // A picture of that size, saved as the copy of name.
    Dlg_Edit* openPicture(const QString& name, QSize size, const QString& path = u"/pub"_qs)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        if (!image.save(pathOf(name)))
            return nullptr;
        return openCopy(name, tw::FolderItem(pathOf(name)), path);
    }

    // The uploads the window asked of its connections, in call order.
    QStringList uploads() const
    {
        QStringList all;
        for (const auto& c : factory.connections)
            all += c->calls.filter(QRegularExpression(u"^Upload\\|"_qs));
        return all;
    }

    // The editor in front, as the user leaves it after clicking into it.
    static bool front(Dlg_Edit& editor)
    {
        // Generous: a busy machine's window manager may be slow to hand it over.
        const bool active = twtest::FocusWindow(editor, 30000);
        tw::test::settle();
        return active;
    }

    EditorScreens screens;
    tw::ScopedService<tw::ScreenInfo> useScreens{screens};
    EditorBeeps beeps;
    tw::ScopedService<tw::SoundPlayer> useBeeps{beeps};
    QTemporaryDir copies;
    TstRemoteRecordingFactory factory;
    std::unique_ptr<MainWindowFixture> main = std::make_unique<MainWindowFixture>();
    tw::test::ScriptedModal modal;
};
