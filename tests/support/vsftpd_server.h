#pragma once

#include "support/ftp_account.h"
#include "support/server_process.h"

#include <QString>
#include <QTemporaryDir>

namespace twtest {

struct VsftpdOptions {
    // Explicit TLS ("AUTH TLS") with the test CA's server certificate. Data
    // protection is optional ("PROT C" and "PROT P" both work); a protected data
    // connection must resume the control connection's session
    // (require_ssl_reuse=YES, the default). false: plain FTP only.
    bool tls = true;
    // Serve the certificate of TestCa::untrusted() instead of TestCa::trusted().
    bool untrustedCertificate = false;
    // The one password the anonymous login accepts.
    QString password = QStringLiteral("secret");
    // Bytes a second each transfer may carry at most; 0: no limit.
    qint64 maxRate = 0;
    // Seconds an idle session lasts before the server ends it with "421"; 0: the server's own.
    int idleTimeout = 0;
};

// Debian's vsftpd (/usr/sbin/vsftpd) with a config file of the test's own, never
// the system service, on 127.0.0.1 and a free port. It runs as the launching
// user and offers an anonymous, write-enabled login ("anonymous" with the
// password of the options) to a fresh temporary root. Passive data ports come
// from a sub-range of 23000-23999 of this instance's own. Stopped when
// destroyed, whatever the test's outcome.
//
//   twtest::VsftpdServer server;
//   QVERIFY2(server.start(), qPrintable(server.errorString()));
//   const twtest::FtpAccount account = server.account();   // 127.0.0.1, port, "anonymous", "secret"
//
// Running as the launching user, vsftpd does not chroot: after login the
// current folder is rootPath() itself, and paths on the wire are the real
// absolute paths ("PWD" answers "257 \"<rootPath()>\" ...").
class VsftpdServer {
public:
    explicit VsftpdServer(VsftpdOptions options = {});
    ~VsftpdServer();
    VsftpdServer(const VsftpdServer&) = delete;
    VsftpdServer& operator=(const VsftpdServer&) = delete;

    // Starts the server and waits until it listens (timeoutMs at most). False
    // with errorString(), which includes the server's output, on failure.
    bool start(int timeoutMs = 10000);
    void stop();
    bool isRunning();

    FtpAccount account() const;
    QString rootPath() const;
    quint16 passivePortMin() const;
    quint16 passivePortMax() const;
    // The server's output and its protocol log (every command and reply).
    QString log() const;
    QString errorString() const;

private:
    bool writeConfig(quint16 port, QString* why);
    bool listens(quint16 port) const;
    bool fail(const QString& why);

    VsftpdOptions options_;
    QTemporaryDir dir_;
    ServerProcess process_;
    quint16 port_ = 0;
    quint16 passiveMin_ = 0;
    QString error_;
};

} // namespace twtest
