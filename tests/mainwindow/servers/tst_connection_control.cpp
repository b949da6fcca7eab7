/*
 * Checks how the main window opens, uses and ends its FTP connections. The tests call the window's
 * own methods and handlers, then compare its state with the calls noted by the recording sockets
 * that the fixture's factory hands out. FTP_Connect takes 0 for the window's own connection and 1
 * for a one-shot upload, which must leave the window's state alone. It works on the selected row
 * or on a location record, so a test selects a row first. Answers to dialogs are scripted before
 * the call that asks, because the dialog runs inside that call.
 */
#include "connection_control_fixture.h"

#include "common/texts/localized_texts.h"
#include "dialogs/c_transfer_progress_data.h"
#include "dialogs/dlg_ftp_command.h"
#include "framework/gui/drag_item.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/remote/c_navigation_history.h"

#include <QApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Presses the main toolbar's button of that name.
void ccPress(Dlg_Main& w, tw::ToolbarItem* button)
{
    // The handler is called directly, without a mouse click, so a disabled button does not stop
    // the press; such a check would have to be in the handler.
    w.ToolbarMain_Pressed(&*w.ToolbarMain(), button);
}

// Drags files made for the purpose over a row and drops them there, as Qt delivers a drag.
bool ccDragOnto(tw::ListBox& list, int row, const QStringList& names)
{
    // Static, so the folder and its files outlast this call. An upload that keeps their paths
    // still finds them until the program ends.
    static QTemporaryDir folder;
    QList<QUrl> urls;
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return false;
        urls << QUrl::fromLocalFile(file.fileName());
    }
    QMimeData data;
    data.setUrls(urls);
    // The centre of the row in viewport coordinates. Item views take drag events on their
    // viewport, which is why the events are sent there and not to the list itself.
    const QPointF at = list.visualRect(list.model()->index(row, 0)).center();
    // Enter, move and drop follow in the order of a real drag, so the list can judge the target
    // before the files are let go.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    // True means only that the events were accepted, not that an upload began: a drop on a busy
    // row is accepted too and starts nothing.
    return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

// Counts the open log windows that belong to this main window. Closed ones may still exist as
// top-level widgets and are left out, as are those of other windows.
int ccLogWindowsOf(const Dlg_Main& w)
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* log = qobject_cast<Dlg_Log*>(top);
        if (log && !log->IsClosed() && log->ParentWindow == &w)
            ++count;
    }
    return count;
}

} // namespace

class TestConnectionControl : public QObject {
    Q_OBJECT

private slots:
    // The location record selects its server's row (the upper of two equal
    // ones) or leaves the selection; the engine gets the initial path without
    // its slashes or the record's third field, trimmed; the row keeps its path.
    void connectLocations_data()
    {
        // The rows are Alpha, Beta, Alpha, with Beta (row 1) selected beforehand. So 0 means the
        // location was matched and moved the selection, and 1 means it was left. Beta has no
        // initial path, hence the empty path in those rows. A third field of blanks counts as
        // none, and Alpha's "/www/" is then sent as "www".
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("initialPath");
        QTest::newRow("no location") << QString() << 1 << QString();
        QTest::newRow("match") << u"Alpha\ta.test"_qs << 0 << u"www"_qs;
        QTest::newRow("any case") << u"ALPHA\tA.Test\t sub "_qs << 0 << u"sub"_qs;
        QTest::newRow("blank path") << u"Alpha\ta.test\t   "_qs << 0 << u"www"_qs;
        QTest::newRow("other address") << u"Alpha\tz.test"_qs << 1 << QString();
        QTest::newRow("empty name") << u"\ta.test"_qs << 1 << QString();
    }
    void connectLocations()
    {
        QFETCH(QString, location);
        QFETCH(int, selected);
        QFETCH(QString, initialPath);
        CcFixture f;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs, u"/www/"_qs);
        f.addServer(u"Beta"_qs, u"b.test"_qs);
        // A twin of the first row but for its path: if the lower one were taken, the selection
        // would be 2 and the path "second".
        f.addServer(u"Alpha"_qs, u"a.test"_qs, u"/second"_qs);
        w.LB_Servers()->SetListIndex(1);

