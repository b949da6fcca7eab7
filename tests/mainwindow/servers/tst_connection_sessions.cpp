/*
 * Drives the main window through whole FTP sessions against servers started on this machine and
 * checks what the user sees, what the log files hold and what the accounts file keeps. A test
 * typically starts a server, adds it to the window's list, connects by double-click, toolbar or
 * direct call, and then waits on the window's state, since replies arrive through the event loop.
 * Dialogs are answered by scripts queued before the action that opens them. The fixture's clock,
 * f.now, stands in for the current time, so dates in the expected texts are fixed. Panel 0 is the
 * server list, 1 the settings and 2 the remote files.
 */
#include "servers_fixture.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/dlg_ftp_command.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/servers/server_day_text.h"
#include "mainwindow/servers/log/dlg_log.h"
#include "support/message_box_picture.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "support/test_main.h"

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as its condition holds, so a long value
// costs time only when a test is about to fail.
constexpr int kSessionsWaitMs = 30000;
// No other text of the session holds it.
const QString kSessionsPassword = QStringLiteral("Kq7vXw3Lz9");

// The server kind is chosen together with the protocol the client uses: the data rows pair
// Pyftpdlib with Plain, PyftpdlibTls with Ftpes and Vsftpd with Ftps. A pair that does not fit
// would test a failed connection instead of a session.
enum class SessionsServer { Pyftpdlib, PyftpdlibTls, Vsftpd };
// The server's certificate: from the CA the tests trust, from one they do
// not, or from the trusted one but for another host name (pyftpdlib only).
enum class SessionsCertificate { Trusted, UnknownIssuer, WrongHostName };

// One of the test servers, started with the session's password.
class SessionsRunningServer {
public:
    // Creates exactly one of the two servers and leaves the other pointer null; start() is a
    // separate step so that a test can report why it failed. WrongHostName reaches only the
    // pyftpdlib options: with Vsftpd it leaves untrusted false, so that server would run with its
    // ordinary certificate.
    explicit SessionsRunningServer(SessionsServer kind, SessionsCertificate certificate = SessionsCertificate::Trusted)
    {
        // Only UnknownIssuer counts as untrusted here. The misnamed certificate has an issuer the
        // tests trust and is passed on as an option of its own, so that the two failures stay
        // apart.
        const bool untrusted = certificate == SessionsCertificate::UnknownIssuer;
        if (kind == SessionsServer::Vsftpd)
            v_ = std::make_unique<twtest::VsftpdServer>(
                twtest::VsftpdOptions{.tls = true, .untrustedCertificate = untrusted, .password = kSessionsPassword});
        else
            p_ = std::make_unique<twtest::PyftpdlibServer>(
                twtest::PyftpdlibOptions{.tls = kind == SessionsServer::PyftpdlibTls,
                                         .untrustedCertificate = untrusted,
                                         .misnamedCertificate = certificate == SessionsCertificate::WrongHostName,
                                         .password = kSessionsPassword});
    }
    // This and the accessors below forward to whichever server exists. The test of v_ alone is
    // enough, because the constructor fills p_ whenever it leaves v_ null.
    bool start() { return v_ ? v_->start() : p_->start(); }
    QString error() const { return v_ ? v_->errorString() : p_->errorString(); }
    QString log() const { return v_ ? v_->log() : p_->log(); }
    twtest::FtpAccount account() const { return v_ ? v_->account() : p_->account(); }
    QString root() const { return v_ ? v_->rootPath() : p_->rootPath(); }

private:
    // Exactly one of these two is set for the object's whole life. Destroying the object destroys
    // the server, which everyLogEntryIsALineOfItsOwn uses to lose a connection.
    std::unique_ptr<twtest::VsftpdServer> v_;
    std::unique_ptr<twtest::PyftpdlibServer> p_;
};

// Puts a server in the window's list with the account's user and password already filled in, so
// that connecting needs no typing. The date given as now becomes the record's last connection;
// tests that watch that date pass one three days back, so that a change to it would show.
void sessionsAddServer(Dlg_Main& w, const QString& name, const twtest::FtpAccount& account, const QString& initialPath,
                       FTP_Protocol protocol, const QDateTime& now)
{
    w.Server_AddToList(FTP_ServerPtr::create(name, account.host, account.port, QString(), initialPath, true,
                                             account.user, account.password, FTP_StoredProtocol(protocol), QString(),
                                             FTP_Date::create(now), false, QString()));
}

// The point is in the viewport's coordinates, which is why the mouse events built from it are sent
// to list.viewport() and not to the list itself.
QPoint sessionsRowPoint(const tw::ListBox& list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).center();
}

// What the user can do to the selected server row: its commands are on.
bool sessionsServerCommandsOn(const Dlg_Main& w)
{
    // Checks three commands that depend on a selected row. Open and Close are left out because
    // they depend on the connection as well, and the tests look at them separately.
    const Toolbar_Main& toolbar = *w.ToolbarMain();
    return toolbar.EditButton->Enabled() && toolbar.DeleteButton->Enabled() && toolbar.UploadButton->Enabled();
}

// The selected server's settings opened from the toolbar, host and port
// retyped, and saved with the Save button.
void sessionsEditAndSave(Dlg_Main& w, const QString& host, quint16 port)
{
    // A failed check in this helper returns from the helper only, not from the test that called
    // it. A caller that goes on to further steps can ask QTest::currentTestFailed(), as
    // theLastConnectionIsTheLastLogin does in its loop.
    QVERIFY(sessionsServerCommandsOn(w));
    w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->EditButton);
    // The settings page must be in front before anything is typed, and the list must be back after
    // the save. Only host and port are retyped, so user, password and the other fields keep what
    // the record had.
    QCOMPARE(w.PagePanel1()->Value(), 1);
    ServersFixture::retype(*w.ED_Site(), host);
    ServersFixture::retype(*w.ED_Port(), QString::number(port));
    QTest::mouseClick(&*w.PB_Save(), Qt::LeftButton);
    QCOMPARE(w.PagePanel1()->Value(), 0);
}

// A port on 127.0.0.1 that nothing listens on.
quint16 sessionsRefusedPort()
{
    // The system picks a free port when none is named. The listener closes when it goes out of
    // scope at the return, so the number handed back belongs to a port that has just stopped
    // listening, and a connection to it is refused.
    QTcpServer listener;
    if (!listener.listen(QHostAddress::LocalHost))
        qFatal("no free port");
    return listener.serverPort();
}

