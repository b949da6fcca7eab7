#pragma once

#include "scripted_session.h"

#include <QtTest>

#include <optional>

// What the scripted transfer and walk suites share: the wait for a run's end,
// a login ending in a home folder after its listing, and the script of a
// download's start.
namespace twtest {

inline constexpr int kTransfersWaitMs = 15000;

// The login and the (empty) listing that follows it, ending in home.
inline bool LogIn(twtest::Session& s, const QByteArray& home = "/")
{
    twtest::ExpectLogin(s.server);
    s.server.expect("PWD", twtest::PathReply(home));
    s.server.expectPassiveListing();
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
    server.expectPasv();
    if (resumeAt)
        server.expect("REST " + QByteArray::number(*resumeAt), "350 Restarting.\r\n");
}

} // namespace twtest
