/*
 * Drives the FTP command connection through logins against a scripted server and compares what
 * each side saw: the commands the server received and the events the listener was given. A test
 * queues the expected commands with their replies, connects, waits for an event or for the end of
 * the script, and then compares transcript, event lines and stage. A full plain login runs "USER",
 * "PASS", "FEAT", "NOOP", "SYST" and "PWD" and goes on to the first listing's "PASV"; other tests
 * stop it on the way by a refusal, a stall, a line break or a closed connection. The trace
 * recorder works through process-wide state, so only one may live at a time.
 */
#include "engine/ftp_command_socket.h"
#include "engine/ftp_engine_trace.h"
#include "engine/ftp_stage_names.h"
#include "activity_limit.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "scripted_session.h"
#include "support/scripted_server.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QSslSocket>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "support/test_main.h"

using twtest::RecordingHandler;
using twtest::ScriptedServer;

namespace {

using twtest::ExpectListingHeld;
using twtest::ExpectLogin;
using twtest::PathReply;
using twtest::Session;

// The event lines of a plain login as far as "SYST", for a login without anywhere to go next.
QStringList LoginEvents(const QString& systStage = u"LOGIN-3"_qs)
{
    // The stage after the bar is the one the command was sent in, and "\\r" is the carriage return
    // of the log copy, shown escaped. Only the stage of "SYST" varies: "LOGIN-3" when no directory
    // was asked for, "LOGIN-PWD" when the login has one to go to. Tests also use the size of this
    // list, 13, to skip the login's lines.
    return {
        u"ServiceConnected: Test server"_qs,
        u"CommandResponse: Scripted"_qs,
        u"ServiceReady"_qs,
        u"CommandSent: > USER joe\\r | LOGIN-1"_qs,
        u"CommandResponse: Password required"_qs,
        u"CommandSent: > PASS ***********\\r | LOGIN-2"_qs,
        u"CommandResponse: Logged in"_qs,
        u"CommandSent: > FEAT\\r | LOGIN-FEAT"_qs,
        u"CommandResponse: End"_qs,
        u"CommandSent: > NOOP\\r | LOGIN-PROT"_qs,
        u"CommandResponse: NOOP ok"_qs,
        u"CommandSent: > SYST\\r | "_qs + systStage,
        u"CommandResponse: UNIX Type: L8"_qs,
    };
}

// What the server receives for the same login, with the real password, which the event lines mask.
// Its size, 5, is the offset tests use to skip a finished login.
const QList<QByteArray> kLoginTranscript = {"USER joe", "PASS secret", "FEAT", "NOOP", "SYST"};
// The first listing's data connection, arranged once the login is over.
const QString kListingPasv = u"CommandSent: > PASV\\r | LIST-0"_qs;

// Runs the event loop until done() holds, at most five seconds.
bool SpinNestedLoopUntil(const std::function<bool()>& done)
{
    // The connection keeps receiving while this loop runs, which is the situation a modal dialog
    // in a handler brings about.
    QEventLoop loop;
    QTimer poll;
    // The condition is looked at only on a tick of the timer, so the loop turns at least once even
    // if the condition held from the start.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    // The loop is the context of the single shot, so a loop that ended early takes the pending
    // time limit with it.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ends by success or by the time limit; asking once more tells the caller which it
    // was.
    return done();
}

// A Qt message handler is a plain function that carries no state, so the list it fills is reached
// through this pointer. It is null while no recorder lives, and must not outlast the list.
QStringList* gTrace = nullptr;
// The handler in place before the recorder, for the messages of other categories and for putting
// back at the end.
QtMessageHandler gPreviousHandler = nullptr;

// Engine messages go to the list and are not passed on; the rest reach the previous handler, if
// there was one, so that the test's own output is not lost.
void RecordTrace(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The categories are compared by their text, since the context carries a name and not the
    // category object.
    if (gTrace && qstrcmp(context.category, lcFtpEngine().categoryName()) == 0)
        gTrace->append(message);
    else if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

// The engine's trace, switched on and recorded while this lives.
struct TraceRecorder {
    // The list is in place before the handler that fills it, and the category is switched on last,
    // so the first engine message already finds both.
    TraceRecorder()
    {
        gTrace = &lines;
        gPreviousHandler = qInstallMessageHandler(RecordTrace);
        QLoggingCategory::setFilterRules(u"tarnwell.engine.debug=true"_qs);
    }
    // Undone in the reverse order: the category goes quiet, the old handler returns, and the
    // pointer is cleared while the list still exists, as members are destroyed after this body.
    ~TraceRecorder()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(gPreviousHandler);
        gTrace = nullptr;
    }
    // One entry for each engine message, in the order they were raised.
    QStringList lines;
};

} // namespace

