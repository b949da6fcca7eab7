/*
 * Drives a main window through activation, deactivation, moving, closing and the sound for a
 * finished task, and checks what each one changes in the window, the application object and the
 * preferences file. Each test gets a window of its own from the fixture, which init() builds and
 * cleanup() destroys. Most tests call the event methods directly, so no real focus change or drag
 * is needed. Tests that need a second window create it themselves, because the reload and the
 * renumbering depend on how many windows are open.
 */
#include "shell_fixture.h"

#include "app/menu_item_kinds.h"
#include "startup/resources/resource_accessors.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// A bare window for the closing test, which puts it in Dialog_Info and then checks that it was
// closed along with the main window.
class WindowEventsInfoWindow final : public tw::WindowBase {
public:
    WindowEventsInfoWindow() { Super_Constructor(); }
};

// Creates missing parent folders and replaces an existing file. A failed or short write ends the
// whole program through qFatal, so a returned path always names a complete file.
QString windowEventsWriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Builds 44 bytes, 4 + 4 + 8 + 28, of which the last 28 are zero: enough to be taken as a WAV,
// with nothing in it to hear.
QByteArray windowEventsWave()
{
    QByteArray wave("RIFF");
    wave += QByteArray::fromHex("24000000");
    wave += "WAVEfmt ";
    wave += QByteArray(28, '\0');
    return wave;
}

} // namespace

class TestDlgMainWindowEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void theFirstActivationEndsTheOpeningWithoutAReload()
    {
        Dlg_Main& w = fixture->w();
        // With a second window open, a later activation would empty the list, so the row that
        // survives shows that the first activation did not reload.
        Dlg_Main second;
        QCOMPARE(App().MainWindowCount, 2);
        addUploadRow(w, "kept", "k1", nullptr);
        w.gForceSaveList = true;
        QVERIFY(w.isOpening);
        w.Event_Activated();
        QVERIFY(!w.isOpening && !w.gForceSaveList);
        QCOMPARE(w.LB_Servers()->RowCount(), 1);
    }

    void aLaterActivationReloadsOnlyWithAnotherWindowOpen_data()
    {
        QTest::addColumn<bool>("secondWindow");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("one window") << false << 1;
        QTest::newRow("two windows") << true << 0;
    }
    void aLaterActivationReloadsOnlyWithAnotherWindowOpen()
    {
        QFETCH(bool, secondWindow);
        QFETCH(int, rowsAfter);
        Dlg_Main& w = fixture->w();
        std::unique_ptr<Dlg_Main> second(secondWindow ? new Dlg_Main : nullptr);
        // Ends the opening before the row is added. Without it the activation below would be the
        // first one, which keeps the row even with two windows.
        w.Event_Activated();
        addUploadRow(w, "listed", "l1", nullptr);
        w.Event_Activated();
        // The accounts file has no servers: a reload empties the list.
        QCOMPARE(w.LB_Servers()->RowCount(), rowsAfter);
    }

    void activationShowsThePathBarsActiveAndChecksTheEntry()
    {
        Dlg_Main& w = fixture->w();
        Main& app = App();
        app.Interface_UpdateWindowMenu(w, QString());
        const tw::Ref<cWindowMenuItem> entry = app.WindowMenuItem[w.WindowNumber];
        QVERIFY(entry);
        w.Event_Activated();
        QVERIFY(entry->Checked());
        QVERIFY(w.NavBar()->Status_Active);
        // The &* turns each accessor's result into a plain pointer, so the braces hold one type
        // the loop can walk.
        for (cNavBar* bar : {&*w.NavBar_Servers(), &*w.NavBar_Settings(), &*w.NavBar_History(), &*w.NavBar_Local()})
            QVERIFY(bar->Status_Active && bar->Status_HeadingEnabled);
        w.Event_Deactivated();
        QVERIFY(!entry->Checked());
        QVERIFY(!w.NavBar()->Status_Active);
        for (cNavBar* bar : {&*w.NavBar_Servers(), &*w.NavBar_Settings(), &*w.NavBar_History(), &*w.NavBar_Local()})
            QVERIFY(!bar->Status_Active && !bar->Status_HeadingEnabled);
    }

    void movingRemembersThePositionWithoutWritingTheFile()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        // Taken after the window is shown and before the move, so that a difference could come
        // only from the move.
        const QByteArray before = FreshApp::prefsBytes();
        w.SetBounds(QRect(130, 170, 1100, 640));
        w.Event_Moved();
        // Compares with the bounds the window reports, not with 130 and 170, so the test holds
        // where the platform adjusts the position.
        QCOMPARE(App().Prefs_Window_Left, w.Bounds().left());
        QCOMPARE(App().Prefs_Window_Top, w.Bounds().top());
        QCOMPARE(FreshApp::prefsBytes(), before);
    }

    void closingReleasesWhatTheWindowHeld()
    {
        Main& app = App();
        Dlg_Main& w = fixture->w();
        std::unique_ptr<Dlg_Main> later(new Dlg_Main);
        app.Interface_UpdateWindowMenu(w, QString());
        app.Interface_UpdateWindowMenu(*later, QString());
        QCOMPARE(later->WindowNumber, 1);
        QPointer<tw::WindowBase> info = new WindowEventsInfoWindow;
        w.Dialog_Info = {nullptr, info};
        const auto own = addConnection(w, -1);
        // Marks only this connection as connected; the other keeps what addConnection() gave it,
        // and both must still be closed.
        own->connected = true;
        const auto upload = addConnection(w, 0);
        const QSharedPointer<_wrapper_FTP_Handler> listener = w.FTP_NewListener(1);
        QCOMPARE(app.MainWindowCount, 2);
        // No preferences file may exist yet, or finding one after Close() would prove nothing.
        QVERIFY(!QFile::exists(FreshApp::prefsPath()));

        QVERIFY(w.Close());
        QCOMPARE(app.MainWindowCount, 1);
        QVERIFY(QFile::exists(FreshApp::prefsPath()));
        QVERIFY(info->IsClosed());
        // The later window takes the freed entry; the next one gets the number after it.
        QCOMPARE(later->WindowNumber, 0);
        QCOMPARE(app.Window_Number, 0);
        // Comparing the whole list also checks that each connection was closed exactly once.
        QCOMPARE(own->calls, QStringList{QStringLiteral("Close forced")});
        QCOMPARE(upload->calls, QStringList{QStringLiteral("Close forced")});
        // The shared pointer held here keeps the listener alive past the close, so the test can
        // see that it has let go of the window.
        QVERIFY(!listener->Window());
        QVERIFY(!w.FTP_HandlerShared()->Window());
    }

    void theCompletionSound_data()
    {
        QTest::addColumn<qint64>("play");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("played");
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString wave = windowEventsWriteFile(data + QStringLiteral("/sounds/shell-ding.wav"), windowEventsWave());
        const QString text = windowEventsWriteFile(data + QStringLiteral("/sounds/shell-notes.txt"), "not a sound");
        // A marker, not a path: the test swaps it for the real path of the built-in sound.
        const QString builtIn = QStringLiteral("built-in");
        QTest::newRow("off") << 0LL << "" << "";
        // The setting names a playable file, so the silence can come only from the 2.
        QTest::newRow("2 is off") << 2LL << wave << "";
        QTest::newRow("empty") << 1LL << "" << builtIn;
        QTest::newRow("spaces") << 1LL << "   " << builtIn;
        QTest::newRow("Default") << 1LL << "Default" << builtIn;
        QTest::newRow("deleted file") << 1LL << data + "/sounds/gone.wav" << builtIn;
        QTest::newRow("not a sound") << 1LL << text << builtIn;
        QTest::newRow("a WAV") << 1LL << wave << wave;
        QTest::newRow("a WAV in the sounds folder") << 1LL << "shell-ding.wav" << wave;
    }
    void theCompletionSound()
    {
        QFETCH(qint64, play);
        QFETCH(QString, setting);
        QFETCH(QString, played);
        RecordingSound sound;
        // Declared after the recorder, so it is destroyed first and the service never points at a
        // recorder that is gone.
        const tw::ScopedService<tw::SoundPlayer> useSound(sound);
        App().Prefs_TaskComplete_PlaySound = play;
        App().Prefs_TaskComplete_Sound = setting;
        fixture->w().Interface_PlayTaskCompleteSound();
        if (played == u"built-in")
            played = Sound_RedAlert()->File().NativePath();
        // An empty expectation means that nothing was played, an empty list and not a list with
        // one empty string.
        QCOMPARE(sound.played, played.isEmpty() ? QStringList() : QStringList{played});
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainWindowEvents)
#include "tst_dlg_main_window_events.moc"