// Joins the contents of the files directly in the folder into one text, so that a single search
// covers them together. Subfolders are not entered, and a file that cannot be opened adds nothing.
QString sessionsFilesText(const tw::FolderItem& folder)
{
    QString all;
    const QDir dir(folder.NativePath());
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test of the same name. Each test builds its own server and fixture, so the tests share
// no window, list or account between them.
class TestConnectionSessions : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before the first test and runs none of them if it fails. The trust has to
    // be in place before a TLS connection is made, or the servers with a Trusted certificate would
    // be refused like the untrusted ones.
    void initTestCase() { QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made"); }

    // A saved server's row double-clicked: the remote page lists its
    // folder; the log window and file show the login with the password
    // masked; raw commands, a change of folder and the disconnection follow.
    void aSessionFromTheServerList_data()
    {
        // The three rows cover a session without TLS and one for each secured protocol. The test
        // body is shared; only the expected home folder differs by server.
        QTest::addColumn<SessionsServer>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << SessionsServer::Pyftpdlib << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << SessionsServer::PyftpdlibTls << FTP_Protocol::Ftpes;
        QTest::newRow("FTPS") << SessionsServer::Vsftpd << FTP_Protocol::Ftps;
    }
    void aSessionFromTheServerList()
    {
        QFETCH(SessionsServer, kind);
        QFETCH(FTP_Protocol, protocol);
        SessionsRunningServer server(kind);
        QVERIFY2(server.start(), qPrintable(server.error()));
        // The folder has to exist before the connection: it gives the first listing a row, which
        // idleOnTheRemotePage waits for, and it is the target of the later change of folder.
        QVERIFY(QDir(server.root()).mkdir(u"sub"_qs));
        ServersFixture f;
        // The folder is emptied and made again so that the log text read at the end comes from
        // this session alone.
        QDir(App().Folder_ConnectionLogs.NativePath()).removeRecursively();
        QDir().mkpath(App().Folder_ConnectionLogs.NativePath());
        Dlg_Main& w = f.w();
        // Days ago: the login stamps the day it is made, a secured one once it is secured.
        sessionsAddServer(w, u"Session"_qs, server.account(), u"/"_qs, protocol, f.now.addDays(-3));
        QVERIFY(f.show());
        tw::ListBox& list = *w.LB_Servers();
        const QPoint row = list.visualRect(list.model()->index(0, 0)).center();
        // The single click selects the row and the double-click opens it, in the order a user's
        // mouse would deliver them.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        // All three conditions are needed. The page can be in front before the listing has
        // arrived, and the idle flag alone says nothing about which page is shown.
        const auto idleOnTheRemotePage = [&] {
            return w.PagePanel1()->Value() == 2 && w.Status_Idle && w.LB_Files()->RowCount() > 0;
        };
        QVERIFY2(QTest::qWaitFor(idleOnTheRemotePage, kSessionsWaitMs), qPrintable(server.log()));
        // vsftpd shows its root as it is on disk.
        const QString home = kind == SessionsServer::Vsftpd ? QDir(server.root()).canonicalPath() : u"/"_qs;
        QCOMPARE(w.CurrentPath, home);
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());

        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        Dlg_Log& log = *w.Dialog_Log;
        // Reload fills the log window from the connection's log file, so lines logged so far carry
        // their stamps while later ones come without. The searches below look for parts of lines
        // that begin at the "> " mark, so they match both forms.
        logPress(log, log.ToolbarLog()->ReloadButton);
        QVERIFY(log.ED_Log()->Text().contains(u"> PASS ***********\n"_qs));

        // Answers the command dialog. Each script has to be queued before FTP_SendCommand, because
        // the dialog opens and is answered inside that call.
        tw::test::ScriptedModal modal;
        const auto raw = [&](const QString& command) {
            modal.OnDialog<Dlg_FTPCommand>([command](Dlg_FTPCommand& d) {
                QTest::keyClicks(d.ED_Command().get(), command);
                d.PB_Ok()->Push();
            });
            w.FTP_SendCommand();
        };
        const auto logged = [&](const QString& text) { return log.ED_Log()->Text().count(text); };
        // The reply that follows the latest raw command's line.
        const auto answered = [&](const QString& line, const QString& reply) {
            const QString text = log.ED_Log()->Text();
            // Searching from the last occurrence keeps an older reply from counting. With the text
            // "> NOOP, 200 ok, > NOOP" the last command stands at the end and no "200 " follows
            // it, so the result is false until its own reply comes.
            const qsizetype at = text.lastIndexOf(line);
            return at >= 0 && text.indexOf(reply, at + line.size()) >= 0;
        };
        // The count so far is the baseline, so the waits below compare with noops + 1 and noops +
        // 2 and are not misled by a NOOP that was logged earlier.
        const qsizetype noops = logged(u"> NOOP\n"_qs);
        raw(u"NOOP"_qs);
        QVERIFY2(QTest::qWaitFor([&] { return logged(u"> NOOP\n"_qs) == noops + 1 && answered(u"> NOOP\n"_qs, u"200 "_qs); },
                                 kSessionsWaitMs),
                 qPrintable(QString::number(noops) + u' ' + QString::number(logged(u"> NOOP\n"_qs))));
        {
            // The server may refuse a second login with an error, which the window shows.
            tw::test::ScriptedModal refusals;
            // An alert that was not scripted does not fail the test while this object is in force.
            // It lives only in this block, so the tolerance ends with the exchange that needs it.
            refusals.FailsTest = false;
            // Hides the outer raw on purpose of scope: the dialog's answer has to be queued on
            // refusals, the scripted modal now in force, and not on modal.
            const auto raw = [&](const QString& command) {
                refusals.OnDialog<Dlg_FTPCommand>([command](Dlg_FTPCommand& d) {
                    QTest::keyClicks(d.ED_Command().get(), command);
                    d.PB_Ok()->Push();
                });
                w.FTP_SendCommand();
            };
            // The password is typed in clear as a raw command and must reach the log masked. One
            // more masked line than before shows that the command was logged, and the search for
            // kSessionsPassword at the end shows that it was not logged in clear.
            const qsizetype passes = logged(u"> PASS ***********\n"_qs);
            raw(u"PASS "_qs + kSessionsPassword);
            QVERIFY2(QTest::qWaitFor([&] { return logged(u"> PASS ***********\n"_qs) == passes + 1; }, kSessionsWaitMs),
                     qPrintable(log.ED_Log()->Text()));
            // Its reply, whatever the server says, has come when a later command gets its own.
            raw(u"NOOP"_qs);
            // The first raw NOOP and this one make noops + 2. Replies come in the order of the
            // commands, so an answer to this NOOP means that the reply to PASS is in the log too.
            QVERIFY(QTest::qWaitFor([&] { return answered(u"> NOOP\n"_qs, u"200 "_qs) && logged(u"> NOOP\n"_qs) == noops + 2; },
                                    kSessionsWaitMs));
        }
        QVERIFY(modal.Consumed());

        // The root is dropped to an empty string so that the path does not become "//sub". For a
        // home of "/" the result is "/sub"; for a home of "/srv/x" it is "/srv/x/sub".
        const QString sub = (home == u"/" ? QString() : home) + u"/sub"_qs;
        w.FTP_ChangeDirectory(sub, true);
        QVERIFY2(QTest::qWaitFor([&] { return w.CurrentPath == sub && w.Status_Idle; }, kSessionsWaitMs),
                 qPrintable(server.log()));

        // The clock moves from 16 to 17 December before the session is closed. If closing stamped
        // the record, the accounts file would hold the 17th, and the check for "2026-12-16
        // 12:00:00" further down would fail.
        f.now = f.now.addDays(1);
        w.Status_Idle = true;
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->CloseButton);
        // The page and the status are checked straight after the button, without a wait: Close has
        // to put the window back at once and not when the server answers. The QUIT line is waited
        // for, as it may come later.
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());
        QVERIFY(QTest::qWaitFor([&] { return logged(u"> QUIT\n"_qs) == 1; }, kSessionsWaitMs));
        // What the server answers and its close leave the window as Close left it, with no alert.
        tw::test::settle();
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());
        QVERIFY(w.ToolbarMain()->OpenButton->Enabled() && !w.ToolbarMain()->CloseButton->Enabled());
        // The login's day stays the last connection's.
        QVERIFY(ServersFixture::accountsBytes().contains("2026-12-16 12:00:00"));

        // The pictures go under the build folder and carry the data row's name, so the rows do not
        // overwrite one another.
        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(log.grab().save(shots + u"/connection-log-"_qs + QString::fromLatin1(QTest::currentDataTag())
                                + u".png"_qs));
        QVERIFY(w.grab().save(shots + u"/after-quit-"_qs + QString::fromLatin1(QTest::currentDataTag()) + u".png"_qs));
        // The first check makes sure that the files hold the session at all. Without it the search
        // for the password below would also pass on empty files.
        const QString files = sessionsFilesText(App().Folder_ConnectionLogs);
        QVERIFY(files.contains(u"> PASS ***********\n"_qs) && files.contains(u"> QUIT\n"_qs));
        // Looks in the four places where the password could have been left in clear: the log
        // window, the connection logs, the error logs and the accounts file.
        for (const QString& text : {log.ED_Log()->Text(), files, sessionsFilesText(App().Folder_ErrorLogs),
                                    QString::fromUtf8(ServersFixture::accountsBytes())})
            QVERIFY(!text.contains(kSessionsPassword));
    }

    // Server A edited and saved, then server B, whose host does not exist,
    // double-clicked: after the failure the list shows B, its commands are on,
    // and what is saved from the settings goes to B alone.
    void aFailedConnectionLeavesTheOtherServersSettingsAlone()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        // The fields are separated by tabs and counted from 0: host is 1, port 2, last connection
        // 10, and the id that accountsLineOf looks up comes last. For A these are a.test, 21,
        // 2026-12-01 10:00:00 and the id ending in AAAAAAAAAA.
        ServersFixture::writeAccounts(
            "A\ta.test\t21\t\t1\tua\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n"
            "B\tnonexistent.invalid\t21\t\t1\tub\t\t\t0\t\t2026-12-02 10:00:00\t0\t20261202100000BBBBBBBBBB\r\n");
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        // The list is loaded explicitly because the accounts file was written after the fixture
        // was made.
        w.Server_LoadList();
        tw::ListBox& list = *w.LB_Servers();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, f.rowNamed(u"A"_qs)));
        sessionsEditAndSave(w, u"a.test"_qs, 2121);
        // A's whole line is kept after its own edit, so the later comparison covers each of its
        // fields and not only the port.
        const QString savedA = ServersFixture::accountsLineOf(u"20261201100000AAAAAAAAAA"_qs);
        QCOMPARE(Accounts_Fields(savedA)[2], u"2121"_qs);

        // The answer to the failure's alert is queued before the double-click that leads to it.
        // Consumed() below then tells that the alert has appeared and been answered.
        modal.AnswerMessageDialog(1);
        // The row is looked up by name at this point, after A was saved, so the test does not
        // depend on the order in which the list shows the servers.
        const int b = f.rowNamed(u"B"_qs);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, b));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, b));
        QVERIFY(QTest::qWaitFor([&] { return modal.Consumed() && w.ToolbarMain()->OpenButton->Enabled(); },
                                kSessionsWaitMs));
        tw::test::settle();
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(list.ListIndex(), b);
        QVERIFY(sessionsServerCommandsOn(w));

        // This is the step that could go wrong: if the window still held A as the server being
        // edited, the port 2222 would land in A's line. Two lines at the end show that the save
        // changed B's record and did not add a third.
        sessionsEditAndSave(w, u"nonexistent.invalid"_qs, 2222);
        QCOMPARE(ServersFixture::accountsLineOf(u"20261201100000AAAAAAAAAA"_qs), savedA);
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs))[2], u"2222"_qs);
        QCOMPARE(ServersFixture::accountsLines().size(), 2);
    }

    // "Last Connection" is the time of the last login: a new server has none,
    // and a failed look-up, a refused port and a disconnection change nothing,
    // in the list and in the file alike.
    void theLastConnectionIsTheLastLogin()
    {
        twtest::PyftpdlibServer server({.password = kSessionsPassword});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const twtest::FtpAccount account = server.account();
        ServersFixture f;
        tw::test::ScriptedModal modal;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        w.Server_LoadList();
        tw::ListBox& list = *w.LB_Servers();
        // Both lambdas read the present value at each call: column 2 of the first row as the list
        // shows it, and field 10 of the first account line as the file holds it.
        const auto shown = [&] { return list.Cell(0, 2); };
        const auto saved = [] { return Accounts_Fields(ServersFixture::accountsLines().value(0))[10]; };

        // User and password are typed once here. The steps below change only host and port, so the
        // one step that logs in still has the right account.
        QVERIFY(f.openNewServer(modal, u"Session"_qs));
        QTest::keyClicks(&*w.ED_User(), account.user);
        QTest::keyClicks(&*w.ED_Password(), account.password);
        ServersFixture::retype(*w.ED_Site(), u"nonexistent.invalid"_qs);
        QTest::mouseClick(&*w.PB_Save(), Qt::LeftButton);
        QCOMPARE(list.RowCount(), 1);
        QCOMPARE(shown(), QString());
        QCOMPARE(saved(), QString());

        // The login's time is taken before the loop because the clock moves on a day after the
        // login step. The expected text is worked out for that same day.
        const QDateTime login = f.now;
        const QString loginShown = Server_LastConnectionText(login, login.date());
        // One connection attempt: where it goes, whether it succeeds, and what the list and the
        // file must show afterwards. The server stays the same record throughout, so the expected
        // values build on the steps before.
        struct Step {
            const char* what;
            QString host;
            quint16 port;
            bool logsIn;
            QString shown;
            QString saved;
        };
        // The order matters. Two failures come before the login and must leave the date empty; one
        // comes after it and must leave 2026-12-16 12:00:00 in place, although the clock then
        // stands at the 17th.
        const Step steps[] = {
            {"a failed look-up", u"nonexistent.invalid"_qs, 21, false, QString(), QString()},
            {"a refused port", u"127.0.0.1"_qs, sessionsRefusedPort(), false, QString(), QString()},
            {"a login", account.host, account.port, true, loginShown, u"2026-12-16 12:00:00"_qs},
            {"a refused port after it", u"127.0.0.1"_qs, sessionsRefusedPort(), false, loginShown,
             u"2026-12-16 12:00:00"_qs},
        };
        for (const Step& step : steps) {
            const QByteArray what(step.what);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, 0));
            sessionsEditAndSave(w, step.host, step.port);
            // sessionsEditAndSave returns quietly to this loop when one of its own checks fails,
            // so the failure is looked up here and the test stops at the step that caused it.
            QVERIFY2(!QTest::currentTestFailed(), what.constData());
            // Only the failing steps bring an alert. An answer queued for the login would stay
            // unused and be taken by the next step's alert.
            if (!step.logsIn)
                modal.AnswerMessageDialog(1);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, 0));
            if (step.logsIn) {
                QVERIFY2(QTest::qWaitFor([&] { return w.PagePanel1()->Value() == 2 && w.Status_Idle
                                                      && w.CurrentPath == u"/"_qs; }, kSessionsWaitMs),
                         qPrintable(server.log()));
                // A day later the session ends: the day it was made stays.
                f.now = f.now.addDays(1);
                // Close is pressed with the clock already a day ahead, so a date written on
                // disconnection would differ from the expected one.
                w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->CloseButton);
                // The server's end of the session, too, is over before the next step.
                QVERIFY(QTest::qWaitFor([&] { return !w.FTP_CurrentConnection()->IsConnected(); }, kSessionsWaitMs));
            } else {
                QVERIFY2(QTest::qWaitFor([&] { return modal.Consumed() && w.ToolbarMain()->OpenButton->Enabled(); },
                                         kSessionsWaitMs),
                         what.constData());
            }
            // Lets pending events run first, so that a late reply or a late change to the record
            // would show in the checks below.
            tw::test::settle();
            QVERIFY2(w.PagePanel1()->Value() == 0, what.constData());
            QVERIFY2(list.ListIndex() == 0 && sessionsServerCommandsOn(w), what.constData());
            QVERIFY2(shown() == step.shown, qPrintable(what + ": " + shown()));
            QVERIFY2(saved() == step.saved, qPrintable(what + ": " + saved()));
        }
    }

    // A server whose certificate the system does not trust: one alert that
    // names the certificate and says in plain words what is wrong with it,
    // the TLS library's words after them; the connection closed and the
    // window back at the server list, the server's last connection as it
    // was. Nothing is sent after "AUTH TLS", and the failure is logged once.
    void anUntrustedCertificateIsNamedOnce_data()
    {
        // The explanation is compared whole with the alert's text, while logged is the part of it
        // that the log is searched for.
        QTest::addColumn<SessionsServer>("kind");
        QTest::addColumn<SessionsCertificate>("certificate");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::addColumn<QString>("explanation");
        // The library's words, as the log has them too.
        QTest::addColumn<QString>("logged");
        // The plain sentence comes first and the library's words follow in brackets. An unknown
        // issuer gives two library errors, joined by "; "; the log is searched for the first of
        // them only.
        const QString unknownIssuer =
            u"Unknown issuer: the certificate was not issued by an authority that this system trusts. (The issuer "
            "certificate of a locally looked up certificate could not be found; No certificates could be verified)"_qs;
        const QString issuerNotFound = u"The issuer certificate of a locally looked up certificate could not be found"_qs;
        QTest::newRow("unknown issuer, FTPES") << SessionsServer::PyftpdlibTls << SessionsCertificate::UnknownIssuer
                                               << FTP_Protocol::Ftpes << unknownIssuer << issuerNotFound;
        QTest::newRow("unknown issuer, FTPS") << SessionsServer::Vsftpd << SessionsCertificate::UnknownIssuer
                                              << FTP_Protocol::Ftps << unknownIssuer << issuerNotFound;
        QTest::newRow("wrong host name, FTPES")
            << SessionsServer::PyftpdlibTls << SessionsCertificate::WrongHostName << FTP_Protocol::Ftpes
            << u"Wrong host name: the certificate was made out for another name than '127.0.0.1'. (The host name "
               "did not match any of the valid hosts for this certificate)"_qs
            << u"The host name did not match any of the valid hosts for this certificate"_qs;
    }
    void anUntrustedCertificateIsNamedOnce()
    {
        QFETCH(SessionsServer, kind);
        QFETCH(SessionsCertificate, certificate);
        QFETCH(FTP_Protocol, protocol);
        QFETCH(QString, explanation);
        QFETCH(QString, logged);
        SessionsRunningServer server(kind, certificate);
        QVERIFY2(server.start(), qPrintable(server.error()));
        ServersFixture f;
        Dlg_Main& w = f.w();
        // The last connection lies three days back, so a date stamped by the failed attempt could
        // not be mistaken for the old one.
        const QDateTime before = f.now.addDays(-3);
        sessionsAddServer(w, u"Untrusted"_qs, server.account(), u"/"_qs, protocol, before);
        // The shown cell and the whole file are kept from before the attempt and compared at the
        // end. The check that the file holds the old date makes sure the comparison has something
        // to protect.
        const QString shownBefore = w.LB_Servers()->Cell(0, 2);
        const QByteArray savedBefore = ServersFixture::accountsBytes();
        QVERIFY(savedBefore.contains(Accounts_WriteDate(before).toUtf8()));
        QVERIFY(f.show());
        // The log window is opened before the connection is made, and the text read from it later
        // is the whole exchange.
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        Dlg_Log& log = *w.Dialog_Log;

        tw::test::ScriptedModal modal;
        // A user reads the alert, shown as the program shows it, while the
        // connection's events go on.
        bool closedDuringAlert = false;
        bool pictured = false;
        // Makes the row's name fit for a file name: "unknown issuer, FTPES" first becomes "unknown
        // issuer-FTPES" and then "unknown-issuer-FTPES".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_qs, u"-"_qs).replace(u' ', u'-');
        const QString picture = MainWindowFixture::picturePath(u"untrusted-certificate-alert-"_qs + tag);
        // Runs while the alert is up. The wait inside it turns the event loop, so the connection
        // can go down before the alert is answered. The results are kept in variables and checked
        // after the wait below, because a QVERIFY returns no value and cannot stand in a function
        // that has to return the button.
        modal.OnMessageDialog([&](const tw::MessageDialogRequest& request) {
            // The connection counts as closed in either form: the window no longer has one, or it
            // still has the object but that is disconnected.
            closedDuringAlert = QTest::qWaitFor(
                [&] { return !w.FTP_CurrentConnection() || !w.FTP_CurrentConnection()->IsConnected(); },
                kSessionsWaitMs);
            pictured = MessageBox_ShowAndSave(request, picture);
            return 1;
        });
        tw::ListBox& list = *w.LB_Servers();
        const QPoint row = list.visualRect(list.model()->index(0, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        QVERIFY(w.FTP_CurrentConnection());
        // A QPointer turns null when the socket is deleted, which is how the test sees the
        // connection's end. The socket is fetched right after the double-click, while the window
        // still has its connection, and only among the direct children, so a socket nested deeper
        // is not taken for it.
        const QPointer<QSslSocket> control =
            w.FTP_CurrentConnection()->findChild<QSslSocket*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        QVERIFY2(QTest::qWaitFor([&] { return !modal.MessageDialogs().isEmpty(); }, kSessionsWaitMs),
                 qPrintable(server.log()));
        QVERIFY(closedDuringAlert);
        QVERIFY(pictured);
        tw::test::settle();
        // Counted after the loop has settled, so a second alert set off by the disconnection would
        // be seen.
        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = modal.MessageDialogs().first();
        QCOMPARE(alert.title, GenericStrings::kCaution());
        QCOMPARE(alert.icon, 1);
        QCOMPARE(alert.message, tw::Fill(GenericErrors::kError_CertificateNotTrusted(), server.account().host));
        QCOMPARE(alert.explanation, explanation);
        // The connection's socket is gone, and with it the connection.
        QVERIFY(QTest::qWaitFor([&] { return control.isNull(); }, kSessionsWaitMs));
        tw::test::settle();
        QVERIFY2(modal.Consumed(), qPrintable(modal.Unexpected().join(u'\n')));
        const QString loggedText = log.ED_Log()->Text();
        QCOMPARE(loggedText.count(logged), 1);
        // Commands stand in the log behind "> ". The section after "> AUTH TLS" is the rest of the
        // log, and no further "> " in it means that neither user name nor password was sent once
        // the certificate had failed.
        QVERIFY2(loggedText.contains(u"> AUTH TLS\n"_qs)
                     && !loggedText.section(u"> AUTH TLS\n"_qs, 1).contains(u"> "_qs),
                 qPrintable(loggedText));
        QVERIFY(!w.FTP_CurrentConnection() || !w.FTP_CurrentConnection()->IsConnected());
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.ST_Status()->Text(), GenericStatus::kStatus_Idle());
        QVERIFY(w.ToolbarMain()->OpenButton->Enabled());
        // No connection was made: the last one stays, in the record, the list and the file.
        QCOMPARE(*f.record(0)->LastModified, before);
        QCOMPARE(list.Cell(0, 2), shownBefore);
        // The file is compared byte for byte, so any write that changed the record would show, not
        // only a changed date.
        QCOMPARE(ServersFixture::accountsBytes(), savedBefore);

        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(w.grab().save(shots + u"/untrusted-certificate-"_qs + tag + u".png"_qs));
    }

    // The same failure with the program's own alert box, OK pressed once the
    // connection is down: the box names the certificate and the reason, and
    // no second box follows. Its picture is saved.
    void theCertificateAlertAsShown()
    {
        SessionsRunningServer server(SessionsServer::PyftpdlibTls, SessionsCertificate::UnknownIssuer);
        QVERIFY2(server.start(), qPrintable(server.error()));
        ServersFixture f;
        Dlg_Main& w = f.w();
        sessionsAddServer(w, u"Untrusted"_qs, server.account(), u"/"_qs, FTP_Protocol::Ftpes, f.now);
        QVERIFY(f.show());
        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));

        QStringList boxes;
        // The box blocks the code that opened it but keeps the event loop turning, so a timer can
        // still reach it. The timer starts before the connection does, and each box it finds is
        // recorded, which lets the count below reveal a second one.
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // The cast gives null both when no modal window is up and when the one that is up is
            // not a message box; the watcher then waits for its next turn.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const QSharedPointer<FTP_CommandSocket> connection = w.FTP_CurrentConnection();
            // The box is left alone until the connection is down. Pressing OK earlier would miss
            // the case this test is for, a disconnection that arrives while the alert is still
            // open.
            if (!box || !box->isVisible() || (connection && connection->IsConnected()))
                return;
            // Message and explanation are joined with a bar, so the checks below can tell them
            // apart: the text must begin with the message and a bar, and must not end with the
            // bar, which would mean an empty explanation.
            boxes << box->text() + u'|' + box->informativeText();
            box->grab().save(shots + u"/untrusted-certificate-alert.png"_qs);
            box->defaultButton()->click();
        });
        watcher.start();
        w.LB_Servers()->SetListIndex(0);
        w.Server_Connect();
        QVERIFY(w.FTP_CurrentConnection());
        const QPointer<QSslSocket> control =
            w.FTP_CurrentConnection()->findChild<QSslSocket*>(QString(), Qt::FindDirectChildrenOnly);
        // Both conditions are awaited because the box may be answered before the socket has been
        // deleted. A second box could still follow in between.
        QVERIFY2(QTest::qWaitFor([&] { return !boxes.isEmpty() && control.isNull(); }, kSessionsWaitMs),
                 qPrintable(server.log()));
        tw::test::settle();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(tw::Fill(GenericErrors::kError_CertificateNotTrusted(), server.account().host)
                                          + u'|'),
                 qPrintable(boxes.first()));
        QVERIFY(!boxes.first().endsWith(u'|'));
        QCOMPARE(w.PagePanel1()->Value(), 0);
    }

    // A session with a listing, a refused command and a lost connection, then
    // a connection that is refused: each entry of the log files is one line
    // with its date and time, the log window shows the same lines without
    // them, and a listing's lines come before the reply that ends it.
    void everyLogEntryIsALineOfItsOwn_data()
    {
        QTest::addColumn<SessionsServer>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << SessionsServer::Pyftpdlib << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << SessionsServer::PyftpdlibTls << FTP_Protocol::Ftpes;
    }
    void everyLogEntryIsALineOfItsOwn()
    {
        QFETCH(SessionsServer, kind);
        QFETCH(FTP_Protocol, protocol);
        // Held by pointer so that the test can destroy the server in the middle of the session and
        // lose the connection that way.
        auto server = std::make_unique<SessionsRunningServer>(kind);
        QVERIFY2(server->start(), qPrintable(server->error()));
        // The names serve three times: as the files on the server, as the number of rows to wait
        // for, and as the listing lines looked for in the log.
        const QStringList names{u"alpha.txt"_qs, u"beta.txt"_qs, u"gamma.txt"_qs};
        for (const QString& name : names) {
            QFile file(QDir(server->root()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        }
        ServersFixture f;
        QDir(App().Folder_ConnectionLogs.NativePath()).removeRecursively();
        QDir().mkpath(App().Folder_ConnectionLogs.NativePath());
        Dlg_Main& w = f.w();
        sessionsAddServer(w, u"Session"_qs, server->account(), u"/"_qs, protocol, f.now);
        QVERIFY(f.show());
        // Opened before the first connection, so the window receives each line as it is logged,
        // without a stamp. Reload is not used here, because it would bring the stamps in.
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        Dlg_Log& log = *w.Dialog_Log;
        w.LB_Servers()->SetListIndex(0);
        w.Server_Connect();
        QVERIFY2(QTest::qWaitFor([&] { return w.Status_Idle && w.LB_Files()->RowCount() == names.size(); },
                                 kSessionsWaitMs),
                 qPrintable(server->log()));

        tw::test::ScriptedModal modal;
        // The lost connection and the refused one may bring alerts that were not scripted; they
        // are part of the session here and must not fail the test.
        modal.FailsTest = false;
        modal.OnDialog<Dlg_FTPCommand>([](Dlg_FTPCommand& d) {
            QTest::keyClicks(d.ED_Command().get(), u"XYZZY"_qs);
            d.PB_Ok()->Push();
        });
        w.FTP_SendCommand();
        QVERIFY(QTest::qWaitFor([&] { return log.ED_Log()->Text().contains(u"XYZZY\" not understood"_qs); },
                                kSessionsWaitMs));
        // The shared pointer keeps the connection's object alive, so it can still be asked whether
        // it is connected even if the window lets go of it.
        const QSharedPointer<FTP_CommandSocket> connection = w.FTP_CurrentConnection();
        server.reset();
        QVERIFY(QTest::qWaitFor([&] { return !connection->IsConnected(); }, kSessionsWaitMs));
        // The server is gone: the next connection is refused.
        w.LB_Servers()->SetListIndex(0);
        w.Server_Connect();
        // Only the last alert is looked at, since the lost connection may have brought one of its
        // own before the refused connection's.
        QVERIFY(QTest::qWaitFor([&] { return !modal.MessageDialogs().isEmpty()
                                             && modal.MessageDialogs().constLast().message.contains(u"could not be found"_qs); },
                                kSessionsWaitMs));
        tw::test::settle();

        const QString window = log.ED_Log()->Text();
        QVERIFY(window.endsWith(u'\n'));
        QStringList files;
        // The log folder was emptied at the start, and the two connections get the numbers 1 and
        // 2. Reading the files in that order gives the lines in the order in which the window
        // received them.
        for (const QString& name : {u"Connection #1 - 2026-12-16.log"_qs, u"Connection #2 - 2026-12-16.log"_qs}) {
            QFile file(App().Folder_ConnectionLogs.NativePath() + u'/' + name);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QString text = QString::fromUtf8(file.readAll());
            QVERIFY2(text.endsWith(u'\n'), qPrintable(text));
            // Each file ends with a line end, so the split leaves an empty last element: "a, b" on
            // two ended lines gives "a", "b" and "". Removing it keeps a false blank line out of
            // the list.
            files += text.split(u'\n');
            files.removeLast();
        }
        // The date is fixed by the fixture's clock, while the time is matched by its form only.
        static const QRegularExpression stamp(u"^\\[00\\] 12/16 \\d\\d:\\d\\d:\\d\\d "_qs);
        QStringList unstamped;
        for (const QString& line : std::as_const(files)) {
            QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
            // The stamp's length is taken from the match: "[00] 12/16 12:00:00 " is 20 characters,
            // and the entry's text starts after them. A further "[00] " inside that text would
            // mean that two entries ran together on one line.
            const QString text = line.mid(stamp.match(line).capturedLength());
            QVERIFY2(!text.contains(u"[00] "_qs), qPrintable(line));
            unstamped << text;
        }
        // The first comparison shows that the window begins with the files' lines in the same
        // order, and the count of line ends shows that nothing follows them.
        QCOMPARE(window.split(u'\n').mid(0, unstamped.size()), unstamped);
        QCOMPARE(window.count(u'\n'), unstamped.size());

        // The listing's lines, then its reply, the refusal and the losses each on a line of its own.
        const qsizetype confirmed = unstamped.indexOf(u"226 Transfer complete."_qs);
        QVERIFY2(confirmed >= 0, qPrintable(window));
        for (const QString& name : names) {
            // A plain file's line in the listing starts with "-" and ends with its name. The name
            // is escaped because the dot in "alpha.txt" would otherwise match any character.
            const qsizetype line = unstamped.indexOf(
                QRegularExpression(u"^-.* "_qs + QRegularExpression::escape(name) + u'$'));
            // The data connection and the control connection deliver separately, so the order is
            // checked: the listing's lines have to be logged before the 226 that ends the
            // transfer.
            QVERIFY2(line >= 0 && line < confirmed, qPrintable(name + u'\n' + window));
        }
        QVERIFY(unstamped.contains(u"500 Command \"XYZZY\" not understood."_qs));
        QVERIFY2(unstamped.indexOf(QRegularExpression(u"102 .+"_qs)) >= 0, qPrintable(window));
        // One opening line per connection, the second being the one that was refused.
        QCOMPARE(unstamped.filter(QRegularExpression(u"^Tarnwell v"_qs)).size(), 2);

        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(log.grab().save(shots + u"/connection-log-lost-"_qs + QString::fromLatin1(QTest::currentDataTag())
                                + u".png"_qs));
    }

    // Files dropped on another server's row go up on a connection of their
    // own while the window's connection stays as it was; the row shows the
    // upload, then clears; the one-shot exchange has its own log file.
    void aOneShotUploadFromARow_data()
    {
        QTest::addColumn<SessionsServer>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << SessionsServer::Pyftpdlib << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << SessionsServer::PyftpdlibTls << FTP_Protocol::Ftpes;
    }
    void aOneShotUploadFromARow()
    {
        QFETCH(SessionsServer, kind);
        QFETCH(FTP_Protocol, protocol);
        // Two separate servers of the same kind, so that what arrives on target cannot have gone
        // through the window's own connection.
        SessionsRunningServer own(kind);
        SessionsRunningServer target(kind);
        QVERIFY2(own.start(), qPrintable(own.error()));
        QVERIFY2(target.start(), qPrintable(target.error()));
        // "in" is the folder the dropped files go to, named in the Target record's initial path.
        // "mine" gives the own server a listing that differs from the target's.
        QVERIFY(QDir(target.root()).mkdir(u"in"_qs) && QDir(own.root()).mkdir(u"mine"_qs));
        ServersFixture f;
        QDir(App().Folder_ConnectionLogs.NativePath()).removeRecursively();
        QDir().mkpath(App().Folder_ConnectionLogs.NativePath());
        Dlg_Main& w = f.w();
        sessionsAddServer(w, u"Own"_qs, own.account(), u"/"_qs, protocol, f.now);
        sessionsAddServer(w, u"Target"_qs, target.account(), u"/in/"_qs, protocol, f.now);
        QVERIFY(f.show());
        w.LB_Servers()->SetListIndex(0);
        w.Server_Connect();
        QVERIFY2(QTest::qWaitFor([&] { return w.PagePanel1()->Value() == 2 && w.Status_Idle; }, kSessionsWaitMs),
                 qPrintable(own.log()));
        // Path, status text and row count of the window's own session are kept here and compared
        // after the upload, which must leave them alone.
        const QString path = w.CurrentPath;
        const QString status = w.ST_Status()->Text();
        const qint64 rows = w.LB_Files()->RowCount();

        QTemporaryDir local;
        QList<QUrl> urls;
        // The content is 200,003 bytes with "end" as its last three, so an upload that was cut
        // short does not compare equal.
        const QByteArray bytes = QByteArray(200000, 'x') + "end";
        for (const QString& name : {u"first.bin"_qs, u"second.txt"_qs}) {
            QFile file(local.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            urls << QUrl::fromLocalFile(file.fileName());
        }
        // The remote page is shown: the drop reaches the list as the system hands it over.
        w.Interface_SelectPanel(0);
        // Row 1 is Target and row 0 is Own, in the order they were added. The drag is played as
        // enter, move and drop, as a view expects a drag to have entered before it takes the drop;
        // data stays alive through all three events.
        tw::ListBox& list = *w.LB_Servers();
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = list.visualRect(list.model()->index(1, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
        // sendEvent returns only after the event was handled, so the mark for the running upload
        // has to be on the row already. The wait below needs it gone again.
        QVERIFY(list.CellTag(1, 1).isValid());
        w.Interface_SelectPanel(2);

        // Compares the whole content, so a file that exists but is still being written does not
        // count as arrived.
        const auto arrived = [&](const QString& name) {
            QFile file(QDir(target.root()).filePath(u"in/"_qs + name));
            return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
        };
        QVERIFY2(QTest::qWaitFor([&] { return arrived(u"first.bin"_qs) && arrived(u"second.txt"_qs)
                                              && !list.CellTag(1, 1).isValid(); }, kSessionsWaitMs),
                 qPrintable(target.log()));
        QCOMPARE(w.CurrentPath, path);
        QCOMPARE(w.ST_Status()->Text(), status);
        QCOMPARE(w.LB_Files()->RowCount(), rows);
        QVERIFY(w.Status_Idle);
        QCOMPARE(w.FTPCommandID, 0);
        // The upload took number 2 for its log, yet the window keeps number 1, the one its own
        // connection logs under.
        QCOMPARE(w.Status_ConnectionID, 1);
        QFile second(App().Folder_ConnectionLogs.NativePath() + u"/Connection #2 - 2026-12-16.log"_qs);
        QVERIFY(second.open(QIODevice::ReadOnly));
        const QString oneShot = QString::fromUtf8(second.readAll());
        // The two logs must not mix: both STOR commands stand in the second file, and the check on
        // the first file makes sure that none went there.
        QVERIFY(oneShot.contains(u"> STOR first.bin"_qs) && oneShot.contains(u"> STOR second.txt"_qs));
        QFile first(App().Folder_ConnectionLogs.NativePath() + u"/Connection #1 - 2026-12-16.log"_qs);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(first.readAll()).contains(u"STOR"_qs));
    }

    // With another main window open, a window reloads its server list each
    // time it comes to the front and selects its server again: while it is
    // connected that offers Close and no second login, and once closed Open
    // is offered again.
    void aConnectedWindowOffersNoSecondLogin()
    {
        SessionsRunningServer server(SessionsServer::Pyftpdlib);
        QVERIFY2(server.start(), qPrintable(server.error()));
        ServersFixture f;
        Dlg_Main& w = f.w();
        const twtest::FtpAccount account = server.account();
        // Built by hand and not through sessionsAddServer, because the record needs an id of its
        // own here, where that helper leaves it empty. The list is saved next, since the window
        // will read it again from the file.
        w.Server_AddToList(FTP_ServerPtr::create(u"Session"_qs, account.host, account.port, QString(), u"/"_qs, true,
                                                 account.user, account.password, 0, QString(),
                                                 FTP_Date::create(f.now), false, u"20261216120000SSSSSSSSSS"_qs));
        w.Server_SaveList();
        Dlg_Main other;
        QCOMPARE(App().MainWindowCount, 2);
        // Going to the other window and back makes w reload its list once before the first click,
        // so the connection starts from a reloaded list.
        QVERIFY(MainWindowFixture::showInFront(w));
        QVERIFY(MainWindowFixture::showInFront(other));
        QVERIFY(MainWindowFixture::showInFront(w));
        const Toolbar_Main& toolbar = *w.ToolbarMain();
        // Open off and Close on are asked together, because a reload that selected the server as
        // if unconnected would turn Open on again. The buttons are read anew at each call.
        const auto offersClose = [&] { return !toolbar.OpenButton->Enabled() && toolbar.CloseButton->Enabled(); };

        tw::ListBox& list = *w.LB_Servers();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, 0));
        QVERIFY(toolbar.OpenButton->Enabled());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, sessionsRowPoint(list, 0));
        QVERIFY2(QTest::qWaitFor([&] { return w.PagePanel1()->Value() == 2 && w.Status_Idle; }, kSessionsWaitMs),
                 qPrintable(server.log()));
        QVERIFY(offersClose());
        // The server's own log counts the logins by their USER commands. Comparing the count again
        // after the rounds shows a second login even if the window gave no sign of it.
        const int logins = server.log().count(u"USER "_qs);

        // Two rounds, so a state that survives the first reload but is lost in the second is
        // caught as well.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(MainWindowFixture::showInFront(other));
            QVERIFY(MainWindowFixture::showInFront(w));
            // The list was loaded again and its server selected again.
            QCOMPARE(list.ListIndex(), 0);
            QVERIFY2(offersClose(), qPrintable(QString::number(round)));
            QCOMPARE(w.ServerConnectMenu()->Text(), GenericMenus::kDisconnectMenu());
        }
        QVERIFY(w.FTP_CurrentConnection()->IsConnected());
        QCOMPARE(server.log().count(u"USER "_qs), logins);

        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->CloseButton);
        // Checked at once after Close and again after another reload, which must not bring the
        // closed connection's state back.
        QVERIFY(toolbar.OpenButton->Enabled() && !toolbar.CloseButton->Enabled());
        QVERIFY(MainWindowFixture::showInFront(other));
        QVERIFY(MainWindowFixture::showInFront(w));
        QCOMPARE(list.ListIndex(), 0);
        QVERIFY(toolbar.OpenButton->Enabled() && !toolbar.CloseButton->Enabled());
    }

    // Abort from the toolbar stops a running download at once; the window says so.
    void abortStopsARunningDownload()
    {
        // The limit keeps the transfer running while the test acts: 4 MiB at 64 KiB a second take
        // 64 seconds, far longer than the steps up to the abort.
        twtest::PyftpdlibServer server({.password = kSessionsPassword, .bandwidthLimit = 64 * 1024});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        constexpr qint64 kSize = 4 * 1024 * 1024;
        QFile big(QDir(server.rootPath()).filePath(u"big.bin"_qs));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(QByteArray(kSize, 'b')) == kSize);
        // Closing writes out what the file object still buffers, so the server offers the full
        // size from the first listing on.
        big.close();
        ServersFixture f;
        Dlg_Main& w = f.w();
        sessionsAddServer(w, u"Slow"_qs, server.account(), u"/"_qs, FTP_Protocol::Plain, f.now);
        QVERIFY(f.show());
        w.LB_Servers()->SetListIndex(0);
        w.Server_Connect();
        QVERIFY2(QTest::qWaitFor([&] { return w.PagePanel1()->Value() == 2 && w.Status_Idle
                                              && w.LB_Files()->RowCount() == 1; }, kSessionsWaitMs),
                 qPrintable(server.log()));
        QTemporaryDir local;
        // The item is copied out of the row, so the download does not depend on the list keeping
        // that row.
        const FTP_DirectoryItem item = *w.LB_Files()->CellTag(0, 0).value<FTP_DirectoryItemPtr>();
        w.FTP_CurrentConnection()->Download(item, tw::FolderItem(local.path()), QString(), QString(), QString());
        const QString copy = QDir(local.path()).filePath(u"big.bin"_qs);
        // Waits for the first bytes on disk. Without this the abort could come before the transfer
        // has begun, which is a different case.
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(copy).size() > 0; }, kSessionsWaitMs), qPrintable(server.log()));
        QVERIFY(!w.Status_Idle);

        // Set up before the button is pressed, as the message box opens inside that call.
        // Consumed() at the end shows that the box did appear.
        tw::test::ScriptedModal modal;
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->AbortButton);
        // Read without a wait: the status text and the process number have to change during the
        // button press itself.
        QCOMPARE(w.ST_Status()->Text(), kStatus::kStatus_CancellingCurrentTask());
        QCOMPARE(w.Status_CurrentProcess, -1);
        const qint64 atAbort = QFileInfo(copy).size();
        QTest::qWait(500);
        // At 64 KiB a second the whole file would take a minute; it stopped where it was.
        QVERIFY(QFileInfo(copy).size() < atAbort + 64 * 1024);
        QVERIFY(QFileInfo(copy).size() < kSize);
        QVERIFY(modal.Consumed());
    }

private:
    // Declared outside the slots, so QtTest does not take it for a test. It calls the toolbar's
    // handler directly and therefore works without the log window being in front.
    static void logPress(Dlg_Log& log, tw::ToolbarItem* button) { log.ToolbarLog_Pressed(&*log.ToolbarLog(), button); }
};

// Provides the program's entry point for this class. The .moc include after it is needed because
// the class with Q_OBJECT is defined in a source file and not in a header.
TW_TEST_MAIN(TestConnectionSessions)
#include "tst_connection_sessions.moc"
