/*
 * Raises engine events on a main window's listener and checks the alert each one shows: icon,
 * title, message, explanation and buttons. A fresh window from the shared fixture is built for
 * every test run; opening a connection on it yields the listener, and a scripted modal answers the
 * boxes and records what they asked for. A table of cases covers alerts that come straight from
 * one event. The remaining tests send whole runs, where refusals are gathered between an
 * initiating and a completing event and told in one box at the end, so there the order of the
 * calls matters.
 */
#include "engine_events_fixture.h"
#include "mainwindow/shell/alert_box_look.h"

#include "common/texts/localized_texts.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"
#include "support/message_box_picture.h"

#include <QFile>

#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

// One alert a handler shows: the event as the engine raises it, and the box.
struct TstEngineEventsAlertCase {
    const char* name;
    // Gets the window as well as the listener because some alerts depend on window state: one case
    // marks the window busy first, another adds the list row whose name the message quotes.
    std::function<void(FTP_InterfaceHandler&, Dlg_Main&)> raise;
    // Also decides the expected title: 2 goes with "Error", 1 with "Caution".
    int icon;
    // The full text with names already filled in. The folder name 'a%1b' in one case has to come
    // through unchanged, so a handler must not run a second placeholder substitution over a name
    // it has inserted.
    QString message;
    QString explanation;
};

// Tests that expect a server name in a message pass this address to open(), so the quoted name can
// be traced back to the connection itself.
const QString kTstAlertsAddress = QStringLiteral("ftp.example.test");