        w.FTP_Connect(0, location);
        QCOMPARE(w.LB_Servers()->ListIndex(), selected);
        QCOMPARE(f.factory.count(), 1);
        CcRecordingSocket& socket = f.factory.last();
        QCOMPARE(socket.calls, QStringList{u"Connect"_qs});
        QCOMPARE(socket.initialPath, initialPath);
        QCOMPARE(f.record(0)->InitialPath, u"/www/"_qs);
        // The record kept for the connection is the row's own object, not an equal copy.
        QCOMPARE(w.FTPServer.at(w.FTPServerID), f.record(selected));
        // The socket and the server record of a connection are kept under the same number.
        QCOMPARE(w.FTPCommandID, w.FTPServerID);
        QCOMPARE(w.Status_CurrentProcess, 20);
        QVERIFY(!w.ToolbarMain()->OpenButton->Enabled() && w.ToolbarMain()->CloseButton->Enabled());
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_ConnectingToServer());
    }

    // Without a server record nothing starts and nothing is counted.
    void connectWithoutServerChangesNothing()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs);
        // With no row selected and a location that matches none, neither source gives a record.
        w.LB_Servers()->SetListIndex(-1);
        const QString status = w.ST_Status()->Text();
        w.FTP_Connect(0, u"Nobody\tnowhere.test"_qs);
        QCOMPARE(f.factory.count(), 0);
        QVERIFY(w.FTP_Command.isEmpty() && w.FTPServer.isEmpty());
        // The counter is still 0, so a failed attempt uses up no connection number.
        QCOMPARE(App().Prefs_ConnectionID, 0);
        QCOMPARE(w.ST_Status()->Text(), status);
        QCOMPARE(w.Status_CurrentProcess, -1);
    }

    // Each connection counts once, one-shot uploads too, and the counter is saved at once.
    void everyConnectionIsCountedAndSaved()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs, u"/up"_qs);
        w.LB_Servers()->SetListIndex(0);
        // Starting from 41, the window's connection becomes 42 and the upload 43. The window keeps
        // 42 as its own number, because the upload is not its connection.
        App().Prefs_ConnectionID = 41;
        w.FTP_Connect(0, QString());
        QCOMPARE(w.Status_ConnectionID, 42);
        w.FTP_Connect(1, QString());
        QCOMPARE(App().Prefs_ConnectionID, 43);
        QCOMPARE(w.Status_ConnectionID, 42);
        // The file is read while the window is still open, so the counter cannot have been written
        // only on closing.
        QFile prefs(App().Folder_Prefs.NativePath() + u"/Preferences.ini"_qs);
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(prefs.readAll()).contains(u"ConnectionID=\t43\r\n"_qs));
    }

    // The banner and the connecting line, without any apostrophe, open the connection's log file.
    void bannerAndConnectingLine()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        // The host has an apostrophe to show that it is taken out of the log line: "o'neil.test"
        // is logged as "oneil.test".
        f.addServer(u"Quote"_qs, u"o'neil.test"_qs, QString(), FTP_Protocol::Plain, 2121);
        w.LB_Servers()->SetListIndex(0);
        w.FTP_Connect(0, QString());
        // The file's name is made from the connection's number, here the first, and the date of
        // the fixture's clock.
        QCOMPARE(CcFixture::logFiles(), QStringList{u"Connection #1 - 2026-12-16.log"_qs});
        // Each line of the banner is an entry with its own date and time.
        const QString expected = u"[00] 12/16 12:00:00 Tarnwell v1.5.3, "_qs
                                 + Version::kAppCopyright().replace(u'\r', u"\n[00] 12/16 12:00:00 "_qs)
                                 + u"\n[00] 12/16 12:00:00 Connecting to oneil.test Port: 2121 ...\n"_qs;
        QCOMPARE(CcFixture::logText(CcFixture::logFiles().value(0)), expected);
    }

    // Disconnecting: no question when idle; when busy, Cancel changes
    // nothing and OK disconnects; no row's last connection changes.
    void disconnectAsksOnlyWhenBusy_data()
    {
        // An answer of -1 stands for a case in which no question may come, so none is scripted for
        // it.
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("disconnected");
        QTest::newRow("idle") << false << -1 << true;
        QTest::newRow("busy, Cancel") << true << int(tw::msgbox::AnswerCancel) << false;
        QTest::newRow("busy, OK") << true << int(tw::msgbox::AnswerOK) << true;
    }
    void disconnectAsksOnlyWhenBusy()
    {
        QFETCH(bool, busy);
        QFETCH(int, answer);
        QFETCH(bool, disconnected);
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs);
        f.addServer(u"Beta"_qs, u"b.test"_qs);
        w.LB_Servers()->SetListIndex(0);
        w.FTP_Connect(0, QString());
        // Page 2 is shown first, so that the return to page 0 on disconnecting can be seen.
        w.Interface_SelectPanel(2);
        // The selection moves off the connected row, and below the clock moves on a day. A date
        // stamped on either the connected or the selected server would then differ from the old
        // one.
        w.LB_Servers()->SetListIndex(1);
        w.Status_Idle = !busy;
        // One place in the history lets its count tell a reset (0) from an untouched window (1).
        w.Status_NavigationHistory->AddPlace(u"/www"_qs);
        f.now = f.now.addDays(1);
        QString question;
        if (answer >= 0) {
            modal.OnMsgBox([&](const QString& text, int, const QString&) {
                question = text;
                return answer;
            });
        }
        w.FTP_Disconnect(true);
        QVERIFY(modal.Consumed());
        if (answer >= 0)
            QCOMPARE(question, kAlerts::kAlert_CloseConnectionWithServerBusy());
        CcRecordingSocket& socket = f.factory.last();
        QCOMPARE(socket.calls.contains(u"Close"_qs), disconnected);
        QCOMPARE(w.PagePanel1()->Value(), disconnected ? 0 : 2);
        QCOMPARE(w.ToolbarMain()->CloseButton->Enabled(), !disconnected);
        QCOMPARE(w.Status_NavigationHistory->Count(), disconnected ? 0 : 1);
        // After Cancel the connection goes on, so the checks of the idle state below do not apply.
        if (!disconnected)
            return;
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());
        QCOMPARE(w.Status_CurrentProcess, -1);
        QVERIFY(!w.Status_Disconnecting);
        QCOMPARE(f.record(0)->LastModified->date(), f.now.date().addDays(-1));
        QCOMPARE(f.record(1)->LastModified->date(), f.now.date().addDays(-1));
    }

    // Without a connection the window is reset and nothing is closed or asked.
    void disconnectWithoutConnection()
    {
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        w.Status_Idle = true;
        w.FTP_Disconnect(true);
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());
        QVERIFY(w.ToolbarMain()->OpenButton->Enabled() && !w.ToolbarMain()->CloseButton->Enabled());
        QVERIFY(modal.Consumed());
    }

    // No clear-text login to an SFTP host: Open shows only the box and
    // leaves the buttons; the menu's Connect refuses it the same way.
    void sftpIsRefused()
    {
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        f.addServer(u"Secure"_qs, u"s.test"_qs, QString(), FTP_Protocol::Sftp);
        w.LB_Servers()->SetListIndex(0);
        // The buttons' states are noted beforehand and compared at the end, whatever they were at
        // the start.
        const bool open = w.ToolbarMain()->OpenButton->Enabled();
        const bool close = w.ToolbarMain()->CloseButton->Enabled();
        QStringList boxes;
        const auto record = [&](const QString& text, int, const QString&) {
            boxes << text;
            return tw::msgbox::AnswerOK;
        };
        // Three boxes are scripted, one for each way in: the double-click, the Open button and the
        // direct call.
        modal.OnMsgBox(record).OnMsgBox(record).OnMsgBox(record);
        w.LB_Servers_DoublePressed(&*w.LB_Servers());
        ccPress(w, w.ToolbarMain()->OpenButton);
        w.FTP_Connect(0, QString());
        QCOMPARE(boxes, QStringList(3, u"FTPS connection code here"_qs));
        QCOMPARE(f.factory.count(), 0);
        // The refusal comes before the counter moves, so no connection number is used up.
        QCOMPARE(App().Prefs_ConnectionID, 0);
        QCOMPARE(w.ToolbarMain()->OpenButton->Enabled(), open);
        QCOMPARE(w.ToolbarMain()->CloseButton->Enabled(), close);
    }

    // A double-click connects; a second one while connected does nothing.
    void doubleClickConnectsOnce()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs);
        w.LB_Servers()->SetListIndex(0);
        w.LB_Servers_DoublePressed(&*w.LB_Servers());
        // The first call has already started a connection; without a check for it the factory
        // would hand out a second socket.
        w.LB_Servers_DoublePressed(&*w.LB_Servers());
        QCOMPARE(f.factory.count(), 1);
    }

    // The toolbar's server-page rows: Edit opens the selected row in the form, Delete asks.
    void toolbarOnTheServerPage()
    {
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs);
        w.LB_Servers()->SetListIndex(-1);
        // With no row selected Edit has nothing to open, and the window stays on the list page.
        ccPress(w, w.ToolbarMain()->EditButton);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        w.LB_Servers()->SetListIndex(0);
        ccPress(w, w.ToolbarMain()->EditButton);
        QCOMPARE(w.PagePanel1()->Value(), 1);
        QCOMPARE(w.ED_Name()->Text(), u"Alpha"_qs);
        // Edit has switched to the form, so the list page is brought back before Delete is
        // pressed.
        w.Interface_SelectPanel(0);
        w.LB_Servers()->SetListIndex(0);
        modal.OnMsgBox([](const QString& text, int, const QString&) {
            // Any other question is answered with Cancel. The row would then stay and the count
            // below would fail.
            return text == kAlerts::kAlert_DeleteServer() ? tw::msgbox::AnswerOK : tw::msgbox::AnswerCancel;
        });
        ccPress(w, w.ToolbarMain()->DeleteButton);
        QCOMPARE(w.LB_Servers()->RowCount(), 0);
    }

    // Log twice: one window, shown.
    void logTwiceShowsOneWindow()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(f.show());
        // A QPointer turns null when its object is destroyed, so a log window deleted and made
        // anew would not compare equal below.
        const QPointer<Dlg_Log> made = w.Dialog_Log;
        ccPress(w, w.ToolbarMain()->LogButton);
        ccPress(w, w.ToolbarMain()->LogButton);
        QCOMPARE(w.Dialog_Log, made);
        QVERIFY(w.Dialog_Log->isVisible());
        QCOMPARE(ccLogWindowsOf(w), 1);
        QCOMPARE(w.Dialog_Log->windowTitle(), u"Log - "_qs + w.windowTitle());
    }

    // A one-shot upload: the dropped files go to the row's initial path on
    // a connection of their own; the window's connection state is left alone.
    void dropStartsAOneShotUpload()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        f.addServer(u"Alpha"_qs, u"a.test"_qs);
        f.addServer(u"Beta"_qs, u"b.test"_qs, u"/incoming/"_qs);
        QVERIFY(f.show());
        w.LB_Servers()->SetListIndex(0);
        // The window gets a connection of its own first; otherwise there would be no state that
        // the upload could disturb.
        w.FTP_Connect(0, QString());
        w.Interface_SelectPanel(2);
        const qint64 id = w.Status_ConnectionID;
        const QString status = w.ST_Status()->Text();
        // A leftover from an earlier drag. The new drag has to replace it, or stale.txt would be
        // uploaded along with the three files.
        w.Status_Dragged_FolderItems = {tw::FolderItem(u"/tmp/stale.txt"_qs)};

        tw::ListBox& list = *w.LB_Servers();
        QVERIFY(ccDragOnto(list, 1, {u"one.txt"_qs, u"two.txt"_qs, u"three"_qs}));
        // The row's "/incoming/" loses its outer slashes, as the initial path does when
        // connecting.
        QCOMPARE(w.Status_Upload_TargetFolder, u"incoming"_qs);

        QCOMPARE(f.factory.count(), 2);
        CcRecordingSocket& upload = f.factory.last();
        // One socket takes all three files, in the order in which they were dropped.
        QCOMPARE(upload.calls, (QStringList{u"Upload one.txt to [incoming]"_qs, u"Upload two.txt to [incoming]"_qs,
                                             u"Upload three to [incoming]"_qs}));
        // The socket knows the row it works for, and the row's second cell holds progress data
        // that points back to the socket. The two must agree for the progress to show in the right
        // row.
        QCOMPARE(upload.ParentTargetRowIndex, 1);
        QVERIFY(w.Status_Dragged_FolderItems.isEmpty());
        const auto progress = list.CellTag(1, 1).value<TransferProgressTag>();
        QVERIFY(progress);
        QCOMPARE(progress->FTPCommandSocket.get(), &upload);
        // The window's numbers still point to entry 0, its own connection, although the upload was
        // started later.
        QCOMPARE(w.FTPCommandID, 0);
        QCOMPARE(w.FTPServerID, 0);
        QCOMPARE(w.Status_ConnectionID, id);
        QCOMPARE(w.Status_CurrentProcess, 20);
        QCOMPARE(w.ST_Status()->Text(), status);
        QCOMPARE(w.PagePanel1()->Value(), 2);
        QCOMPARE(CcFixture::logFiles(), (QStringList{u"Connection #1 - 2026-12-16.log"_qs,
                                                      u"Connection #2 - 2026-12-16.log"_qs}));

        // Over the busy row the target goes: a second drop starts nothing.
        QVERIFY(ccDragOnto(list, 1, {u"four.txt"_qs}));
        // The list still accepts the drop, but the target folder is emptied and the dragged files
        // are forgotten, so the running upload is not joined by another.
        QVERIFY(w.Status_Upload_TargetFolder.isEmpty());
        QCOMPARE(f.factory.count(), 2);
        QVERIFY(w.Status_Dragged_FolderItems.isEmpty());
    }

    // A raw command: a prompt closed unanswered sends nothing, not even an earlier command.
    void rawCommand()
    {
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        f.connectAlpha();
        CcRecordingSocket& socket = f.factory.last();
        // The prompt is modal and runs inside FTP_SendCommand, so what is typed and pressed has to
        // be scripted before that call.
        modal.OnDialog<Dlg_FTPCommand>([](Dlg_FTPCommand& d) {
            QTest::keyClicks(d.ED_Command().get(), u"NOOP"_qs);
            d.PB_Ok()->Push();
        });
        w.FTP_SendCommand();
        QCOMPARE(socket.calls.last(), u"Send NOOP"_qs);
        QCOMPARE(w.Status_CurrentProcess, 19);

        // Set by hand to a value that differs from the one the first command left, so that an
        // untouched number can be recognised.
        w.Status_CurrentProcess = 7;
        // The typed command travels through this shared string. An old command is left in it to
        // show that closing the prompt does not send what is still there.
        App().Transfer_Str_Data = u"DELE precious"_qs;
        modal.OnDialog<Dlg_FTPCommand>([](Dlg_FTPCommand& d) { d.Close(); });
        w.FTP_SendCommand();
        // The last call is still the first command: nothing was added after it.
        QCOMPARE(socket.calls.last(), u"Send NOOP"_qs);
        QCOMPARE(w.Status_CurrentProcess, 7);
        QVERIFY(modal.Consumed());
    }

    // Abort: Cancel changes nothing; OK resets the bar, says so and aborts.
    void abortAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel") << int(tw::msgbox::AnswerCancel);
        QTest::newRow("OK") << int(tw::msgbox::AnswerOK);
    }
    void abortAsks()
    {
        QFETCH(int, answer);
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        f.connectAlpha();
        modal.OnMsgBox([answer](const QString& text, int, const QString&) {
            // Only the abort question gets the row's answer; any other text is answered with -1.
            return text == kAlerts::kAlert_AbortCurrentProcess() ? answer : -1;
        });
        w.FTP_AbortProcess(true);
        const bool aborted = answer == tw::msgbox::AnswerOK;
        QCOMPARE(f.factory.last().calls.contains(u"Abort"_qs), aborted);
        // Cancel leaves the connecting process at 20, while OK puts the number back to -1 at once,
        // without waiting for the engine.
        QCOMPARE(w.Status_CurrentProcess, aborted ? -1 : 20);
        if (aborted)
            QCOMPARE(w.ST_Status()->Text(), kStatus::kStatus_CancellingCurrentTask());
    }

    // A change of folder: blanks only go to "/", a leading blank is kept.
    void changeDirectory_data()
    {
        // A path is only tested for being blank and is sent as it was given. Trimming it would
        // turn " docs" into the name of another folder.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << QString() << u"/"_qs;
        QTest::newRow("blanks") << u"   "_qs << u"/"_qs;
        QTest::newRow("leading blank") << u" docs"_qs << u" docs"_qs;
    }
    void changeDirectory()
    {
        QFETCH(QString, path);
        QFETCH(QString, sent);
        CcFixture f;
        Dlg_Main& w = f.w();
        f.connectAlpha();
        w.FTP_ChangeDirectory(path, true);
        // The recorded call puts brackets around the path, which makes a leading blank visible in
        // the comparison.
        QCOMPARE(f.factory.last().calls.last(), u"CD ["_qs + sent + u']');
        QCOMPARE(w.Status_CurrentProcess, 13);
        QCOMPARE(w.ST_Status()->Text(), kStatus::kStatus_ChangingDirectory());
        // The window counts as busy from the moment the command is sent, and a disconnect would
        // now ask first.
        QVERIFY(!w.Status_Idle);
    }

    // Without a connection the three commands do nothing and ask nothing.
    void commandsWithoutConnection()
    {
        CcFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        w.FTP_SendCommand();
        // The true asks for a confirmation, yet none may appear when there is nothing to abort.
        w.FTP_AbortProcess(true);
        w.FTP_ChangeDirectory(u"/x"_qs, true);
        // The number is still -1 and the window idle: none of the three may mark a process as
        // running before it has found a connection.
        QCOMPARE(w.Status_CurrentProcess, -1);
        QVERIFY(w.Status_Idle);
        QVERIFY(modal.Consumed());
    }
};

TW_TEST_MAIN(TestConnectionControl)
#include "tst_connection_control.moc"
