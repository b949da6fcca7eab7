#pragma once

#include "scripted_session.h"

#include <QtTest>

#include <optional>

// What the scripted transfer suites share: the wait for a run's end, the
// reply to "PASV", a login ending in "/" after its listing, and the script
// of a download's start.
namespace twtest {

inline constexpr int kTransfersWaitMs = 15000;

inline QByteArray Pasv(ScriptedServer& server)
{
    return ScriptedServer::pasvReply("127,0,0,1", server.listenForTransfer());
}

// The login and the listing that follows it, ending in "/".
inline bool LogIn(twtest::Session& s)
{
    twtest::ExpectLogin(s.server);
    s.server.expect("PWD", twtest::PathReply("/"));
    s.server.expect("PASV", Pasv(s.server));
    s.server.expect("TYPE A", "200 Type set to A.\r\n");
    s.server.expectPassiveSend("LIST -al", QByteArray());
    s.connection->Connect();
    const bool done = QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1; }, kTransfersWaitMs);
    s.handler->clear();
    return done && s.server.waitForScriptDone();
}

// The script of a download of name from "/" (text when its name ends in
// ".txt"): what "SIZE" announces, and the offset of "REST" when it resumes.
inline void ExpectDownload(ScriptedServer& server, const QByteArray& name, qsizetype size, std::optional<qint64> resumeAt)
{
    const bool text = name.endsWith(".txt");
    server.expect(text ? "TYPE A" : "TYPE I", "200 Type set.\r\n");
    server.expect("SIZE " + name,
                  text ? QByteArray("550 SIZE not allowed in ASCII mode.\r\n")
                       : "213 " + QByteArray::number(size) + "\r\n");
    server.expect("PASV", Pasv(server));
    if (resumeAt)
        server.expect("REST " + QByteArray::number(*resumeAt), "350 Restarting.\r\n");
}

} // namespace twtest