// Builds the whole table anew on each call. The data function and the test body both call it and
// share only an index, so the order has to be the same on every call.
QList<TstEngineEventsAlertCase> tstEngineEventsAlertCases()
{
    // Taken from the same source as the program's texts, so the login cases check which text is
    // chosen and not how it is worded.
    const QString authentication = kErrors::kError_AuthenticationFailure();
    const QString authenticationComment = kErrors::kError_AuthenticationFailureComment();
    return {
        {"SocketError names its server", [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_SocketError(111); }, 1,
         QStringLiteral("An error occurred while connecting to 'ftp.example.test'. The server could not be found or "
                        "is not responding."),
         QString()},
        {"DataTransferError", [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_DataTransferError(103); }, 2,
         QStringLiteral("Error #103 (data_sock)"), QString()},
        {"CommandError", [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_CommandError(500, u"500 Nope"_qs); }, 2,
         QStringLiteral("An error has ocurred."), QStringLiteral("500 Nope")},
        {"CommandError 421 while busy",
         [](FTP_InterfaceHandler& l, Dlg_Main& w) {
             // The busy state is what makes this 421 an alert; the same reply on an idle window
             // shows no box, as silentEvents checks.
             w.Status_Idle = false;
             l.Send_CommandError(421, QString());
         },
         2, QStringLiteral("An error has ocurred."), QString()},
        {"login refused at LOGIN-1",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_ServiceLoginError(u"530 No"_qs, u"LOGIN-1"_qs, QString()); },
         2, authentication, authenticationComment},
        {"login refused at LOGIN-2",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_ServiceLoginError(u"530 No"_qs, u"LOGIN-2"_qs, QString()); },
         2, authentication, authenticationComment},
        {"TLS refused at LOGIN-AUTH-1",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // The server's own reply, "534 No", must not appear: at this stage, as at LOGIN-1 and
             // LOGIN-2, the fixed authentication comment takes the place of the explanation.
             l.Send_ServiceLoginError(u"534 No"_qs, u"LOGIN-AUTH-1"_qs, QString());
         },
         2, authentication, authenticationComment},
        {"initial folder refused at LOGIN-4",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // Here the third argument matters: the path fills both quoted places of the message,
             // and the server's reply is kept as the explanation, unlike at the account stages.
             l.Send_ServiceLoginError(u"550 No such"_qs, u"LOGIN-4"_qs, u"/www"_qs);
         },
         2,
         QStringLiteral("Impossible to access '/www' on this server. Either you are not allowed to or '/www' "
                        "doesn't exist."),
         QStringLiteral("550 No such")},
        {"login refused at another stage",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_ServiceLoginError(u"500 ?"_qs, u"LOGIN-3"_qs, QString()); },
         2, QStringLiteral("An error has ocurred."), QStringLiteral("500 ?")},
        {"new folder refused",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_DirectoryCreationError(u"a%1b"_qs, u"550 Exists"_qs); }, 2,
         QStringLiteral("An error ocurred while creating the folder 'a%1b'."), QStringLiteral("550 Exists")},
        {"deletion refused",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_FileDeletionError(u"f.txt"_qs, u"550 Denied"_qs); }, 2,
         QStringLiteral("The file 'f.txt' was not deleted because of an error."), QStringLiteral("550 Denied")},
        {"a file's download failed",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             l.Send_FileDownloadComplete(u"f.bin"_qs, u"/f.bin"_qs, tw::FolderItem(), false, u"550 Denied"_qs);
         },
         2, QStringLiteral("The file 'f.bin' was not downloaded properly due to a communication error."),
         QStringLiteral("550 Denied")},
        {"a nameless file's download failed",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // Null names fall back to four question marks in the message. The backslashes in the
             // expected literal keep a compiler from reading two question marks and the closing
             // quote as a trigraph.
             l.Send_FileDownloadComplete(QString(), QString(), tw::FolderItem(), false, QString());
         },
         2, QStringLiteral("The file '?\?\?\?' was not downloaded properly due to a communication error."), QString()},
        {"this computer refused a download",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // The message quotes the local target path, not the remote name, since the failure
             // lies on this computer.
             l.Send_FileDownloadLocalError(u"f.bin"_qs, u"/srv/in/f.bin"_qs, u"Permission denied"_qs);
         },
         2, QStringLiteral("The download could not be saved as '/srv/in/f.bin' on this computer."),
         QStringLiteral("Permission denied")},
        {"a folder walk came back into a folder above",
         [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_FolderRevisited(u"/home/tree/sub"_qs, u"/home/tree"_qs); },
         1,
         QStringLiteral("The folder '/home/tree/sub' leads back into a folder it lies in ('/home/tree' on the "
                        "server), so it was not entered again."),
         QStringLiteral("It is most likely a link to a folder above it. What that folder holds was taken once; the "
                        "rest of the task went on.")},
        {"the download job failed", [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_DownloadProcessComplete(false); },
         2, QStringLiteral("An error ocurred during the download process."), QString()},
        {"a file's upload failed",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // Only the last part of the local path, 'up.txt', is expected in the message.
             l.Send_FileUploadComplete(tw::FolderItem(u"/tmp/up.txt"_qs), u"/"_qs, false,
                                       u"File partially uploaded."_qs, FTP_Window());
         },
         2, QStringLiteral("The file 'up.txt' was not uploaded properly due to a communication error."),
         QStringLiteral("File partially uploaded.")},
        {"a missing file's upload failed",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             // A default-built item has no file name, so the upload message uses the same question
             // marks as a download without a name.
             l.Send_FileUploadComplete(tw::FolderItem(), u"/"_qs, false, u"451 Aborted"_qs, FTP_Window());
         },
         2, QStringLiteral("The file '?\?\?\?' was not uploaded properly due to a communication error."),
         QStringLiteral("451 Aborted")},
        {"the upload job failed", [](FTP_InterfaceHandler& l, Dlg_Main&) { l.Send_UploadProcessComplete(false); }, 2,
         QStringLiteral("An error ocurred during the upload process."), QString()},
        {"a rename refused",
         [](FTP_InterfaceHandler& l, Dlg_Main&) {
             l.Send_FileRenamingError(u"old.txt"_qs, u"550 Denied"_qs, FTP_Window());
         },
         2, QStringLiteral("The file 'old.txt' was not renamed because of an error."), QStringLiteral("550 Denied")},
        {"a folder size failed",
         [](FTP_InterfaceHandler& l, Dlg_Main& w) {
             // The event carries only a row number, so the folder's name has to be read from the
             // list: row 0, column 0 gives 'site'. The row must therefore exist before the event
             // is sent.
             w.LB_Files()->AddRow(QStringList{u"site"_qs, QString(), u"--"_qs});
             l.Send_FolderSizeError(FTP_Window(&w), 0, QString());
         },
         2, QStringLiteral("An error ocurred while calculating the size of the folder 'site'."), QString()},
    };
}

} // namespace

