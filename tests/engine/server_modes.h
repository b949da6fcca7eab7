#pragma once

#include "engine/ftp_protocol.h"
#include "support/ftp_account.h"
#include "support/pyftpdlib_server.h"
#include "support/vsftpd_server.h"

#include <QString>
#include <QtTest>

#include <memory>

namespace twtest {

enum class ServerKind { Pyftpdlib, Vsftpd };

struct RealServerOptions {
    // "AUTH TLS" offered; plain logins work on such a server as well.
    bool tls = true;
    bool untrustedCertificate = false;
    // Bytes a second a data connection may carry at most; 0: no limit.
    qint64 rate = 0;
    // pyftpdlib only: see PyftpdlibOptions::retrWithoutCloseNotify.
    bool retrWithoutCloseNotify = false;
    // Seconds an idle session lasts before the server ends it; 0: the server's own.
    int idleTimeout = 0;
    // pyftpdlib only: see PyftpdlibOptions::followLinks.
    bool followLinks = false;
    // pyftpdlib only: see PyftpdlibOptions::owner and group.
    QString owner{};
    QString group{};
};

// One of the two real servers, chosen by a test row.
//
//   twtest::RealServer server(kind);
//   QVERIFY2(server.start(), qPrintable(server.error()));
class RealServer {
public:
    explicit RealServer(ServerKind kind, RealServerOptions options = {})
    {
        if (kind == ServerKind::Vsftpd)
            v = std::make_unique<VsftpdServer>(
                VsftpdOptions{.tls = options.tls,
                              .untrustedCertificate = options.untrustedCertificate,
                              .maxRate = options.rate,
                              .idleTimeout = options.idleTimeout});
        else
            p = std::make_unique<PyftpdlibServer>(
                PyftpdlibOptions{.tls = options.tls, .untrustedCertificate = options.untrustedCertificate,
                                 .bandwidthLimit = options.rate,
                                 .retrWithoutCloseNotify = options.retrWithoutCloseNotify,
                                 .followLinks = options.followLinks,
                                 .idleTimeout = options.idleTimeout,
                                 .owner = options.owner,
                                 .group = options.group});
    }
    bool start() { return v ? v->start() : p->start(); }
    QString error() const { return v ? v->errorString() : p->errorString(); }
    QString log() const { return v ? v->log() : p->log(); }
    FtpAccount account() const { return v ? v->account() : p->account(); }
    // Where the login folder is on disk.
    QString root() const { return v ? v->rootPath() : p->rootPath(); }
    quint16 port() const { return account().port; }

private:
    std::unique_ptr<VsftpdServer> v;
    std::unique_ptr<PyftpdlibServer> p;
};

// The columns "server", "passive" and "protocol", and one row for each mode a
// session can run in: each server, passive and active, plain, "FTPES" (TLS on
// both connections) and "FTPS" (TLS on the control connection only).
inline void AddServerModes()
{
    QTest::addColumn<ServerKind>("server");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<qint64>("protocol");
    for (const auto& [server, name] :
         {std::pair{ServerKind::Pyftpdlib, "pyftpdlib"}, std::pair{ServerKind::Vsftpd, "vsftpd"}}) {
        for (const bool passive : {true, false}) {
            for (const auto& [protocol, pname] :
                 {std::pair{FTP_Protocol::Plain, "plain"}, std::pair{FTP_Protocol::Ftpes, "FTPES"},
                  std::pair{FTP_Protocol::Ftps, "FTPS"}})
                QTest::addRow("%s %s %s", name, passive ? "passive" : "active", pname)
                    << server << passive << FTP_StoredProtocol(protocol);
        }
    }
}

} // namespace twtest
