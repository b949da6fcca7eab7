#pragma once

#include "close_watchdog_ticks.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_protocol.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "server_modes.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace twtest {

struct RealSessionOptions {
    // The account's protocol as the accounts file stores it; the server offers
    // "AUTH TLS" whenever the protocol is a protected one.
    qint64 protocol = FTP_StoredProtocol(FTP_Protocol::Plain);
    bool passive = true;
    // Ticks the close watchdog this often besides its own timer; 0 leaves it at its own pace.
    int watchdogTickMs = 0;
    // pyftpdlib only: see PyftpdlibOptions::followLinks.
    bool followLinks = false;
    // pyftpdlib only: see PyftpdlibOptions::owner and group.
    QString owner{};
    QString group{};
};

// A connection to one of the two real servers, with a listener recording its
// events and a temporary folder of the engine's own:
//
//   twtest::RealSession s(kind);
//   QVERIFY2(s.Start(), qPrintable(s.error));
//   ... files on s.Disk(...) ...
//   QVERIFY2(s.Connect(), qPrintable(s.Log()));
struct RealSession {
    static constexpr int kWaitMs = 60000;

    explicit RealSession(ServerKind kind, RealSessionOptions options = {})
        : options(options),
          server(kind, {.tls = FTP_ProtocolFromStored(options.protocol) != FTP_Protocol::Plain,
                        .followLinks = options.followLinks,
                        .owner = options.owner,
                        .group = options.group})
    {
    }

    bool Start()
    {
        const bool ok = server.start();
        error = server.error();
        account = server.account();
        root = server.root();
        return ok;
    }

    // Logs in; the login ends with a listing of the login folder. Afterwards
    // home is that folder and the records start afresh.
    bool Connect()
    {
        auto record = MakeAccount(account.host, account.port, account.user, account.password, options.protocol);
        record->TransferMode = options.passive;
        connection = std::make_unique<FTP_CommandSocket>(handler, record, -1);
        if (options.watchdogTickMs > 0)
            watchdogTicks = std::make_unique<CloseWatchdogTicks>(connection.get(), options.watchdogTickMs);
        connection->Connect();
        if (!WaitFor(FTP_Event::DirectoryListComplete))
            return false;
        home = connection->GetCurrentPath();
        handler->clear();
        return true;
    }

    bool WaitFor(FTP_Event event, int count = 1)
    {
        return WaitUntil([&] { return handler->count(event) >= count; }, kWaitMs);
    }

    // A raw "NOOP" answered: every reply to what went before has arrived. The
    // answer to an interrupted transfer may come in the same read as the
    // "NOOP"'s and hide it (only a read's last line counts), so it is asked again.
    bool Sync()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const int before = handler->count(FTP_Event::CommandResponse);
            connection->SendCommand(u"NOOP"_qs);
            const bool answered = WaitUntil(
                [&] {
                    const QString last = handler->lastArgs(FTP_Event::CommandResponse);
                    return handler->count(FTP_Event::CommandResponse) > before
                        && (last.contains(u"noop"_qs, Qt::CaseInsensitive) || last.contains(u"nothin"_qs));
                },
                5000);
            if (answered)
                return true;
        }
        return false;
    }

    // The commands the engine sent since the records were last cleared.
    QStringList Commands() const
    {
        QStringList out;
        for (const RecordingHandler::Record& r : handler->records()) {
            if (r.event == FTP_Event::CommandSent)
                out << r.args.value(0).mid(2).chopped(2); // "> " and the escaped CR
        }
        return out;
    }

    // Where a file of the login folder is on disk, and on the server.
    QString Disk(const QString& relative) const { return QDir(root).filePath(relative); }
    QString Remote(const QString& name) const { return (home.endsWith(u'/') ? home : home + u'/') + name; }

    QString Log() const { return handler->lines().join(u'\n') + u"\n--- server ---\n"_qs + server.log(); }

    RealSessionOptions options;
    TransferHost host;
    RealServer server;
    FtpAccount account;
    QString root;
    QString home;
    QString error;
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    std::unique_ptr<FTP_CommandSocket> connection;
    std::unique_ptr<CloseWatchdogTicks> watchdogTicks;
};

// The column "server" with a row for each real server.
inline void AddServers()
{
    QTest::addColumn<ServerKind>("server");
    QTest::newRow("pyftpdlib") << ServerKind::Pyftpdlib;
    QTest::newRow("vsftpd") << ServerKind::Vsftpd;
}

} // namespace twtest
