/*
 * Reads window positions back from the X server with the xwininfo and xprop tools, so that the
 * test judges what the window manager really did and not what Qt believes. settledPlaceOf polls
 * xPlaceOf until a window is framed and still, and placementProblem turns two such places into a
 * message that is empty on success. The main window is measured once, and the alert, the Move
 * dialog and the favourites editor are compared with that one reading, so it must stay put during
 * the test. The two modal windows are examined from zero timers, which run inside the event loops
 * that block the test.
 */
#include "../layout/main_window_fixture.h"

#include "common/message_dialog.h"
#include "dialogs/dlg_move.h"
#include "preferences/dlg_edit_favorites.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "support/test_main.h"

namespace {

// The limit applies separately to a window appearing and to its frame settling, so one window can
// take up to twice this long before it is reported.
constexpr int kFrameWaitMs = 10000;
// Centred within a few pixels: the halves are truncated and a dialog's frame
// may differ from its owner's by a border.
constexpr int kCentreSlack = 4;

// Runs a command-line tool to its end and returns what it printed. A tool that cannot start or
// overruns five seconds yields an empty string, which the parsers below turn into zeros and "not
// framed".
QString xTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Finds the first "label: number" in the text. The minus sign is accepted because a window can lie
// left of or above the screen's origin. A missing label gives 0, because an empty capture converts
// to 0. Case matters: "Width" must not match the "Border width" line that xwininfo also prints.
int xNumber(const QString& text, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

// A window as the X server and the window manager hold it: its frame (the
// client area with the manager's frame extents) and the window it is a
// transient for.
struct XPlace {
    QRect frame;
    quint64 transientFor = 0;
    // True once the manager has published frame extents; settledPlaceOf also clears it when the
    // window never came to rest.
    bool framed = false;
};

// Takes one reading with three separate tool runs, so the window may move between them;
// settledPlaceOf guards against that by comparing readings.
XPlace xPlaceOf(const QWidget& window)
{
    const QString id = QStringLiteral("0x") + QString::number(window.winId(), 16);
    const QString info = xTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    // These are the client area's root coordinates and size, still without the manager's title bar
    // and borders.
    const QRect client(xNumber(info, QStringLiteral("Absolute upper-left X")),
                       xNumber(info, QStringLiteral("Absolute upper-left Y")), xNumber(info, QStringLiteral("Width")),
                       xNumber(info, QStringLiteral("Height")));
    XPlace place;
    const QString extents = xTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch e =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    place.framed = e.hasMatch();
    // _NET_FRAME_EXTENTS lists left, right, top, bottom while QMargins takes left, top, right,
    // bottom, hence captures 1, 3, 2, 4. With "= 1, 2, 20, 3", a 200 by 100 client at 100, 100
    // becomes a 203 by 123 frame at 99, 80. Without a match the margins are 0 and the frame equals
    // the client area.
    place.frame = client.marginsAdded(
        QMargins(e.captured(1).toInt(), e.captured(3).toInt(), e.captured(2).toInt(), e.captured(4).toInt()));
    const QString transient = xTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_TRANSIENT_FOR")});
    const QRegularExpressionMatch t = QRegularExpression(QStringLiteral("# (0x[0-9a-fA-F]+)")).match(transient);
    // Zero stands for no owner, so a window without the property fails the comparison with a real
    // window id.
    place.transientFor = t.hasMatch() ? t.captured(1).toULongLong(nullptr, 16) : 0;
    return place;
}

// The window's place once the window manager has framed it and left it.
XPlace settledPlaceOf(const QWidget& window)
{
    XPlace place;
    // Two equal readings 100 ms apart count as settled. Being framed is required as well, since an
    // unmanaged window would be still too, but at a place the manager has not chosen yet.
    const bool settled = QTest::qWaitFor(
        [&] {
            const XPlace before = xPlaceOf(window);
            QTest::qWait(100);
            place = xPlaceOf(window);
            return place.framed && place.frame == before.frame;
        },
        kFrameWaitMs);
    // The last reading may be framed and yet still moving. Clearing the flag makes a timeout
    // visible to callers, which check framed and not a separate result.
    if (!settled)
        place.framed = false;
    return place;
}

// Collects each failed condition, so one run shows them together. An empty string means the window
// is well placed.
QString placementProblem(const XPlace& window, const XPlace& owner, quint64 ownerId)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // For an owner frame 800 wide at x 0 the centre is 399. A dialog 301 wide at x 249 also has
    // centre 399 and passes; at x 254 it is off by 5 and is reported.
    const QPoint offset = window.frame.center() - owner.frame.center();
    QString problem;
    if (!window.framed)
        problem += QStringLiteral(" never framed;");
    if (window.transientFor != ownerId)
        problem += QStringLiteral(" transient for 0x%1, not 0x%2;").arg(window.transientFor, 0, 16).arg(ownerId, 0, 16);
    if (std::abs(offset.x()) > kCentreSlack || std::abs(offset.y()) > kCentreSlack)
        problem += QStringLiteral(" centre off by %1, %2;").arg(offset.x()).arg(offset.y());
    // The frame is tested, not the client area, so a title bar pushed above the screen's top edge
    // counts as a failure.
    if (!screen.contains(window.frame))
        problem += QStringLiteral(" not wholly on the screen;");
    if (problem.isEmpty())
        return problem;
    // Both frames are appended only on failure, giving the numbers behind the message.
    return problem + QDebug::toString(QList{window.frame, owner.frame});
}

// The shown top-level window of class W, once there is one; nullptr when
// none comes.
template <class W>
W* shownWindow()
{
    W* shown = nullptr;
    // qWaitFor keeps processing events, so the awaited window can still be created and painted
    // while this waits. If several windows of the class are visible, the last one in the list is
    // returned.
    const bool found = QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* w = qobject_cast<W*>(top); w && w->isVisible())
                    shown = w;
            }
            return shown != nullptr;
        },
        kFrameWaitMs);
    return found ? shown : nullptr;
}

