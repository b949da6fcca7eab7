#pragma once

#include "close_watchdog_ticks.h"
#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "support/scripted_server.h"
#include "support/wait_until.h"

#include <QtTest>

#include <memory>

namespace twtest {

// A scripted connection in active mode, logged in to a chosen folder, for
// following an operation command by command. Every listing goes out as
// "PORT", "TYPE A", "LIST -al" over an active data connection, and each
// listing ends a moment after its data connection has closed.
struct OperationsSession {
    OperationsSession()
    {
        started = server.start();
        server.setGreeting("220 Scripted\r\n");
        server.setChunkPauseMs(0);
        auto account = MakeAccount(u"127.0.0.1"_qs, server.port(), u"joe"_qs, u"secret"_qs, 0);
        account->TransferMode = false;
        connection = std::make_unique<FTP_CommandSocket>(handler, account, -1);
        watchdogTicks = std::make_unique<CloseWatchdogTicks>(connection.get(), 5);
    }

    void ExpectListing(const QByteArray& lines = {})
    {
        server.expectPort();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expectActiveSend("LIST -al", lines);
    }

    void ExpectCwd(const QByteArray& argument, const QByteArray& path)
    {
        server.expect("CWD " + argument, "250 Directory changed.\r\n");
        server.expect("PWD", "257 \"" + path + "\" is the current directory\r\n");
    }

    // The login and its listing; afterwards the transcript and the records start afresh.
    bool LogIn(const QByteArray& path)
    {
        server.expect("USER", "331 Password required\r\n");
        server.expect("PASS", "230 Logged in\r\n");
        server.expect("FEAT", "211 End\r\n");
        server.expect("NOOP", "200 NOOP ok\r\n");
        server.expect("SYST", "215 UNIX Type: L8\r\n");
        server.expect("PWD", "257 \"" + path + "\" is the current directory\r\n");
        ExpectListing();
        connection->Connect();
        const bool done = WaitUntil([&] { return handler->count(FTP_Event::DirectoryListComplete) == 1; }, 10000);
        loginCommands = server.transcript().size();
        handler->clear();
        return done && server.pendingSteps() == 0;
    }

    // The commands sent since the login, "PORT" without its address.
    QList<QByteArray> Commands() const
    {
        QList<QByteArray> out = server.transcript().mid(loginCommands);
        for (QByteArray& line : out) {
            if (line.startsWith("PORT "))
                line = "PORT";
        }
        return out;
    }

    // The events without the chatter of the control connection.
    QStringList Events() const
    {
        return handler->linesExcept({FTP_Event::ServerResponse, FTP_Event::CommandResponse, FTP_Event::CommandSent,
                                     FTP_Event::DataTransferResponse, FTP_Event::CurrentPathUpdated});
    }

    bool WaitFor(FTP_Event event, int count = 1)
    {
        return WaitUntil([&] { return handler->count(event) >= count; }, 10000);
    }

    ScriptedServer server;
    bool started = false;
    qsizetype loginCommands = 0;
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    std::unique_ptr<FTP_CommandSocket> connection;
    std::unique_ptr<CloseWatchdogTicks> watchdogTicks;
};

inline QByteArray FileLine(const QByteArray& name, int size = 5)
{
    return "-rw-r--r-- 1 u g " + QByteArray::number(size) + " Jan  1 2024 " + name + "\r\n";
}

inline QByteArray FolderLine(const QByteArray& name)
{
    return "drwxr-xr-x 2 u g 4096 Jan  1 2024 " + name + "\r\n";
}

} // namespace twtest
