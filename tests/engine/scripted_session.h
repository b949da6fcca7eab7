#pragma once

#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "support/scripted_server.h"
#include "support/wait_until.h"

#include <QtTest>

#include <memory>

namespace twtest {

inline const QByteArray kGreeting = "220 Scripted\r\n";

// The replies of a plain login up to "SYST".
inline void ExpectLogin(ScriptedServer& server)
{
    server.expect("USER", "331 Password required\r\n");
    server.expect("PASS", "230 Logged in\r\n");
    server.expect("FEAT", "211 End\r\n");
    server.expect("NOOP", "200 NOOP ok\r\n");
    server.expect("SYST", "215 UNIX Type: L8\r\n");
}

// The confirmed path that ends a login or a change of directory is followed by
// the listing's data connection: "PASV" is taken and left unanswered, so the
// connection stays in "LIST-0", its task running.
inline void ExpectListingHeld(ScriptedServer& server)
{
    server.expect("PASV", QList<QByteArray>{});
}

// As above, but "PASV" is refused: the connection stays in "LIST-0" with
// nothing in flight, free for the next task. The refusal is one CommandError.
inline void ExpectListingRefused(ScriptedServer& server)
{
    server.expect("PASV", "425 Passive mode refused\r\n");
}

inline QByteArray PathReply(const QByteArray& path)
{
    return "257 \"" + path + "\" is the current directory\r\n";
}

// Sends a raw "NOOP" and waits for its answer: whatever the connection had
// still to send has gone out by then and the script is used up.
inline bool SyncScripted(ScriptedServer& server, FTP_CommandSocket& connection, const RecordingHandler& handler)
{
    server.expect("NOOP", "200 Sync\r\n");
    connection.SendCommand(u"NOOP"_qs);
    return server.waitForScriptDone()
        && WaitUntil([&] { return handler.lastArgs(FTP_Event::CommandResponse) == u"Sync"_qs; }, 5000);
}

// A connection to a scripted server, with a listener recording its events.
struct Session {
    explicit Session(qint64 protocol = 0, const QString& initialPath = {}, const QString& user = u"joe"_qs,
                     const QString& password = u"secret"_qs)
    {
        started = server.start();
        server.setGreeting(kGreeting);
        server.setChunkPauseMs(0);
        connection = std::make_unique<FTP_CommandSocket>(
            handler, twtest::MakeAccount(u"127.0.0.1"_qs, server.port(), user, password, protocol, initialPath),
            -1);
    }

    // Sends a raw "NOOP" and waits for its answer: everything the login sent is in the transcript by then.
    bool Sync() { return SyncScripted(server, *connection, *handler); }

    // A whole plain login ending in path, its listing refused; the listener's
    // records start afresh after it.
    bool LogIn(const QByteArray& path = "/")
    {
        ExpectLogin(server);
        server.expect("PWD", PathReply(path));
        ExpectListingRefused(server);
        connection->Connect();
        const bool done = QTest::qWaitFor([&] {
            return handler->count(FTP_Event::HomeDirectoryFound) == 1 && handler->count(FTP_Event::CommandError) == 1;
        }) && server.waitForScriptDone();
        handler->clear();
        return done;
    }

    QStringList Events() const { return handler->linesExcept({FTP_Event::ServerResponse}); }

    ScriptedServer server;
    bool started = false;
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    std::unique_ptr<FTP_CommandSocket> connection;
};

} // namespace twtest