// The whole screen as the X server shows it, frames included.
bool saveScreen(const QString& name)
{
    // An empty path means there is nowhere to write, and the result is then false. The timer
    // callbacks ignore that result; the favourites part requires it to be true.
    const QString path = MainWindowFixture::picturePath(name);
    return !path.isEmpty() && QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

} // namespace

class TestDlgMainOwnedWindows : public QObject {
    Q_OBJECT

private slots:
    // An alert, the Move dialog and the favourites editor, each raised from a
    // main window on a display with a window manager, read back from the X
    // server: the main window's transients, centred over it, wholly shown.
    void ownedWindowsOpenOverTheMainWindow()
    {
        // Checked before the fixture is built, so on other platforms no window is created and no X
        // tool is run.
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display with a window manager");
        MainWindowFixture fixture;
        Dlg_Main& main = fixture.w();
        QVERIFY(fixture.show());
        const XPlace owner = settledPlaceOf(main);
        QVERIFY(owner.framed);
        const quint64 ownerId = main.winId();

        // Starts as a failure text, so a callback that finds no box, or never runs, fails the
        // check after the dialog call.
        QString alertProblem = QStringLiteral("no alert shown");
        // Must be queued before the call below, which blocks until the alert closes. The timer
        // fires in the alert's event loop, and capturing the locals by reference works because
        // this function is still waiting there.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = shownWindow<QMessageBox>();
            if (!box)
                return;
            alertProblem = placementProblem(settledPlaceOf(*box), owner, ownerId);
            box->grab().save(MainWindowFixture::picturePath(QStringLiteral("owned-alert")));
            saveScreen(QStringLiteral("owned-alert-screen"));
            // Ends the blocking call. The measurements and pictures come first because the box is
            // gone afterwards.
            box->buttons().constFirst()->click();
        });
        Interface_ShowMessageDialog(AlertIcon::Caution, QStringLiteral("Warning"),
                                    QStringLiteral("A file named \"notes.txt\" already exists."), QString(),
                                    QStringLiteral("OK"), QString(), QString(), false, false, &main, false);
        QVERIFY2(alertProblem.isEmpty(), qPrintable(alertProblem));

        QString moveProblem = QStringLiteral("no Move dialog shown");
        App().Transfer_Str_Data = QStringLiteral("Site\tftp.example.com\t/pub/notes");
        // Same pattern as for the alert: queued ahead of the modal call, with Cancel pushed last
        // to let it return.
        QTimer::singleShot(0, [&] {
            Dlg_Move* move = shownWindow<Dlg_Move>();
            if (!move)
                return;
            moveProblem = placementProblem(settledPlaceOf(*move), owner, ownerId);
            move->grab().save(MainWindowFixture::picturePath(QStringLiteral("owned-move")));
            saveScreen(QStringLiteral("owned-move-screen"));
            move->PB_Cancel()->Push();
        });
        App().ShowDialog(Dlg_Move_Instance(), &main, true);
        QVERIFY2(moveProblem.isEmpty(), qPrintable(moveProblem));

        // The editor gets no owner argument, unlike the two dialogs above, so the main window is
        // named here before the editor is created.
        App().ParentWindow = &main;
        // Show() does not block, so this window is examined in line without a timer. The QPointer
        // turns null by itself if the editor is deleted on closing.
        QPointer<Dlg_EditFavorites> favorites = new Dlg_EditFavorites;
        favorites->Show();
        QVERIFY(QTest::qWaitForWindowExposed(favorites.data()));
        // Kept in a variable and verified only after Close(), so that bad placement does not leave
        // the editor open when the test returns early.
        const QString favoritesProblem = placementProblem(settledPlaceOf(*favorites), owner, ownerId);
        QVERIFY(favorites->grab().save(MainWindowFixture::picturePath(QStringLiteral("owned-favorites"))));
        QVERIFY(saveScreen(QStringLiteral("owned-favorites-screen")));
        favorites->Close();
        QVERIFY2(favoritesProblem.isEmpty(), qPrintable(favoritesProblem));
    }
};

TW_TEST_MAIN(TestDlgMainOwnedWindows)

#include "tst_dlg_main_owned_windows.moc"