class TstEngineEventsAlerts : public QObject {
    Q_OBJECT

private:
    // Owned per test run: init() makes it and cleanup() destroys it, so neither window state nor
    // gathered refusals pass from one data row to the next.
    std::unique_ptr<TstEngineEventsWindow> env;

private slots:
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    // QtTest calls this also after a failed check has returned early from the test body, so the
    // window goes away in that case too.
    void cleanup() { env.reset(); }

    void eachAlertShowsItsBox_data()
    {
        // Only the index travels through the test data. An int needs no metatype registration,
        // which the case struct with its std::function would.
        QTest::addColumn<int>("index");
        const QList<TstEngineEventsAlertCase> cases = tstEngineEventsAlertCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }
    // Runs one case from the table against a plain connection and compares every part of the box
    // the handler asked for.
    void eachAlertShowsItsBox()
    {
        QFETCH(int, index);
        const TstEngineEventsAlertCase c = tstEngineEventsAlertCases().at(index);
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstAlertsAddress);
        tw::test::ScriptedModal script;
        tw::MessageDialogRequest seen;
        // The handler copies the request while the box is being asked for. Showing a box is part
        // of the event call, so the copy is complete when raise() returns.
        script.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            seen = r;
            return 1;
        });
        c.raise(*own.listener, env->w());
        // Guards the comparisons below: without a box, seen would still hold its default values.
        QVERIFY(script.Consumed());
        QCOMPARE(seen.icon, c.icon);
        // One title per icon: a stop is an error, a caution a caution.
        QCOMPARE(seen.title, c.icon == 2 ? u"Error"_qs : u"Caution"_qs);
        QCOMPARE(seen.message, c.message);
        QCOMPARE(seen.explanation, c.explanation);
        QCOMPARE(seen.action, u"OK"_qs);
        // These alerts only inform, so OK has to be the single button.
        QVERIFY(!seen.cancelVisible && !seen.alternateVisible);
    }

    // Replies and names are shown as they came, never as markup.
    void aReplyIsShownAsTyped()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        own.listener->Send_CommandError(550, u"<b>550</b> &amp;"_qs);
        // value(0) gives a default-built request when no box was shown, so the comparison fails
        // instead of the list access asserting. The markup and the entity have to arrive character
        // for character.
        QCOMPARE(script.MessageDialogs().value(0).explanation, u"<b>550</b> &amp;"_qs);
    }

    void silentEvents_data()
    {
        // The number picks the branch in the test body; the row names say which event it stands
        // for.
        QTest::addColumn<int>("event");
        QTest::newRow("DataTransferError 102") << 0;
        QTest::newRow("CommandError 421 while idle") << 1;
        QTest::newRow("CommandResponse") << 2;
    }
    // No box; and a 421 while idle still leaves the busy state.
    void silentEvents()
    {
        QFETCH(int, event);
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        // This puts the 421 row on the quiet side. With the window busy, the same call shows a
        // box, as the alert table expects.
        env->w().Status_Idle = true;
        env->w().ST_Status()->SetText(u"before"_qs);
        // The transfer error is given by its named constant. Other codes do alert: the table
        // expects a box for 103.
        if (event == 0)
            own.listener->Send_DataTransferError(FTP_CommandSocket::kClosedByPeer);
        else if (event == 1)
            own.listener->Send_CommandError(421, QString());
        else
            own.listener->Send_CommandResponse(u"200 OK"_qs);
        QVERIFY(script.Consumed());
        // No answer was scripted, so the record of dialogs has to be empty for all three events.
        QVERIFY(script.MessageDialogs().isEmpty());
    }

    // The account stages take the window down; the others keep it connected.
    void aFailedLoginLeavesNoTaskCode()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        // Any value other than -1 would do; it makes the reset by the failed login visible.
        env->w().Status_CurrentProcess = 20;
        own.listener->Send_ServiceLoginError(u"550"_qs, u"LOGIN-4"_qs, u"/x"_qs);
        QCOMPARE(env->w().Status_CurrentProcess, -1);
    }

    // A folder a walk passed over because it leads back up is told as it is
    // met, with both of its paths, and the walk goes on behind the box.
    void aFolderLeadingBackIsToldWithItsPaths()
    {
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstAlertsAddress);
        tw::test::ScriptedModal script;
        // One answer for one event: the handler must not ask again or add a second box.
        script.AnswerMessageDialog(1);
        own.listener->Send_FolderRevisited(u"/srv/site/photos/2021/albums"_qs, u"/srv/site/photos"_qs);
        QVERIFY(script.Consumed());
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).icon, 1);
        // Shows the recorded request as a real box and saves its picture, so the long paths can be
        // looked at as drawn.
        QVERIFY(MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(u"folder-revisited"_qs)));
    }

    // The connection goes in the middle of a batch change the server refused
    // part of: the batch's own end tells the refusals once, the change the
    // loss cut among them with its reason; the next batch starts with none.
    void batchRefusalsAreToldWithTheLoss_data()
    {
        // Both protocols run the same sequence because the handling of a lost connection differs
        // between plain and protected ones, while the batch alert must not.
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << FTP_Protocol::Ftpes;
    }
    void batchRefusalsAreToldWithTheLoss()
    {
        QFETCH(FTP_Protocol, protocol);
        const TstEngineEventsWindow::Opened own = env->open(-1, protocol, kTstAlertsAddress);
        tw::test::ScriptedModal script;
        // A single answer is scripted for two refusals and a disconnection, so any box of their
        // own for these would be one too many.
        script.AnswerMessageDialog(1);
        // The engine's order: the disconnection, then the batch's one end,
        // the change in flight refused with the connection's end.
        own.listener->Send_BatchProcessInitiated(u"Owner;Group"_qs);
        // Refusals count only between the initiating and the completing event. This one arrives
        // while the connection is still up and has to survive its loss.
        own.listener->Send_FileBatchProcessRefused(u"a.txt"_qs, u"SITE CHOWN root a.txt"_qs,
                                                   u"Permission denied."_qs);
        // The index -1 stands for the window's own connection, as in open(-1). No box may appear
        // here; the loss is told later as the reason of the second refusal.
        own.listener->Send_ServiceDisconnected(-1);
        own.listener->Send_FileBatchProcessRefused(u"a.txt"_qs, u"SITE CHGRP wheel a.txt"_qs,
                                                   u"The remote host closed the connection"_qs);
        own.listener->Send_FileBatchProcessComplete(u"Owner;Group"_qs, u"a.txt"_qs, false, u"/home/u"_qs, false);
        // This is the event that raises the alert and empties the gathered refusals.
        own.listener->Send_BatchProcessComplete();
        QVERIFY(script.Consumed());
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).icon, 2);
        QCOMPARE(alerts.at(0).message, u"The server 'ftp.example.test' did not make every change."_qs);
        // The same file appears twice, so refusals are kept per command and not merged per file.
        // Lines are joined by a single line feed, with none after the last.
        QCOMPARE(alerts.at(0).explanation,
                 u"'a.txt': SITE CHOWN root a.txt was refused: Permission denied.\n"
                 u"'a.txt': SITE CHGRP wheel a.txt was refused: The remote host closed the connection"_qs);
        QCOMPARE(env->w().Status_CurrentProcess, -1);
        const QString picture = u"batch-refusals-lost-"_qs + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(picture)));

        // A second recorder starts empty, so what it sees belongs to the next batch alone. That
        // batch has no refusals, so any box would mean the earlier ones were kept.
        tw::test::ScriptedModal next;
        own.listener->Send_BatchProcessInitiated(u"Owner;Group"_qs);
        own.listener->Send_BatchProcessComplete();
        QVERIFY(next.Consumed());
        QVERIFY(next.MessageDialogs().isEmpty());
    }

    // The entries a download passed over raise no alert of their own: the
    // run's end alert names them, also after the failure that ended the run
    // was told on its own, and the next run starts with none.
    void downloadRefusalsAreNamedAtTheEnd_data()
    {
        // Tells whether a local failure, with a box of its own, comes before the end of the run.
        QTest::addColumn<bool>("failureTold");
        QTest::newRow("the run went to its end") << false;
        QTest::newRow("a local failure ended the run") << true;
    }
    void downloadRefusalsAreNamedAtTheEnd()
    {
        QFETCH(bool, failureTold);
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstAlertsAddress);
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        // The second row needs two answers: one for the local failure's box and one for the end
        // alert.
        if (failureTold)
            script.AnswerMessageDialog(1);
        own.listener->Send_DownloadProcessInitiated();
        // The name holds a carriage return, which the alert has to show as a blank: 'a b'.
        own.listener->Send_FileDownloadRefused(u"a\rb"_qs, u"/top"_qs, u"Command refused: it holds a line break."_qs);
        // A name of 256 characters makes the line longer than the alert's item limit, so it
        // exercises the cut.
        own.listener->Send_FileDownloadRefused(QString(256, u'f'), u"/top"_qs,
                                               u"The name does not make a single file on this computer."_qs);
        if (failureTold)
            own.listener->Send_FileDownloadLocalError(u"z.bin"_qs, u"/srv/in/top/z.bin"_qs, u"Disk full"_qs);
        // Ends the run as failed in both rows. Even after the failure has had its own box, this
        // alert still has to come, because it alone names the refused entries.
        own.listener->Send_DownloadProcessComplete(false);
        QVERIFY(script.Consumed());
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), failureTold ? 2 : 1);
        // The end alert is the last one in either row; with a local failure, that failure's box
        // stands before it.
        const tw::MessageDialogRequest end = alerts.last();
        QCOMPARE(end.icon, 2);
        QCOMPARE(end.message, u"An error ocurred during the download process."_qs);
        // A line end in a name shows as a blank, and a long line is cut.
        const QString longLine =
            u"'"_qs + QString(256, u'f') + u"': The name does not make a single file on this computer."_qs;
        // A cut line keeps the limit minus one characters and adds the ellipsis, so it comes to
        // exactly kEngineAlertItemLength characters.
        QCOMPARE(end.explanation, u"'a b': Command refused: it holds a line break.\n"_qs
                                      + longLine.left(kEngineAlertItemLength - 1) + u'…');
        // Both rows end in the same alert, so one of them is enough for the picture.
        if (!failureTold)
            QVERIFY(MessageBox_ShowAndSave(end, MainWindowFixture::picturePath(u"download-refusals"_qs)));

        tw::test::ScriptedModal next;
        // A failed run raises its alert even without refusals, so one answer is needed; what must
        // be gone is the explanation.
        next.AnswerMessageDialog(1);
        own.listener->Send_DownloadProcessInitiated();
        own.listener->Send_DownloadProcessComplete(false);
        QVERIFY(next.Consumed());
        QCOMPARE(next.MessageDialogs().size(), 1);
        QCOMPARE(next.MessageDialogs().first().explanation, QString());
    }

    // However many changes the server refused, and however long its replies,
    // the alert names at most a screenful of them, one a line, and counts the
    // rest; it fits the screen with its OK button on it. The connection's log
    // holds every refusal in full.
    void refusalsShowAScreenfulAndLogThemAll_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        // Read from the program's constant, so most rows follow a change of the limit. The "1,500"
        // row does not: its written "1,490" holds only for a screenful of ten.
        const int screenful = int(kEngineAlertShownItems);
        const QString denied = u"550 Permission denied."_qs;
        const QString more = u"...and %1 more, all of them listed in the connection log."_qs;
        QTest::newRow("one") << 1 << denied << 1 << QString();
        QTest::newRow("a screenful") << screenful << denied << screenful << QString();
        // The first count that needs the closing line. With a screenful of ten, eleven refusals
        // give ten lines and "...and 1 more".
        QTest::newRow("one more") << screenful + 1 << denied << screenful << more.arg(1);
        QTest::newRow("201") << 201 << denied << screenful << more.arg(201 - screenful);
        // The expected count is written out because the alert groups thousands with a comma, which
        // a plain arg() of the number would not do.
        QTest::newRow("1,500") << 1500 << denied << screenful << more.arg(u"1,490"_qs);
        // Each reply alone has 404 characters, so this row checks cut lines and the counting line
        // together.
        QTest::newRow("long replies") << 30 << u"550 "_qs + QString(400, u'x') << screenful << more.arg(30 - screenful);
        // The reply's line break must turn into one blank. Otherwise three refusals would take six
        // lines and the line count would be wrong.
        QTest::newRow("replies of two lines") << 3 << u"550-Refused\r\n550 by the site's policy."_qs << 3 << QString();
    }
    void refusalsShowAScreenfulAndLogThemAll()
    {
        QFETCH(int, refused);
        QFETCH(QString, reply);
        QFETCH(int, shown);
        QFETCH(QString, more);
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstAlertsAddress);
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        QStringList refusals;
        own.listener->Send_BatchProcessInitiated(u"755"_qs);
        for (int i = 0; i < refused; ++i) {
            // Padding to four digits gives f0000 up to f1499. All names have the same length and
            // none is contained in another, so the search in the log cannot match the wrong entry.
            const QString name = u"folder/f%1.txt"_qs.arg(i, 4, 10, QChar(u'0'));
            own.listener->Send_FileBatchProcessRefused(name, u"SITE CHMOD 755 "_qs + name, reply);
            // Keeps the full text, uncut and with its line breaks, as the source for both the
            // alert lines and the log check. The two-argument arg() fills both places of %1 in one
            // pass.
            refusals << u"'%1': SITE CHMOD 755 %1 was refused: %2"_qs.arg(name, reply);
        }
        own.listener->Send_BatchProcessComplete();
        QVERIFY(script.Consumed());
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.message, u"The server 'ftp.example.test' did not make every change."_qs);

        const QStringList lines = alert.explanation.split(u'\n');
        // One line per shown refusal, plus one for the count when some are left out: ten shown out
        // of 201 make eleven lines.
        QCOMPARE(lines.size(), shown + (more.isEmpty() ? 0 : 1));
        for (int i = 0; i < shown; ++i) {
            // Works on a copy, since the log check below still needs the original line break in
            // refusals.
            const QString whole = QString(refusals.at(i)).replace(u"\r\n"_qs, u" "_qs);
            if (whole.size() <= kEngineAlertItemLength)
                QCOMPARE(lines.at(i), whole);
            else
                QCOMPARE(lines.at(i), whole.left(kEngineAlertItemLength - 1) + u'…');
        }
        if (!more.isEmpty())
            QCOMPARE(lines.last(), more);

        const QString picture = u"batch-refusals-"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        // Shows the recorded alert as a real box and takes its measures, because a correct text
        // could still push the OK button off the screen.
        const AlertBoxLook look = AlertBox_ShowAndMeasure(alert, MainWindowFixture::picturePath(picture));
        QVERIFY2(look.fitsTheScreen(), qPrintable(u"box %1x%2 at %3,%4, OK at %5,%6, screen %7x%8"_qs
                                                      .arg(look.frame.width()).arg(look.frame.height())
                                                      .arg(look.frame.x()).arg(look.frame.y())
                                                      .arg(look.actionButton.x()).arg(look.actionButton.y())
                                                      .arg(look.screen.width()).arg(look.screen.height())));

        // Checked before the path is used; the log file has to exist by now through the events
        // sent above.
        QVERIFY2(env->w().ConnectionLogFile, "nothing was logged");
        QFile log(env->w().ConnectionLogFile.NativePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(alert.message));
        for (const QString& refusal : std::as_const(refusals)) {
            // A reply of two lines is looked for piece by piece, so the check does not depend on
            // how the log writes the break between them.
            for (const QString& part : refusal.split(u"\r\n"_qs))
                QVERIFY2(logged.contains(part), qPrintable(part));
        }
    }

    // A one-shot upload's 421 after its "QUIT" is no failure of the window's task.
    void aOneShotsClosingIsNoFailureOfTheWindowsTask()
    {
        // Opens the window's own connection first, so the one opened below with row 0 is a second
        // connection beside it.
        env->open();
        env->w().LB_Servers()->AddRow(QStringList{u"a"_qs, u"b"_qs});
        const TstEngineEventsWindow::Opened oneShot = env->open(0);
        // Busy is the state in which a 421 on the own connection would alert, so the silence can
        // only come from the event belonging to the one-shot.
        env->w().Status_Idle = false;
        env->w().Status_CurrentProcess = 0;
        tw::test::ScriptedModal script;
        oneShot.listener->Send_CommandError(421, QString());
        QVERIFY(script.MessageDialogs().isEmpty());
        QCOMPARE(env->w().Status_CurrentProcess, 0);
    }
};

// Q_OBJECT in a source file needs the generated .moc included at the end of that same file, after
// the class is complete.
TW_TEST_MAIN(TstEngineEventsAlerts)
#include "tst_engine_events_alerts.moc"
