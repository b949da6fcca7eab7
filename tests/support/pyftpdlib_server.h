#pragma once

#include "support/ftp_account.h"
#include "support/server_process.h"

#include <QString>
#include <QTemporaryDir>

namespace twtest {

struct PyftpdlibOptions {
    // Explicit TLS ("AUTH TLS"); neither the control nor the data connection
    // has to be protected, so "PROT C" and plain logins work as well.
    bool tls = false;
    // Serve the certificate of TestCa::untrusted() instead of TestCa::trusted().
    bool untrustedCertificate = false;
    // Serve the certificate of TestCa::misnamed(): trusted, but for another host name.
    bool misnamedCertificate = false;
    // Passive data ports; 0 and 0: any free port the system gives.
    quint16 passivePortMin = 0;
    quint16 passivePortMax = 0;
    QString user = QStringLiteral("test");
    QString password = QStringLiteral("secret");
    // Bytes a second each data connection may carry at most, both ways; 0: no limit.
    qint64 bandwidthLimit = 0;
    // The user may list and fetch but not store, delete or rename: every
    // such command is refused with "550 Not enough privileges."
    bool readOnly = false;
    // With tls: a protected download's data connection ends at TCP level,
    // without TLS's close notify, and "226" follows as after a whole transfer.
    bool retrWithoutCloseNotify = false;
    // A link is listed as what it leads to, and a folder entered through a link
    // is reported by its own path, as servers that resolve links do.
    bool followLinks = false;
    // Seconds an idle session lasts before the server ends it with "421"; 0: the server's own.
    int idleTimeout = 0;
    // When set, the owner and group every entry is listed with, as servers on
    // systems whose account names hold blanks list them ("Domain Users").
    QString owner{};
    QString group{};
};

// Debian's pyftpdlib (run with /usr/bin/python3, never the python3 first on
// PATH) on 127.0.0.1, on a free port, serving a fresh temporary root to one
// user with every permission. Active mode ("PORT 127,0,0,1,...") works too.
// Stopped when destroyed, whatever the test's outcome.
//
//   twtest::PyftpdlibServer server({.tls = true});
//   QVERIFY2(server.start(), qPrintable(server.errorString()));
//   const twtest::FtpAccount account = server.account();   // 127.0.0.1, port, "test", "secret"
//   ... on a failure: qPrintable(server.log())
//
// The root folder is the login folder ("/" to the client); rootPath() is where
// it is on disk, for putting files there or checking uploads.
class PyftpdlibServer {
public:
    explicit PyftpdlibServer(PyftpdlibOptions options = {});
    ~PyftpdlibServer();
    PyftpdlibServer(const PyftpdlibServer&) = delete;
    PyftpdlibServer& operator=(const PyftpdlibServer&) = delete;

    // Starts the server and waits until it listens (timeoutMs at most). False
    // with errorString(), which includes the server's output, on failure.
    // Started again after stop(), it listens on the port it had.
    bool start(int timeoutMs = 10000);
    void stop();
    bool isRunning();

    FtpAccount account() const;
    QString rootPath() const;
    // Everything the server has logged so far (each command and reply).
    QString log() const;
    QString errorString() const;

private:
    bool fail(const QString& why);

    PyftpdlibOptions options_;
    QTemporaryDir dir_;
    ServerProcess process_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace twtest