// Each test slot builds its own session, so no server, connection or recorded event carries over
// to the next slot or row. The sessions must report that they started before a test scripts
// anything further.
class TestFtpLoginScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no initial path, the directory the server names in answer to "PWD" becomes the current
    // path and the session's root path in one step, without a "CWD".
    void plainLoginWithoutInitialPath()
    {
        Session s;
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/home/joe"));
        // The listing gets no further than "PASV", so the events end there and the stage can still
        // be read as "LIST-0" below.
        ExpectListingHeld(s.server);
        s.connection->Connect();
        // The home directory is reported before "PASV" is sent. Waiting for the event alone could
        // read the transcript too early, so the script's end is awaited as well.
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        QCOMPARE(s.server.transcript(), kLoginTranscript + QList<QByteArray>({"PWD", "PASV"}));
        QCOMPARE(s.Events(), (LoginEvents() + QStringList{
                                                 u"CommandSent: > PWD\\r | LOGIN-4"_qs,
                                                 u"CommandResponse: \"/home/joe\" is the current directory"_qs,
                                                 u"CurrentPathUpdated: /home/joe"_qs,
                                                 u"HomeDirectoryFound: /home/joe |  | /home/joe"_qs,
                                                 kListingPasv,
                                             }));
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/joe"_qs);
        QCOMPARE(s.connection->GetCurrentStage(), u"LIST-0"_qs);
        QCOMPARE(s.connection->ServerUserRootPath, u"/home/joe"_qs);
    }

    // An initial path makes the login ask "PWD" twice: first for the directory the server put the
    // user in, then, after "CWD", for the one it really reached.
    void loginWithInitialPath()
    {
        Session s(0, u"/home/joe/site"_qs);
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/home/joe"));
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/home/joe/site"));
        ExpectListingHeld(s.server);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        QCOMPARE(s.server.transcript(),
                 (kLoginTranscript + QList<QByteArray>{"PWD", "CWD /home/joe/site", "PWD", "PASV"}));
        // The first "PWD" answer raises no path update; only the second does, so the listener
        // never sees the login directory as the current path. The home directory reported is still
        // "/home/joe", not the initial path.
        QCOMPARE(s.Events(), (LoginEvents(u"LOGIN-PWD"_qs) + QStringList{
                                 u"CommandSent: > PWD\\r | LOGIN-3"_qs,
                                 u"CommandResponse: \"/home/joe\" is the current directory"_qs,
                                 u"CommandSent: > CWD /home/joe/site\\r | LOGIN-4"_qs,
                                 u"CommandResponse: Directory changed"_qs,
                                 u"CommandSent: > PWD\\r | LOGIN-4"_qs,
                                 u"CommandResponse: \"/home/joe/site\" is the current directory"_qs,
                                 u"CurrentPathUpdated: /home/joe/site"_qs,
                                 u"HomeDirectoryFound: /home/joe |  | /home/joe"_qs,
                                 kListingPasv,
                             }));
    }

    // An initial path the server refuses is reported as a login error but does not end the login:
    // "PWD" is asked again and the login goes on from the directory it is in.
    void refusedInitialPathEndsInTheLoginDirectory()
    {
        Session s(0, u"/nope"_qs);
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/home/joe"));
        s.server.expect("CWD", "550 No such directory.\r\n");
        s.server.expect("PWD", PathReply("/home/joe"));
        ExpectListingHeld(s.server);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        QCOMPARE(s.server.transcript(), (kLoginTranscript + QList<QByteArray>{"PWD", "CWD /nope", "PWD", "PASV"}));
        // The next "PWD" is sent before the error of the refused "CWD" is raised, so the two lines
        // stand in that order. The login's 13 lines are skipped because "SYST" has another stage
        // here than the default of LoginEvents().
        QCOMPARE(s.Events().mid(LoginEvents().size()), (QStringList{
                                                           u"CommandSent: > PWD\\r | LOGIN-3"_qs,
                                                           u"CommandResponse: \"/home/joe\" is the current directory"_qs,
                                                           u"CommandSent: > CWD /nope\\r | LOGIN-4"_qs,
                                                           u"CommandSent: > PWD\\r | LOGIN-4"_qs,
                                                           u"ServiceLoginError: No such directory. | LOGIN-4 | /nope"_qs,
                                                           u"CommandResponse: \"/home/joe\" is the current directory"_qs,
                                                           u"CurrentPathUpdated: /home/joe"_qs,
                                                           u"HomeDirectoryFound: /home/joe |  | /home/joe"_qs,
                                                           kListingPasv,
                                                       }));
        QCOMPARE(s.connection->GetCurrentStage(), u"LIST-0"_qs);
    }

    // After a refused "CWD" the second "PWD" is the only source for the current directory. When
    // that is refused too, the login stops without a home directory and without a listing.
    void refusedPwdAfterARefusedInitialPathStopsTheLogin()
    {
        Session s(0, u"/nope"_qs);
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/home/joe"));
        s.server.expect("CWD", "550 No such directory.\r\n");
        s.server.expect("PWD", "550 Cannot tell.\r\n");
        s.connection->Connect();
        // The first error is the refused "CWD", which the login survives; the second is the one
        // that ends it.
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceLoginError), 2);
        // The "NOOP" of the sync ends the transcript: anything the login still sent after its
        // failure would stand before it.
        QVERIFY(s.Sync());

        QCOMPARE(s.server.transcript(), (kLoginTranscript + QList<QByteArray>{"PWD", "CWD /nope", "PWD", "NOOP"}));
        // Only the refused "CWD" carries the path that was asked for; the error of "PWD" leaves
        // that field empty.
        QCOMPARE(s.handler->lines({FTP_Event::ServiceLoginError}),
                 (QStringList{u"ServiceLoginError: No such directory. | LOGIN-4 | /nope"_qs,
                              u"ServiceLoginError: Cannot tell. | LOGIN-4 | "_qs}));
        QCOMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 0);
    }

    // The expected error is the message, the stage and the path, joined by bars; the path stays
    // empty in these rows. An empty reply to "PASS" means that the login must not get as far as
    // sending it.
    void refusedLoginStepsStopTheLogin_data()
    {
        QTest::addColumn<QByteArray>("userReply");
        QTest::addColumn<QByteArray>("passReply");
        QTest::addColumn<QList<QByteArray>>("transcript");
        QTest::addColumn<QString>("error");

        QTest::newRow("wrong password") << QByteArray("331 Password required\r\n")
                                        << QByteArray("530 Login incorrect.\r\n")
                                        << QList<QByteArray>{"USER joe", "PASS secret"}
                                        << u"Login incorrect. | LOGIN-2 | "_qs;
        QTest::newRow("unknown user") << QByteArray("530 Not allowed.\r\n") << QByteArray()
                                      << QList<QByteArray>{"USER joe"} << u"Not allowed. | LOGIN-1 | "_qs;
        // A refusal is one whatever its number.
        QTest::newRow("user refused with 505") << QByteArray("505 Odd.\r\n") << QByteArray()
                                               << QList<QByteArray>{"USER joe"} << u"Odd. | LOGIN-1 | "_qs;
        // "522" is no usual answer to "PASS"; the row holds the login to the first digit, not to a
        // list of known codes.
        QTest::newRow("password refused with 522")
            << QByteArray("331 Password required\r\n") << QByteArray("522 Odder.\r\n")
            << QList<QByteArray>{"USER joe", "PASS secret"} << u"Odder. | LOGIN-2 | "_qs;
    }

    void refusedLoginStepsStopTheLogin()
    {
        QFETCH(QByteArray, userReply);
        QFETCH(QByteArray, passReply);
        QFETCH(QList<QByteArray>, transcript);
        QFETCH(QString, error);

        Session s;
        QVERIFY(s.started);
        s.server.expect("USER", userReply);
        // Scripted only where "PASS" is due; in the other rows the transcript shows that it was
        // not sent.
        if (!passReply.isEmpty())
            s.server.expect("PASS", passReply);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceLoginError), 1);
        QVERIFY(s.Sync());

        // Nothing follows the refused step but the "NOOP" of the sync, so neither "FEAT" nor a
        // second attempt went out.
        QCOMPARE(s.server.transcript(), transcript + QList<QByteArray>{"NOOP"});
        QCOMPARE(s.handler->lastArgs(FTP_Event::ServiceLoginError), error);
        // A refused login ends the login only: the connection stays open, which is also what lets
        // the sync get its answer.
        QVERIFY(s.connection->IsConnected());
    }

    // A server that needs no password answers "USER" with "230".
    void userAloneLogsIn()
    {
        Session s;
        QVERIFY(s.started);
        s.server.expect("USER", "230 No password needed\r\n");
        s.server.expect("FEAT", "211 End\r\n");
        s.server.expect("NOOP", "200 NOOP ok\r\n");
        s.server.expect("SYST", "215 UNIX Type: L8\r\n");
        s.server.expect("PWD", PathReply("/"));
        ExpectListingHeld(s.server);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // "PASS" is missing from the transcript: the "230" takes the login straight from "USER" to
        // "FEAT", although the session has a password.
        QCOMPARE(s.server.transcript(), (QList<QByteArray>{"USER joe", "FEAT", "NOOP", "SYST", "PWD", "PASV"}));
    }

    // "SFTP" is not implemented: logging in as plain FTP would send the password in the clear.
    void unimplementedProtocolSendsNothing_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::newRow("SFTP") << qint64(3);
        QTest::newRow("unknown") << qint64(7);
    }

    // The server greets as usual and could take a login, so the silence is the client's own
    // decision.
    void unimplementedProtocolSendsNothing()
    {
        QFETCH(qint64, protocol);
        Session s(protocol);
        QVERIFY(s.started);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceLoginError), 1);
        QVERIFY(s.Sync());

        // The only command is the "NOOP" of the sync, and the stage in the error is still
        // "LOGIN-0", the one before "USER".
        QCOMPARE(s.server.transcript(), QList<QByteArray>{"NOOP"});
        QCOMPARE(s.handler->lastArgs(FTP_Event::ServiceLoginError),
                 u"This protocol is not supported; nothing was sent to the server. | LOGIN-0 | "_qs);
    }

    // The two protocols that ask for TLS wait for the answer in stages of their own: protocol 1 in
    // "LOGIN-AUTH-1", protocol 2 in "LOGIN-AUTH-3". The rows mix refusals with codes that mean
    // success elsewhere.
    void tlsLoginsAskForTls_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("FTPES, 200") << qint64(1) << QByteArray("200 Whatever\r\n") << u"Whatever | LOGIN-AUTH-1 | "_qs;
        QTest::newRow("FTPES, 211") << qint64(1) << QByteArray("211 Features\r\n") << u"Features | LOGIN-AUTH-1 | "_qs;
        QTest::newRow("FTPES, 500") << qint64(1) << QByteArray("500 AUTH not understood\r\n")
                                    << u"AUTH not understood | LOGIN-AUTH-1 | "_qs;
        QTest::newRow("FTPS, 200") << qint64(2) << QByteArray("200 Whatever\r\n") << u"Whatever | LOGIN-AUTH-3 | "_qs;
        QTest::newRow("FTPS, 211") << qint64(2) << QByteArray("211 Features\r\n") << u"Features | LOGIN-AUTH-3 | "_qs;
        // After "USER" or "PASS" a "230" would complete the login. In answer to "AUTH TLS" it must
        // not, or the session would go on without encryption.
        QTest::newRow("FTPES, 230") << qint64(1) << QByteArray("230 Logged in\r\n")
                                    << u"Logged in | LOGIN-AUTH-1 | "_qs;
        // A "331" asks for the password; following it here would send the password over the
        // unprotected connection.
        QTest::newRow("FTPES, 331") << qint64(1) << QByteArray("331 Password required\r\n")
                                    << u"Password required | LOGIN-AUTH-1 | "_qs;
        QTest::newRow("FTPS, 230") << qint64(2) << QByteArray("230 Logged in\r\n") << u"Logged in | LOGIN-AUTH-3 | "_qs;
    }

    // Any answer to "AUTH TLS" but "234" leaves the login before "USER".
    void tlsLoginsAskForTls()
    {
        QFETCH(qint64, protocol);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        Session s(protocol);
        QVERIFY(s.started);
        s.server.expect("AUTH TLS", reply);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceLoginError), 1);
        QVERIFY(s.Sync());
        // Neither "USER" nor "PASS" is in the transcript: user name and password stay with the
        // client until TLS is agreed.
        QCOMPARE(s.server.transcript(), (QList<QByteArray>{"AUTH TLS", "NOOP"}));
        QCOMPARE(s.handler->lastArgs(FTP_Event::ServiceLoginError), error);
    }

    // A login the server keeps waiting ends within the activity limit of its
    // step, or, for a reply whose bytes keep coming, within the limit from the
    // reply's first byte: failed, saying what happened, its connection closed.
    void loginWaitsEnd_data()
    {
        // "head" is sent once and "piece" over and over after it; an empty "piece" means that
        // nothing is streamed and the server just stays silent.
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<QByteArray>("authReply");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QString>("error");

        // The three texts tell apart silence, a reply that never ends and a missing greeting.
        // Their 2 seconds are the 2000 ms limit the test sets.
        const QString silent = u"426 | Login stopped: nothing came from the server for 2 seconds."_qs;
        const QString unended = u"426 | Login stopped: the server's reply did not end within 2 seconds."_qs;
        const QString greeting = u"426 | Login stopped: the server did not greet within 2 seconds."_qs;
        QTest::newRow("no greeting") << qint64(0) << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                     << greeting;
        // The bytes arrive but the line is never ended, so this counts as no greeting at all and
        // gives the same text as complete silence.
        QTest::newRow("a greeting without a line end")
            << qint64(0) << QByteArray("220 Scripted") << QByteArray() << QByteArray() << QByteArray() << greeting;
        // The server agrees to TLS and then leaves the handshake unanswered, so the wait that has
        // to end is that of the handshake, not of a command.
        QTest::newRow("234 and no handshake")
            << qint64(1) << twtest::kGreeting << QByteArray("234 Go ahead\r\n") << QByteArray() << QByteArray()
            << u"426 | Login stopped: the TLS handshake did not end within 2 seconds."_qs;
        QTest::newRow("no answer") << qint64(0) << twtest::kGreeting << QByteArray() << QByteArray() << QByteArray()
                                   << silent;
        // Each byte breaks the silence, so a limit that started again with each one would never
        // run out; it has to count from the first byte of the reply.
        QTest::newRow("a reply a byte at a time")
            << qint64(0) << twtest::kGreeting << QByteArray() << QByteArray("331 ") << QByteArray("x") << unended;
        // Here whole lines arrive, but a code followed by a hyphen says that more will come. The
        // reply ends only with "331" and a blank, which is never sent.
        QTest::newRow("a multi-line reply that goes on")
            << qint64(0) << twtest::kGreeting << QByteArray() << QByteArray("331-Hello\r\n")
            << QByteArray("331-more\r\n") << unended;
    }

    void loginWaitsEnd()
    {
        QFETCH(qint64, protocol);
        QFETCH(QByteArray, greeting);
        QFETCH(QByteArray, authReply);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(QString, error);

        Session s(protocol);
        QVERIFY(s.started);
        // The greeting is replaced before Connect(), since the server sends it as soon as the
        // client arrives.
        s.server.setGreeting(greeting);
        if (!authReply.isEmpty()) {
            s.server.expect("AUTH TLS", authReply);
            // Whatever the client sends after it goes unanswered.
            for (int i = 0; i < 50; ++i)
                s.server.expect("", QList<QByteArray>{});
        }
        // Taken in without an answer. The rows that stall at the greeting or in the handshake do
        // not get this far and leave it unused.
        s.server.expect("USER", QList<QByteArray>{});
        // In force from before the connection is made until the end of the slot, so that each wait
        // of the login falls under it.
        const twtest::ActivityLimit limit(2000);
        s.connection->Connect();
        // Streaming starts once "USER" has arrived, so that the bytes count as its reply. The 1000
        // pieces, one every 100 ms, last 100 seconds, well beyond the 30 seconds the test waits:
        // the end has to come from the client.
        if (!piece.isEmpty()) {
            QVERIFY2(s.server.waitForTranscript(1), qPrintable(s.server.describe()));
            // A piece every 100 ms, well within the activity limit, for longer than the test waits.
            s.server.streamRaw({.head = head, .piece = piece, .total = 1000 * piece.size(), .pauseMs = 100});
        }
        // Its one end: the stalled command's error, saying what happened.
        QTRY_COMPARE_WITH_TIMEOUT(s.handler->count(FTP_Event::CommandError), 1, 30000);
        // The client gives these failures the code 426 itself; in none of the rows does the server
        // send it.
        QCOMPARE(s.handler->lastArgs(FTP_Event::CommandError), error);
        QVERIFY(!s.connection->IsConnected());
        QCOMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 1);
        // A stalled login is reported as a command error and one disconnection, not as a login
        // error on top, so the listener hears of one failure once.
        QCOMPARE(s.handler->count(FTP_Event::ServiceLoginError), 0);
    }

    void lineBreaksInLoginFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<QByteArray>>("transcript");
        QTest::addColumn<QString>("stage");
        // Sent as it is, this user name would put a second command, "DELE x", on the control
        // connection.
        QTest::newRow("user with CR LF") << u"joe\r\nDELE x"_qs << u"secret"_qs << QList<QByteArray>{}
                                         << u"LOGIN-1"_qs;
        // A NUL is refused by the same rule and with the same message as a line break.
        QTest::newRow("user with NUL") << (u"joe"_qs + QChar(0)) << u"secret"_qs << QList<QByteArray>{}
                                       << u"LOGIN-1"_qs;
        // The password is checked only when its own command is due, so "USER" has already gone out
        // and been answered by then.
        QTest::newRow("password with LF") << u"joe"_qs << u"se\ncret"_qs << QList<QByteArray>{"USER joe"}
                                          << u"LOGIN-2"_qs;
        QTest::newRow("password with CR") << u"joe"_qs << u"se\rcret"_qs << QList<QByteArray>{"USER joe"}
                                          << u"LOGIN-2"_qs;
    }

    void lineBreaksInLoginFieldsAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QList<QByteArray>, transcript);
        QFETCH(QString, stage);

        Session s(0, {}, user, password);
        QVERIFY(s.started);
        // With a bad user name nothing reaches the server, so there is no command to script.
        if (!transcript.isEmpty())
            s.server.expect("USER", "331 Password required\r\n");
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceLoginError), 1);
        QVERIFY(s.Sync());

        QCOMPARE(s.server.transcript(), transcript + QList<QByteArray>{"NOOP"});
        // The error names the stage but leaves the last field empty: the refused user name or
        // password is not repeated in it.
        QCOMPARE(s.handler->lastArgs(FTP_Event::ServiceLoginError),
                 u"Command refused: it holds a line break. | "_qs + stage + u" | "_qs);
    }

    // A line break in the initial path costs only the "CWD". The login goes on as after a path the
    // server refused, and ends in the login directory.
    void lineBreakInInitialPathDropsIt()
    {
        Session s(0, u"/site\r\nDELE x"_qs);
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/home/joe"));
        // The answer to the second "PWD", which follows the dropped "CWD" just as it would follow
        // a refused one.
        s.server.expect("PWD", PathReply("/home/joe"));
        ExpectListingHeld(s.server);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        QCOMPARE(s.server.transcript(), (kLoginTranscript + QList<QByteArray>{"PWD", "PWD", "PASV"}));
        // The path in the error is shown with its line break escaped, so it stays on one line.
        QCOMPARE(s.handler->lastArgs(FTP_Event::ServiceLoginError),
                 u"Command refused: it holds a line break. | LOGIN-4 | /site\\r\\nDELE x"_qs);
    }

    void lineBreakInRawCommandIsRefused()
    {
        Session s;
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/"));
        twtest::ExpectListingRefused(s.server);
        s.connection->Connect();
        // The refused first listing raises this error. It is the sign that login and listing are
        // over and that a command of the test's own will be taken.
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // Drops the listing's error, so that the lines below can only come from the refused
        // command.
        s.handler->clear();

        s.connection->SendCommand(u"NOOP\r\nDELE important.txt"_qs);
        // Compared at once, without waiting: the refusal is raised before SendCommand() returns,
        // as no answer from the server is involved.
        QCOMPARE(s.handler->lines(),
                 QStringList{u"CommandError: 501 | Command refused: it holds a line break."_qs});
        QVERIFY(s.Sync());
        // Skips 7 commands: the 5 of the login, "PWD" and the one of the refused listing. Only the
        // "NOOP" of the sync is left, so not even the harmless first half of the command was sent.
        QCOMPARE(s.server.transcript().mid(kLoginTranscript.size() + 2), QList<QByteArray>{"NOOP"});
    }

    void passwordNeverReachesTheLog_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << u"secret"_qs;
        // Masking that looks for the word "PASS" anywhere in the line could stop at the wrong one
        // and leave the end of this password readable.
        QTest::newRow("holding the command itself") << u"PASS secret"_qs;
        // An empty password gives the same mask as any other, so the log does not show that it is
        // empty.
        QTest::newRow("empty") << QString();
        // The mask keeps its length for 200 characters too and so tells nothing about the
        // password's length.
        QTest::newRow("long") << QString(200, QLatin1Char('x'));
    }

    void passwordNeverReachesTheLog()
    {
        QFETCH(QString, password);
        Session s(0, {}, u"joe"_qs, password);
        QVERIFY(s.started);
        s.server.expect("USER", "331 Password required\r\n");
        s.server.expect("PASS", "230 Logged in\r\n");
        // Left unanswered, "FEAT" holds the login just past the password: its arrival shows that
        // "PASS" was sent, logged and accepted.
        s.server.expect("FEAT", QList<QByteArray>{});
        s.connection->Connect();
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        // The server must still get the password unchanged; only the log copy is masked.
        QCOMPARE(s.server.transcript().at(1), ("PASS " + password).toUtf8());
        QCOMPARE(s.handler->sentLogCopies().at(1), u"> PASS ***********\r"_qs);
        // An empty text is contained in every line, so that row can be checked only by the mask
        // above.
        if (!password.isEmpty()) {
            // The last six characters are enough to catch a password masked only in part: for
            // "PASS secret" they are "secret". All the recorded lines are searched, not just those
            // of commands sent.
            for (const QString& line : s.handler->lines())
                QVERIFY2(!line.contains(password.right(6)), qPrintable(line));
        }
    }

    // The trace follows the stage machine: the changes of stage, the commands
    // as their log copy shows them, the reply codes, the events raised.
    void loginIsTraced()
    {
        // The trace is off by default, but the environment variable may have switched it on for
        // the whole run; the default can be checked only without it.
        if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
            QVERIFY(!lcFtpEngine().isDebugEnabled());
        // Created before the session and so destroyed after it: the trace covers the login from
        // its first line and still has its list while the session is taken down.
        TraceRecorder trace;
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/joe"));

        // The events raised to the listener come between the machine's lines.
        QVERIFY(trace.lines.contains(u"event ServiceConnected"_qs));
        QVERIFY(trace.lines.contains(u"event ServiceReady"_qs));
        QStringList machine;
        for (const QString& line : trace.lines) {
            if (!line.startsWith(u"event "))
                machine << line;
        }
        // The machine's lines come in a fixed round: the reply's code, the change of stage, then
        // the command sent in the new stage. The eight lines cover the greeting, "USER" and "PASS"
        // with their replies and the step to "LOGIN-FEAT".
        QCOMPARE(machine.mid(0, 8), (QStringList{u"< 220"_qs, u"[LOGIN-0] -> [LOGIN-1]"_qs, u"> USER joe"_qs,
                                                     u"< 331"_qs, u"[LOGIN-1] -> [LOGIN-2]"_qs,
                                                     u"> PASS ***********"_qs, u"< 230"_qs,
                                                     u"[LOGIN-2] -> [LOGIN-FEAT]"_qs}));
        QVERIFY(trace.lines.contains(u"[LOGIN-4] -> [LIST-0]"_qs));
        for (const QString& line : trace.lines) {
            QVERIFY2(!line.contains(u"secret"_qs), qPrintable(line));
            if (!line.startsWith(u'['))
                continue;
            // Takes a change of stage apart: "[LOGIN-1] -> [LOGIN-2]" loses its outer brackets and
            // is split at "] -> [" into "LOGIN-1" and "LOGIN-2". Each must be in the list of known
            // stage names, so a misspelt or unlisted stage fails here.
            for (const QString& stage : line.mid(1, line.size() - 2).split(u"] -> ["_qs))
                QVERIFY2(std::find(FTP_StageName::All.cbegin(), FTP_StageName::All.cend(), stage)
                             != FTP_StageName::All.cend(),
                         qPrintable(line));
        }
    }

    // The verb is recognised in either case, as FTP servers take commands in both.
    void rawPassCommandIsMasked_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("upper case") << u"PASS hunter2"_qs;
        QTest::newRow("lower case") << u"pass hunter2"_qs;
    }

    void rawPassCommandIsMasked()
    {
        QFETCH(QString, command);
        Session s;
        QVERIFY(s.started);
        // Logged in and idle first: a command asked for while the login runs is refused.
        ExpectLogin(s.server);
        // The login's "PWD" and the refused listing after it lead to the idle state in which a
        // command is taken.
        s.server.expect("PWD", PathReply("/"));
        twtest::ExpectListingRefused(s.server);
        s.server.expect("PASS", "503 Already logged in.\r\n");
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        s.connection->SendCommand(command);
        QVERIFY(s.server.waitForScriptDone());

        // The command goes out just as it was given, lower case included; the log copy shows the
        // verb in upper case with the mask.
        QCOMPARE(s.server.transcript().last(), command.toUtf8());
        QCOMPARE(s.handler->sentLogCopies().last(), u"> PASS ***********\r"_qs);
    }

    // The log tells what happened: a login that stalls after its password
    // says that the login stopped, not a transfer, and the password is the
    // only thing masked.
    void stalledLoginIsLoggedAsItHappened()
    {
        // The one figure behind both the limit and the wait for it, and the "2 seconds" in the
        // expected text below; all three have to agree.
        constexpr int kLimitMs = 2000;
        Session s;
        QVERIFY(s.started);
        const twtest::ActivityLimit limit(kLimitMs);
        s.server.expect("USER", "331 Password required\r\n");
        s.server.expect("PASS", QList<QByteArray>{});
        s.connection->Connect();
        // The wait allows 30 seconds beyond the limit, so that a slow machine does not fail the
        // test.
        QVERIFY2(twtest::WaitUntil([&] { return s.handler->count(FTP_Event::CommandError) == 1; },
                                   kLimitMs + 30000),
                 qPrintable(s.server.describe()));
        QCOMPARE(s.server.transcript(), (QList<QByteArray>{"USER joe", "PASS secret"}));

        // The comparison is exact: "USER" is logged in full and nothing was sent after the stalled
        // "PASS".
        QCOMPARE(s.handler->lines({FTP_Event::CommandSent}),
                 (QStringList{u"CommandSent: > USER joe\\r | LOGIN-1"_qs,
                              u"CommandSent: > PASS ***********\\r | LOGIN-2"_qs}));
        // The reason for the stop is looked for among the lines of the server's responses, where
        // the client's own messages appear as well.
        const QString log = s.handler->lines({FTP_Event::ServerResponse}).join(u'\n');
        QVERIFY2(log.contains(u"Login stopped: nothing came from the server for 2 seconds."_qs), qPrintable(log));
        QVERIFY2(!log.contains(u"Transfer"_qs), qPrintable(log));
    }

    // Whatever the stage, a command is logged as sent, but for the secret of "PASS" and "ACCT".
    void logCopyMasksOnlySecrets_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("logged");
        QTest::newRow("password") << u"PASS hunter2"_qs << u"PASS ***********"_qs;
        // The verb is matched whatever its case and logged in upper case, so the log copy differs
        // from the command by more than its mask.
        QTest::newRow("account") << u"acct billing"_qs << u"ACCT ***********"_qs;
        QTest::newRow("no argument") << u"NOOP"_qs << u"NOOP"_qs;
        // Only the first word decides: here "PASS" is part of a file name and hides nothing.
        QTest::newRow("a name that begins with PASS") << u"SIZE PASS secret"_qs << u"SIZE PASS secret"_qs;
        // The whole verb has to match: "PASV" shares three letters with "PASS" and is logged as it
        // is.
        QTest::newRow("a verb that begins with PASS") << u"PASV"_qs << u"PASV"_qs;
    }

    void logCopyMasksOnlySecrets()
    {
        QFETCH(QString, command);
        QFETCH(QString, logged);
        Session s;
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/"));
        twtest::ExpectListingRefused(s.server);
        // The script expects the bare verb in upper case, so "acct billing" is matched as "ACCT".
        // The refusal is enough, since only the sending matters here.
        s.server.expect(command.section(u' ', 0, 0).toUpper().toUtf8(), "502 Not here.\r\n");
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        s.connection->SendCommand(command);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        // The server sees the command as given, whatever the log copy shows.
        QCOMPARE(s.server.transcript().last(), command.toUtf8());
        QCOMPARE(s.handler->sentLogCopies().last(), u"> "_qs + logged + u'\r');
    }

    // Outside a login an error reply is a command error with its code. A "500" leaves the
    // connection usable for the next command, while a "421" announces the server's end and closes
    // it.
    void errorRepliesOutsideALogin()
    {
        Session s;
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/"));
        twtest::ExpectListingRefused(s.server);
        s.server.expect("XYZ", "500 Unknown command.\r\n");
        s.server.expect("NOOP", "421 Timeout.\r\n");
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        s.handler->clear();

        s.connection->SendCommand(u"XYZ"_qs);
        // The first command's error is awaited before the second command is sent, so that each
        // reply belongs to a known command.
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        s.connection->SendCommand(u"NOOP"_qs);
        QVERIFY(s.server.waitForClientGone());

        // After the "421" the disconnection is raised before the error, so a listener that handles
        // the error already knows the connection is gone. The greeting and login lines were
        // cleared above.
        QCOMPARE(s.Events(), (QStringList{
                                 u"CommandSent: > XYZ\\r | FTP_CMD"_qs,
                                 u"CommandError: 500 | Unknown command."_qs,
                                 u"CommandSent: > NOOP\\r | FTP_CMD"_qs,
                                 u"ServiceDisconnected: -1"_qs,
                                 u"CommandError: 421 | Timeout."_qs,
                             }));
        QVERIFY(!s.connection->IsConnected());
    }

    // Whatever the server answers to "QUIT" before it closes, the listener
    // hears of the end once, and the close it was asked for is no error.
    void quitEndsInOneDisconnection_data()
    {
        // Each element is sent as a piece of its own, so a reply can be cut in two; an empty list
        // closes the connection without a word.
        QTest::addColumn<QList<QByteArray>>("answer");
        // What the connection hears last: the server's close, or the "421" after which it closes itself.
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("events");
        const QString sent = u"CommandSent: > QUIT\\r | LIST-0"_qs;
        const QString disconnected = u"ServiceDisconnected: -1"_qs;
        // The client logs the server's close under the number 102, although no such reply was
        // received.
        const QString closed = u"ServerResponse: 102 "_qs;
        QTest::newRow("221") << QList<QByteArray>{"221 Goodbye.\r\n"} << closed
                             << QStringList{sent, u"CommandResponse: Goodbye."_qs, disconnected};
        // The two pieces make one reply: the first, "221 Good", has no line end and must not be
        // reported before the rest is there.
        QTest::newRow("221 in two reads") << QList<QByteArray>{"221 Good", "bye.\r\n"} << closed
                                          << QStringList{sent, u"CommandResponse: Goodbye."_qs, disconnected};
        // Elsewhere a "421" is also a command error; after "QUIT" it is the end that was asked
        // for, so only the disconnection is raised.
        QTest::newRow("421") << QList<QByteArray>{"421 Closing control connection.\r\n"}
                             << u"ServerResponse: 421 "_qs << QStringList{sent, disconnected};
        QTest::newRow("no answer") << QList<QByteArray>{} << closed << QStringList{sent, disconnected};
    }

    void quitEndsInOneDisconnection()
    {
        QFETCH(QList<QByteArray>, answer);
        QFETCH(QString, last);
        QFETCH(QStringList, events);
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        // The connection is dropped right after the answer, so the close follows the reply closely
        // or arrives together with it.
        s.server.expectThenDrop("QUIT", answer);

        s.connection->CloseConnection(false);
        QVERIFY(s.server.waitForClientGone());
        // That the server lost its client does not mean the client has handled everything. Its
        // last log line is awaited too, or a second disconnection could come after the comparison
        // and go unseen.
        QTRY_VERIFY(s.handler->lines({FTP_Event::ServerResponse}).join(u'\n').contains(last));
        QCOMPARE(s.Events(), events);
        QVERIFY(!s.connection->IsConnected());
    }

    // The connection dropped; the next operation logs in again and goes on
    // where it would have gone. The session paths stay those of the first login.
    void nextOperationLogsInAgain()
    {
        Session s;
        QVERIFY(s.started);
        ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/"));
        ExpectListingHeld(s.server);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        // The server closes without an announcement while the listing is still held; the client
        // learns of it only from the socket.
        s.server.dropClient();
        QTRY_COMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 1);
        QVERIFY(!s.connection->IsConnected());
        s.handler->clear();

        ExpectLogin(s.server);
        // The second login lands in another directory than the first, so that the values kept from
        // the first login can be told from the new ones.
        s.server.expect("PWD", PathReply("/other"));
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/pub"));
        // The path is entered twice: the login takes "/pub" as the directory to go to, and then
        // the operation itself changes to it.
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/pub"));
        ExpectListingHeld(s.server);
        s.connection->ChangeDirectory(u"/pub"_qs);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // One update comes from the login and one from the operation, so the second marks the
        // point where the operation has got its directory.
        QTRY_COMPARE(s.handler->count(FTP_Event::CurrentPathUpdated), 2);

        QCOMPARE(s.server.connectionCount(), 2);
        // The transcript runs on across both connections; the 7 commands skipped are the first
        // login, its "PWD" and its "PASV".
        QCOMPARE(s.server.transcript().mid(kLoginTranscript.size() + 2), (kLoginTranscript + QList<QByteArray>{"PWD", "CWD /pub", "PWD", "CWD /pub", "PWD", "PASV"}));
        // The home directory event shows both logins: "/" is the root kept from the first,
        // "/other" the directory the second was given. The stage tells the two "CWD" commands
        // apart, "LOGIN-4" for the login and "LIST-0" for the operation.
        QCOMPARE(s.Events().mid(LoginEvents().size()), (QStringList{
                                                           u"CommandSent: > PWD\\r | LOGIN-3"_qs,
                                                           u"CommandResponse: \"/other\" is the current directory"_qs,
                                                           u"CommandSent: > CWD /pub\\r | LOGIN-4"_qs,
                                                           u"CommandResponse: Directory changed"_qs,
                                                           u"CommandSent: > PWD\\r | LOGIN-4"_qs,
                                                           u"CommandResponse: \"/pub\" is the current directory"_qs,
                                                           u"CurrentPathUpdated: /pub"_qs,
                                                           u"HomeDirectoryFound: / |  | /other"_qs,
                                                           u"CommandSent: > CWD /pub\\r | LIST-0"_qs,
                                                           u"CommandResponse: Directory changed"_qs,
                                                           u"CommandSent: > PWD\\r | LIST-0"_qs,
                                                           u"CommandResponse: \"/pub\" is the current directory"_qs,
                                                           u"CurrentPathUpdated: /pub"_qs,
                                                           kListingPasv,
                                                       }));
        // The last line but one of the 13 is "SYST", at index 11. Its stage shows that the new
        // login already knew it had a directory to go to.
        QCOMPARE(s.Events().at(LoginEvents(u"LOGIN-PWD"_qs).size() - 2),
                 u"CommandSent: > SYST\\r | LOGIN-PWD"_qs);
        // The root path is not moved to "/other", so paths built on it before the drop stay right.
        QCOMPARE(s.connection->ServerUserRootPath, u"/"_qs);
    }

    // A handler that opens a modal dialog runs a nested event loop. A reply
    // arriving meanwhile is handled after the handler returns, in the stage
    // the interrupted reaction leads to.
    void replyDuringANestedEventLoopWaitsForTheHandler()
    {
        Session s;
        QVERIFY(s.started);
        s.server.expect("USER", "331 Password required\r\n");
        // The script stays silent on "PASS" because the handler below has already sent the reply
        // to it.
        s.server.expect("PASS", QList<QByteArray>{});
        s.server.expect("FEAT", QList<QByteArray>{});
        bool nestedDone = false;
        // The handler acts inside the reaction to "331", before "PASS" is sent. Read at once, the
        // "230" would count as the answer to "USER" and complete the login without a password, as
        // it does for a server that needs none.
        s.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event != FTP_Event::CommandResponse || r.args != QStringList{u"Password required"_qs})
                return;
            // The connection's own socket is watched from outside, to see that the reply has
            // arrived while nobody has read it.
            auto* socket = s.connection->findChild<QSslSocket*>();
            s.server.sendRaw("230 Logged in\r\n");
            // Bytes still waiting in the socket show that the connection left them alone during
            // the nested loop. If it reads them there, the condition can fail for five seconds and
            // the flag stays false.
            nestedDone = SpinNestedLoopUntil([socket] { return socket->bytesAvailable() > 0; });
        };
        s.connection->Connect();
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QVERIFY(nestedDone);

        // "PASS" is there although its reply came early, and "FEAT" follows: the "230" was kept
        // and not lost.
        QCOMPARE(s.server.transcript(), (QList<QByteArray>{"USER joe", "PASS secret", "FEAT"}));
        // Skips the 4 lines up to the greeting: the three events and the server's response. The
        // "230" is logged in "LOGIN-2", after "PASS", which shows that it waited for the change of
        // stage.
        QCOMPARE(s.handler->lines().mid(4), (QStringList{
                                                u"CommandSent: > USER joe\\r | LOGIN-1"_qs,
                                                u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs,
                                                u"CommandResponse: Password required"_qs,
                                                u"CommandSent: > PASS ***********\\r | LOGIN-2"_qs,
                                                u"ServerResponse: 230 Logged in\\r | LOGIN-2"_qs,
                                                u"CommandResponse: Logged in"_qs,
                                                u"CommandSent: > FEAT\\r | LOGIN-FEAT"_qs,
                                            }));
    }

    // The server answers and closes while a handler is on the stack: the
    // answer, then the closing, are handled after it returns, in that order.
    // The password the login would send then finds the connection closed:
    // nothing is reported as sent.
    void closeDuringANestedEventLoopWaitsForTheHandler()
    {
        Session s;
        QVERIFY(s.started);
        s.server.expect("USER", "331 Password required\r\n");
        s.server.expect("PASS", QList<QByteArray>{});
        bool nestedDone = false;
        // Steps in at the same point as the test before, after the "331" and before "PASS" is
        // sent.
        s.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event != FTP_Event::CommandResponse || r.args != QStringList{u"Password required"_qs})
                return;
            auto* socket = s.connection->findChild<QSslSocket*>();
            s.server.sendRaw("421 Going down\r\n");
            s.server.dropClient();
            // Both have to be there before the handler returns: the unread "421" and the closed
            // socket. With only one of them the order in which they are handled would not be
            // tested.
            nestedDone = SpinNestedLoopUntil(
                [socket] { return socket->bytesAvailable() > 0 && socket->state() != QAbstractSocket::ConnectedState; });
        };
        s.connection->Connect();
        // The 102 line is logged when the close itself is handled, after the "421", so by then a
        // second disconnection would have been recorded.
        QTRY_VERIFY(s.handler->lines({FTP_Event::ServerResponse}).join(u'\n').contains(u"ServerResponse: 102 "_qs));
        QVERIFY(nestedDone);

        // The "421" and the close after it are one disconnection.
        QCOMPARE(s.handler->linesExcept({FTP_Event::ServerResponse}).mid(3), (QStringList{
                                                                                 u"CommandSent: > USER joe\\r | LOGIN-1"_qs,
                                                                                 u"CommandResponse: Password required"_qs,
                                                                                 u"ServiceDisconnected: -1"_qs,
                                                                                 u"CommandError: 421 | Going down"_qs,
                                                                             }));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated code is included at
// the end, where the class is already known.
TW_TEST_GUILESS_MAIN(TestFtpLoginScripted)
#include "tst_ftp_login_scripted.moc"
