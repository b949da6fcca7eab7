/*
 * Runs a private vsftpd process for a test: start() writes a config and a password file into a
 * temporary folder, launches the program and polls until a listening socket on the chosen port
 * belongs to that process. The port is picked before the server binds it, so another program can
 * take it in between; that shows as an early exit and leads to another round with a new port.
 * Failures in start() go through fail(), which stops the process and adds its output to the error
 * text. account() has a usable port only after start() returned true.
 */
#include "support/vsftpd_server.h"

#include "support/socket_owners.h"
#include "support/test_ca.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <unistd.h>

namespace twtest {

namespace {

constexpr int StartAttempts = 3;

const QString Vsftpd = QStringLiteral("/usr/sbin/vsftpd");

// Passive ports below the system's ephemeral range (32768 and up), so that no
// outgoing connection holds them; each instance takes a block of its own.
constexpr int PassiveBase = 23000;
constexpr int PassiveBlock = 20;
constexpr int PassiveBlocks = 50;

// Mixes the process id with a per-process counter, so that instances in one process and in
// parallel ones spread over the blocks. With pid 1001 the first instance gets (7007 + 0) % 50 = 7,
// so 23000 + 7 * 20 = 23140, and the next one 23160. The highest block starts at 23980 and ends at
// 23999.
quint16 nextPassiveBlock()
{
    static int counter = 0;
    const int block = int((qint64(::getpid()) * 7 + counter++) % PassiveBlocks);
    return quint16(PassiveBase + block * PassiveBlock);
}

// A port that was free a moment ago; vsftpd cannot be told to pick one itself.
quint16 freePort()
{
    // The probe closes when it goes out of scope, which releases the port for vsftpd. A result of
    // 0 means that listening failed; start() gives up on it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// The passive block is drawn once per instance, so further rounds in start() keep it while the
// listening port changes.
VsftpdServer::VsftpdServer(VsftpdOptions options)
    : options_(std::move(options))
    , dir_(QDir::tempPath() + u"/tw-vsftpd-XXXXXX"_qs)
    , passiveMin_(nextPassiveBlock())
{
}

// Members are destroyed in reverse order of declaration: process_ goes before dir_, while the
// folder with its config and logs still exists.
VsftpdServer::~VsftpdServer() = default;

bool VsftpdServer::fail(const QString& why)
{
    // Stopped before log() reads the files, so that the text also holds what the server wrote
    // last.
    process_.stop();
    error_ = u"vsftpd test server: "_qs + why;
    const QString output = log();
    if (!output.isEmpty())
        error_ += u"\n--- server output ---\n"_qs + output;
    return false;
}

// Called once per round, since the port differs each time; Truncate replaces the files of the
// round before. A failure is told through why, and the caller passes it to fail().
bool VsftpdServer::writeConfig(quint16 port, QString* why)
{
    QStringList lines{
        u"listen=YES"_qs,
        u"listen_ipv6=NO"_qs,
        u"listen_address=127.0.0.1"_qs,
        u"listen_port="_qs + QString::number(port),
        u"background=NO"_qs,
        u"run_as_launching_user=YES"_qs,
        u"seccomp_sandbox=NO"_qs,
        u"secure_chroot_dir="_qs + dir_.filePath(u"empty"_qs),
        u"local_enable=NO"_qs,
        u"anonymous_enable=YES"_qs,
        u"anon_root="_qs + rootPath(),
        // The anonymous login takes exactly the listed password.
        u"no_anon_password=NO"_qs,
        u"secure_email_list_enable=YES"_qs,
        u"email_password_file="_qs + dir_.filePath(u"passwords"_qs),
        u"write_enable=YES"_qs,
        u"anon_upload_enable=YES"_qs,
        u"anon_mkdir_write_enable=YES"_qs,
        u"anon_other_write_enable=YES"_qs,
        u"anon_world_readable_only=NO"_qs,
        u"anon_umask=022"_qs,
        u"pasv_enable=YES"_qs,
        u"pasv_min_port="_qs + QString::number(passivePortMin()),
        u"pasv_max_port="_qs + QString::number(passivePortMax()),
        u"port_enable=YES"_qs,
        u"xferlog_enable=YES"_qs,
        u"xferlog_file="_qs + dir_.filePath(u"xferlog"_qs),
        u"vsftpd_log_file="_qs + dir_.filePath(u"vsftpd.log"_qs),
        u"dual_log_enable=YES"_qs,
        u"log_ftp_protocol=YES"_qs,
    };
    if (options_.tls) {
        const TestCa& ca = options_.untrustedCertificate ? TestCa::untrusted() : TestCa::trusted();
        if (!ca.isValid()) {
            *why = ca.errorString();
            return false;
        }
        // vsftpd refuses TLS to anonymous sessions unless allow_anon_ssl is on. With the force
        // options off, the client chooses whether to protect its login and its data.
        lines << u"ssl_enable=YES"_qs << u"rsa_cert_file="_qs + ca.serverCertificatePath()
              << u"rsa_private_key_file="_qs + ca.serverKeyPath() << u"allow_anon_ssl=YES"_qs
              << u"force_anon_logins_ssl=NO"_qs << u"force_anon_data_ssl=NO"_qs << u"force_local_logins_ssl=NO"_qs
              << u"force_local_data_ssl=NO"_qs << u"require_ssl_reuse=YES"_qs;
    } else {
        lines << u"ssl_enable=NO"_qs;
    }
    // A rate or time-out of 0 or below writes no line, which leaves vsftpd's own default in force.
    if (options_.maxRate > 0)
        lines << u"anon_max_rate="_qs + QString::number(options_.maxRate);
    if (options_.idleTimeout > 0)
        lines << u"idle_session_timeout="_qs + QString::number(options_.idleTimeout);

    QFile config(dir_.filePath(u"vsftpd.conf"_qs));
    QFile passwords(dir_.filePath(u"passwords"_qs));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || config.write((lines.join(u'\n') + u'\n').toUtf8()) < 0) {
        *why = u"cannot write "_qs + config.fileName() + u": "_qs + config.errorString();
        return false;
    }
    // vsftpd reads one password per line. Both files are closed when this method returns, so their
    // content is written out before start() launches the server.
    if (!passwords.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || passwords.write(options_.password.toUtf8() + '\n') < 0) {
        *why = u"cannot write "_qs + passwords.fileName() + u": "_qs + passwords.errorString();
        return false;
    }
    return true;
}

// Checks the owner as well as the port: a foreign program that took the port first would otherwise
// pass for the server. No connection is made, so polling leaves no session in the server's log.
bool VsftpdServer::listens(quint16 port) const
{
    const QList<QByteArray> inodes = LoopbackSocketInodes(port, "0A");
    return !inodes.isEmpty() && OwnsSocket(process_.pid(), inodes.first());
}

bool VsftpdServer::start(int timeoutMs)
{
    if (!dir_.isValid())
        return fail(u"cannot make a temporary folder: "_qs + dir_.errorString());
    if (!QDir().mkpath(rootPath()) || !QDir().mkpath(dir_.filePath(u"empty"_qs)))
        return fail(u"cannot make the root folders in "_qs + dir_.path());

    // One deadline for all rounds together; a retry gets only the time that is left.
    const QDeadlineTimer deadline(timeoutMs);
    // Another program may take the free port before vsftpd binds it: try again then.
    for (int attempt = 1;; ++attempt) {
        const quint16 port = freePort();
        if (port == 0)
            return fail(u"no free port on 127.0.0.1"_qs);
        QString why;
        if (!writeConfig(port, &why))
            return fail(why);
        if (!process_.start(Vsftpd, {dir_.filePath(u"vsftpd.conf"_qs)}, dir_.filePath(u"output.txt"_qs),
                            dir_.path()))
            return fail(process_.errorString());
        // Left in three ways: the server listens, it exits (the output then tells why), or the
        // time is up.
        for (;;) {
            if (listens(port)) {
                port_ = port;
                return true;
            }
            // The wait for an exit also paces the polling.
            if (process_.waitForExit(ServerPollMs))
                break;
            if (deadline.hasExpired())
                return fail(u"not listening on port "_qs + QString::number(port) + u" after "_qs
                            + QString::number(timeoutMs) + u" ms"_qs);
        }
        // Only a lost port is worth another round, as any other early exit would recur with the
        // same settings. The third round or an expired deadline ends the attempts even then.
        const bool bindFailed = readTextFile(dir_.filePath(u"output.txt"_qs)).contains(u"could not bind"_qs);
        if (!bindFailed || attempt == StartAttempts || deadline.hasExpired())
            return fail(u"the server "_qs + process_.exitText() + u" before it listened"_qs);
    }
}

void VsftpdServer::stop()
{
    process_.stop();
}

bool VsftpdServer::isRunning()
{
    return process_.isRunning();
}

FtpAccount VsftpdServer::account() const
{
    return {u"127.0.0.1"_qs, port_, u"anonymous"_qs, options_.password};
}

QString VsftpdServer::rootPath() const
{
    return dir_.filePath(u"root"_qs);
}

quint16 VsftpdServer::passivePortMin() const
{
    return passiveMin_;
}

quint16 VsftpdServer::passivePortMax() const
{
    // Both ends are inclusive: a block from 23140 ends at 23159, which makes 20 ports.
    return quint16(passiveMin_ + PassiveBlock - 1);
}

// Reads the files afresh at each call, so it works while the server runs and after it stopped. The
// protocol log gets its heading only when it has content.
QString VsftpdServer::log() const
{
    QString out = readTextFile(dir_.filePath(u"output.txt"_qs));
    const QString protocol = readTextFile(dir_.filePath(u"vsftpd.log"_qs));
    if (!protocol.isEmpty())
        out += u"--- vsftpd.log ---\n"_qs + protocol;
    return out;
}

QString VsftpdServer::errorString() const
{
    return error_;
}

} // namespace twtest
