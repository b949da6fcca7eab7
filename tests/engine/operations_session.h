#pragma once

#include "close_watchdog_ticks.h"
#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "framework/core/host.h"
#include "recording_handler.h"
#include "scripted_session.h"
#include "support/scripted_server.h"
#include "support/wait_until.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace twtest {

// How a scripted run went: failure is empty when the end event came, the
// script was used up and nothing went unscripted.
struct ScriptedRun {
    QString failure;
    QStringList outline;
};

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
        server.expect("PWD", PathReply(path));
    }

    // The login and its listing; afterwards the transcript and the records start afresh.
    bool LogIn(const QByteArray& path)
    {
        ExpectLogin(server);
        server.expect("PWD", PathReply(path));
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

    // A raw "NOOP" answered: nothing else is waiting to go out or to be answered.
    bool Sync() { return SyncScripted(server, *connection, *handler); }

    // The events of outlineEvents, the engine's temporary folder shown as <tmp>.
    QStringList Outline() const
    {
        QStringList out = handler->lines(outlineEvents);
        if (tw::hasHost()) {
            const QString temporary = tw::host().Folder_Temporary().NativePath();
            for (QString& line : out)
                line.replace(temporary, u"<tmp>"_qs);
        }
        return out;
    }

    // Runs action, waits for its end event and checks the script: used up, nothing unscripted.
    ScriptedRun Scenario(const std::function<void()>& action, FTP_Event end)
    {
        action();
        ScriptedRun run;
        if (!WaitFor(end))
            run.failure = u"no "_qs + FTP_EventName(end) + u"; "_qs;
        else if (!server.waitForScriptDone())
            run.failure = u"the script was not used up; "_qs;
        else if (!server.unscripted().isEmpty())
            run.failure = u"unscripted commands; "_qs;
        if (!run.failure.isEmpty())
            run.failure += server.describe();
        run.outline = Outline();
        return run;
    }

    // The events that outline a run.
    QList<FTP_Event> outlineEvents{
        FTP_Event::DownloadProcessInitiated, FTP_Event::FileDownloadComplete,    FTP_Event::DownloadProcessComplete,
        FTP_Event::DownloadProcessCancelled, FTP_Event::UploadProcessInitiated,  FTP_Event::FileUploadComplete,
        FTP_Event::UploadProcessComplete,    FTP_Event::UploadProcessCancelled,  FTP_Event::DirectoryListComplete};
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
