/*
 * Checks how FTP_CommandSocket moves between its named stages, which commands it sends in answer
 * to replies, and which events it reports. Cases that need no server build an Offline connection;
 * the others use a Session, whose scripted server answers expected commands and keeps a
 * transcript. LogIn leaves the handler without records, so later counts cover only what the test
 * itself caused. Replies arrive through the event loop, so tests wait with QTRY or
 * waitForScriptDone before comparing. To show that nothing more follows, Sync first runs a "NOOP"
 * through the connection, which gives a stray command time to appear.
 */
#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "scripted_session.h"

#include "framework/core/exceptions.h"
#include "framework/core/host.h"
#include "framework/core/services.h"

#include <QTcpServer>
#include <QtTest>

#include <optional>

#include "support/test_main.h"

using twtest::PathReply;
using twtest::RecordingHandler;
using twtest::Session;

namespace {

// A connection made but not opened; a test that wants a socket calls Connect itself. The protocol
// numbers are those named in forcedCloseReportsTheDisconnection_data: 0 plain, 1 FTPES, 2 FTPS.
// The port matters only to a test that connects.
struct Offline {
    explicit Offline(qint64 protocol = 0, quint16 port = 21)
        : connection(handler, twtest::MakeAccount(u"127.0.0.1"_qs, port, u"joe"_qs, u"secret"_qs, protocol), -1)
    {
    }
    // Must stay declared before connection: members are built in declaration order, and the
    // connection's constructor is handed this pointer.
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    FTP_CommandSocket connection;
};

// Collects what the engine reports to the error log.
class RecordingHost : public tw::Host {
public:
    // Joins place and kind into one line, so a test can compare the whole log as a list of
    // strings.
    void Log_Exception(const QString& location, const QString& kind) override { logged.append(location + u" | "_qs + kind); }
    tw::FolderItem Folder_Temporary() const override { return {}; }
    QString Prefs_TextFile_Ext() const override { return {}; }
    QStringList logged;
};

} // namespace

class TestFtpCommandSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newConnectionWaitsForItsGreeting()
    {
        Offline o;
        QCOMPARE(o.connection.GetCurrentStage(), u"LOGIN-0"_qs);
        QVERIFY(!o.connection.IsConnected());
        QCOMPARE(o.connection.ParentTargetRowIndex, -1);
        QVERIFY(o.handler->records().isEmpty());
    }

    void currentTask_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("task");
        // The task is the stage up to its first hyphen, however many follow: "STOR-SETDIR-3-CWD"
        // gives "STOR". A stage without a hyphen, such as "FTP_CMD", is its own task.
        QTest::newRow("login step") << u"LOGIN-4"_qs << u"LOGIN"_qs;
        QTest::newRow("step with hyphens") << u"STOR-SETDIR-3-CWD"_qs << u"STOR"_qs;
        QTest::newRow("raw command") << u"FTP_CMD"_qs << u"FTP_CMD"_qs;
        QTest::newRow("unknown") << u"NOSUCH-STAGE"_qs << u"NOSUCH"_qs;
    }

    // A stage without a branch only becomes the current stage.
    void currentTask()
    {
        QFETCH(QString, stage);
        QFETCH(QString, task);
        Offline o;
        o.connection.Run(stage);
        QCOMPARE(o.connection.GetCurrentStage(), stage);
        QCOMPARE(o.connection.GetCurrentTask(), task);
        // An empty stage is no change: the connection stays in the stage it had, and still reports
        // nothing.
        o.connection.Run({});
        QCOMPARE(o.connection.GetCurrentStage(), stage);
        QVERIFY(o.handler->records().isEmpty());
    }

    void forcedCloseReportsTheDisconnection_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::newRow("plain") << qint64(0);
        QTest::newRow("FTPES") << qint64(1);
        QTest::newRow("FTPS") << qint64(2);
    }

    // Also on a connection that is not open; with nothing running, nothing
    // else is told, protected or not.
    void forcedCloseReportsTheDisconnection()
    {
        QFETCH(qint64, protocol);
        Offline o(protocol);
        o.connection.CloseConnection(true);
        QCOMPARE(o.handler->lines(), (QStringList{u"ServiceDisconnected: -1"_qs}));
    }

    void closedConnectionIgnoresQuitAndAbort()
    {
        Offline o;
        // Without force, closing a connection that was never opened stays silent, unlike the
        // forced close above, which reports "ServiceDisconnected" even then.
        o.connection.CloseConnection(false);
        o.connection.AbortProcess();
        QVERIFY(o.handler->records().isEmpty());
    }

    // Nothing is reported as sent that never left: a command on a closed
    // connection is reported as the closed connection it is.
    void commandOnAClosedConnectionIsNotSent()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        s.server.dropClient();
        // The server's close is noticed only when the event loop runs, so the command must wait
        // until the connection knows it is closed.
        QTRY_VERIFY(!s.connection->IsConnected());
        // Drops what the server's close has already reported, so that the one
        // "ServiceDisconnected" counted below is the answer to SendCommand.
        s.handler->clear();
        s.connection->SendCommand(u"NOOP"_qs);
        QCOMPARE(s.handler->count(FTP_Event::CommandSent), 0);
        QCOMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 1);
    }

    void refusedConnectionIsASocketError()
    {
        // Listening without a port number lets the system pick a free one; once the probe is
        // closed nothing listens there, so connecting to it is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        Offline o(0, port);
        o.connection.Connect();
        QTRY_COMPARE(o.handler->count(FTP_Event::SocketError), 1);
        QCOMPARE(o.handler->lines({FTP_Event::SocketError}),
                 QStringList{u"SocketError: "_qs + QString::number(QAbstractSocket::ConnectionRefusedError)});
        // The response with the same error code is the first record, so it is told ahead of the
        // "SocketError".
        QVERIFY(o.handler->lines().first().startsWith(u"ServerResponse: "_qs
                                                      + QString::number(QAbstractSocket::ConnectionRefusedError)));
        // A connection that never opened has no end to report, and its stage still waits for the
        // greeting.
        QCOMPARE(o.handler->count(FTP_Event::ServiceDisconnected), 0);
        QCOMPARE(o.connection.GetCurrentStage(), u"LOGIN-0"_qs);
    }

    void initialPathGivenBeforeConnecting()
    {
        // The account carries a path of its own here, so the test also shows that SetInitialPath
        // wins over it: "/from/record" is never sent.
        Session s(0, u"/from/record"_qs);
        QVERIFY(s.started);
        twtest::ExpectLogin(s.server);
        s.server.expect("PWD", PathReply("/"));
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/other"));
        s.connection->SetInitialPath(u"/other"_qs);
        s.connection->Connect();
        QTRY_COMPARE(s.handler->count(FTP_Event::HomeDirectoryFound), 1);
        // Index 6 is the seventh command: the login's own commands and the first "PWD" come before
        // it.
        QCOMPARE(s.server.transcript().at(6), QByteArray("CWD /other"));
        QCOMPARE(s.connection->GetCurrentPath(), u"/other"_qs);
    }

    void changeDirectoryOnAnOpenConnection()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/joe"));
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/home/joe/site"));
        // The listing is held after "PASV", which keeps the connection in "LIST-0" long enough for
        // the stage to be compared.
        twtest::ExpectListingHeld(s.server);
        s.connection->ChangeDirectory(u"site"_qs);
        QTRY_COMPARE(s.handler->count(FTP_Event::CurrentPathUpdated), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        // Skips the seven commands of the login. The relative name goes out as given; the full
        // path is taken from the reply to "PWD", not put together from the old path and "site".
        QCOMPARE(s.server.transcript().mid(7), (QList<QByteArray>{"CWD site", "PWD", "PASV"}));
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/joe/site"_qs);
        QCOMPARE(s.connection->GetCurrentStage(), u"LIST-0"_qs);
    }

    // A refused "CWD" outside a login is reported as a command error, and
    // ends there: no listing follows without its data connection.
    void refusedChangeOfDirectoryIsACommandError()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/joe"));
        s.server.expect("CWD", "550 No such directory.\r\n");
        s.connection->ChangeDirectory(u"nope"_qs);
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandError), 1);
        QVERIFY(s.Sync());
        // Only the first two events belong to the change of directory; those after them come from
        // Sync.
        QCOMPARE(s.Events().mid(0, 2), (QStringList{u"CommandSent: > CWD nope\\r | LIST-0"_qs,
                                                    u"CommandError: 550 | No such directory."_qs}));
        // A "PWD" or "PASV" sent after the refusal would show up here, as neither was scripted.
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QCOMPARE(s.connection->GetCurrentPath(), u"/home/joe"_qs);
    }

    void directoryConfirmation_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("confirming");
        QTest::addColumn<QString>("after");
        // The confirming stage is the stage's name with "-CWD" added. Some stages then return to
        // themselves, while others move on: "STOR-SETDIR-3" goes through "STOR-SETDIR-3-CWD" to
        // "STOR-0".
        QTest::newRow("STOR-SETDIR") << u"STOR-SETDIR"_qs << u"STOR-SETDIR-CWD"_qs << u"STOR-SETDIR"_qs;
        QTest::newRow("STOR-SETDIR-3") << u"STOR-SETDIR-3"_qs << u"STOR-SETDIR-3-CWD"_qs << u"STOR-0"_qs;
        QTest::newRow("STOR-END") << u"STOR-END"_qs << u"STOR-END-CWD"_qs << u"STOR-END"_qs;
        QTest::newRow("RETR-UPD") << u"RETR-UPD"_qs << u"RETR-UPD-CWD"_qs << u"RETR-DONE"_qs;
        QTest::newRow("RETR-END") << u"RETR-END"_qs << u"RETR-END-CWD"_qs << u"RETR-END"_qs;
        // The deletion, batch and folder-size stages run steps of their own;
        // their confirmations are followed command by command in tst_ftp_operations_scripted.
    }

    // A "CWD" is confirmed with "PWD" in a stage of its own; the "257" sets the
    // path silently and goes on with the operation's next stage.
    void directoryConfirmation()
    {
        QFETCH(QString, stage);
        QFETCH(QString, confirming);
        QFETCH(QString, after);
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        // An empty list of replies makes the server take "PWD" and stay silent, so the confirming
        // stage can be seen before the "257" is sent by hand.
        s.server.expect("PWD", QList<QByteArray>{});
        s.connection->Run(stage);
        // No "CWD" was sent: Run only sets the stage, and this reply is handled as if it answered
        // one.
        s.server.sendRaw("250 Directory changed\r\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.connection->GetCurrentStage(), confirming);
        s.server.sendRaw(PathReply("/there"));
        QTRY_COMPARE(s.connection->GetCurrentPath(), u"/there"_qs);

        QCOMPARE(s.connection->GetCurrentStage(), after);
        QCOMPARE(s.handler->count(FTP_Event::CurrentPathUpdated), 0);
        QCOMPARE(s.handler->lines({FTP_Event::CommandSent}), QStringList{u"CommandSent: > PWD\\r | "_qs + confirming});
    }

    void confirmationIsNotNeededAfterDeleteChangeOrRename_data()
    {
        QTest::addColumn<QString>("stage");
        // "DEL-DONE" and "BATCH-DONE" go on with their runs: see tst_ftp_operations_scripted.
        QTest::newRow("RNFR-2") << u"RNFR-2"_qs;
    }

    void confirmationIsNotNeededAfterDeleteChangeOrRename()
    {
        QFETCH(QString, stage);
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        s.connection->Run(stage);
        s.server.sendRaw("250 Done\r\n");
        QTRY_COMPARE(s.handler->count(FTP_Event::CommandResponse), 1);
        QVERIFY(s.Sync());
        QCOMPARE(s.server.transcript().last(), QByteArray("NOOP"));
        // The single command sent is the "NOOP" of Sync, so the "250" led to no "PWD".
        QCOMPARE(s.handler->count(FTP_Event::CommandSent), 1);
    }

    void pathRepliesToRawCommands_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("path");
        QTest::newRow("quoted") << QByteArray("257 \"/a b/c\" is current\r\n") << u"/a b/c"_qs;
        // A "257" without quotes yields an empty path, which is still reported and replaces
        // "/home/joe" as the current path.
        QTest::newRow("without quotes") << QByteArray("257 /a/b\r\n") << QString();
    }

    void pathRepliesToRawCommands()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, path);
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/joe"));
        s.server.expect("PWD", reply);
        s.connection->SendCommand(u"PWD"_qs);
        QTRY_COMPARE(s.handler->count(FTP_Event::CurrentPathUpdated), 1);
        QCOMPARE(s.handler->lastArgs(FTP_Event::CurrentPathUpdated), path);
        QCOMPARE(s.connection->GetCurrentPath(), path);
        QCOMPARE(s.connection->GetCurrentStage(), u"FTP_CMD"_qs);
    }

    void rawChangeOfDirectoryIsConfirmed()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn("/home/joe"));
        s.server.expect("CWD", "250 Directory changed\r\n");
        s.server.expect("PWD", PathReply("/tmp"));
        twtest::ExpectListingHeld(s.server);
        s.connection->SendCommand(u"CWD /tmp"_qs);
        QTRY_COMPARE(s.handler->count(FTP_Event::CurrentPathUpdated), 1);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        // A raw "CWD" gets the same "PWD" and listing as ChangeDirectory, although the user typed
        // it as a command.
        QCOMPARE(s.server.transcript().mid(7), (QList<QByteArray>{"CWD /tmp", "PWD", "PASV"}));
        QCOMPARE(s.connection->GetCurrentPath(), u"/tmp"_qs);
    }

    void sizeReplySetsTheFileSize()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        // The size is far above 4294967295, so it would be cut if it passed through a 32-bit
        // number on its way to FileSize.
        s.server.expect("SIZE", "213 9876543210123\r\n");
        s.connection->SendCommand(u"SIZE big.iso"_qs);
        QTRY_COMPARE(s.connection->FileSize, 9876543210123);
        QCOMPARE(s.handler->lastArgs(FTP_Event::CommandResponse), u"9876543210123"_qs);
    }

    // A failure of one of the five kinds inside a reaction is logged; the reply
    // is not handled a second time and the next one is handled as usual.
    void failingReactionIsLoggedAndTheNextReplyHandled()
    {
        RecordingHost host;
        // Held in an optional so the replacement can be ended before the comparisons. The host is
        // declared first and so outlives it, even when a check returns early.
        std::optional<tw::ScopedService<tw::Host>> useHost(std::in_place, host);
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        s.handler->onEvent = [](const RecordingHandler::Record& r) {
            // Only the text "Bad" throws, so the reply to the later "NOOP" from Sync passes
            // through the same handler unharmed.
            if (r.event == FTP_Event::CommandResponse && r.args == QStringList{u"Bad"_qs})
                throw tw::NilObjectException();
        };
        s.server.expect("NOOP", "200 Bad\r\n");
        s.connection->SendCommand(u"NOOP"_qs);
        QTRY_COMPARE(host.logged.size(), 1);
        QVERIFY(s.Sync());
        useHost.reset();

        QCOMPARE(host.logged, QStringList{u"[FTP_CommandSocket] FTP_ReadParse (method) | Nil Object Exception"_qs});
        // One response for "Bad" and one for Sync; handling the failed reply again would make
        // three.
        QCOMPARE(s.handler->count(FTP_Event::CommandResponse), 2);
    }

    // A handler may close and destroy the connection in the middle of a reaction.
    void handlerMayDestroyTheConnection()
    {
        Session s;
        QVERIFY(s.started);
        s.server.expect("USER", "530 Not allowed.\r\n");
        s.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event == FTP_Event::ServiceLoginError) {
                s.connection->CloseConnection(true);
                // Destroys the connection while its own code is still calling this handler, so
                // that code must not touch its members once the handler returns. The forced close
                // comes first because it reports the disconnection expected last.
                s.connection.reset();
            }
        };
        s.connection->Connect();
        QTRY_VERIFY(!s.connection);
        QVERIFY(s.server.waitForClientGone());
        QCOMPARE(s.handler->lines().mid(s.handler->lines().size() - 2),
            (QStringList{u"ServiceLoginError: Not allowed. | LOGIN-1 | "_qs, u"ServiceDisconnected: -1"_qs}));
    }

    // Reset empties the work queues only: the connection and its stage stay.
    void resetKeepsTheConnectionAndStage()
    {
        Session s;
        QVERIFY(s.started);
        QVERIFY(s.LogIn());
        // Sets a stage that differs from the one the login ended in, so a Reset that changed the
        // stage would be noticed.
        s.connection->Run(u"LOGIN-4"_qs);
        s.connection->Reset();
        QCOMPARE(s.connection->GetCurrentStage(), u"LOGIN-4"_qs);
        QVERIFY(s.connection->IsConnected());
        QVERIFY(s.handler->records().isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpCommandSocket)
#include "tst_ftp_command_socket.moc"
