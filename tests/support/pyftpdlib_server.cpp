/*
 * Turns a set of options into the command line of a Python FTP server, runs it as a child process
 * and waits until it listens. start() keeps the port it learns in port_, and account() pairs that
 * port with the configured user, so an account is of use only after start() has succeeded. Every
 * failure in start() goes through fail(), which puts the server's output into the error text and
 * stops the process.
 */
#include "support/pyftpdlib_server.h"

#include "support/test_ca.h"
#include "support/test_paths.h"

#include <QDir>

namespace twtest {

PyftpdlibServer::PyftpdlibServer(PyftpdlibOptions options)
    : options_(std::move(options))
    , dir_(QDir::tempPath() + u"/tw-pyftpdlib-XXXXXX"_qs)
{
}

// process_ is declared after dir_, so it is destroyed first and the temporary folder, with the
// root and the output file in it, goes after it.
PyftpdlibServer::~PyftpdlibServer() = default;

// Returns false in every case, so that start() can give its reason and its result in one return
// statement.
bool PyftpdlibServer::fail(const QString& why)
{
    error_ = u"pyftpdlib test server: "_qs + why;
    const QString output = log();
    if (!output.isEmpty())
        error_ += u"\n--- server output ---\n"_qs + output;
    process_.stop();
    return false;
}

bool PyftpdlibServer::start(int timeoutMs)
{
    if (!dir_.isValid())
        return fail(u"cannot make a temporary folder: "_qs + dir_.errorString());
    if (!QDir().mkpath(rootPath()))
        return fail(u"cannot make "_qs + rootPath());
    if (sourceDir().isEmpty())
        return fail(u"TW_SOURCE_DIR is not set; run the test through ctest"_qs);

    // -I keeps Python clear of environment variables and the user's own packages, -B writes no
    // bytecode into the source tree, and -u leaves output unbuffered, so log() sees it promptly.
    QStringList arguments{u"-I"_qs, u"-B"_qs, u"-u"_qs, sourceDir() + u"/tests/support/pyftpd_server.py"_qs,
                          u"--root"_qs, rootPath(), u"--user"_qs, options_.user, u"--password"_qs,
                          options_.password};
    if (options_.tls) {
        // With both certificate options set, the misnamed one wins.
        const TestCa& ca = options_.misnamedCertificate   ? TestCa::misnamed()
                           : options_.untrustedCertificate ? TestCa::untrusted()
                                                           : TestCa::trusted();
        if (!ca.isValid())
            return fail(ca.errorString());
        arguments << u"--tls"_qs << u"--cert"_qs << ca.serverCertificatePath() << u"--key"_qs << ca.serverKeyPath();
    }
    // The lower bound alone decides: with 0 there, passivePortMax is not passed on.
    if (options_.passivePortMin != 0) {
        arguments << u"--passive-min"_qs << QString::number(options_.passivePortMin) << u"--passive-max"_qs
                  << QString::number(options_.passivePortMax);
    }
    if (options_.bandwidthLimit > 0)
        arguments << u"--bandwidth"_qs << QString::number(options_.bandwidthLimit);
    if (options_.readOnly)
        arguments << u"--read-only"_qs;
    if (options_.followLinks)
        arguments << u"--follow-links"_qs;
    if (options_.retrWithoutCloseNotify)
        arguments << u"--retr-without-close-notify"_qs;
    if (!options_.owner.isEmpty())
        arguments << u"--owner"_qs << options_.owner;
    if (!options_.group.isEmpty())
        arguments << u"--group"_qs << options_.group;
    if (options_.idleTimeout > 0)
        arguments << u"--idle-timeout"_qs << QString::number(options_.idleTimeout);
    // Zero on a first start; later the port of the last successful one, so that accounts handed
    // out earlier still fit.
    if (port_ != 0)
        arguments << u"--port"_qs << QString::number(port_);
    if (!process_.start(SystemPython, arguments, dir_.filePath(u"output.txt"_qs), dir_.path()))
        return fail(process_.errorString());

    QString why;
    port_ = process_.waitForListening(timeoutMs, &why);
    return port_ != 0 || fail(why);
}

void PyftpdlibServer::stop()
{
    process_.stop();
}

bool PyftpdlibServer::isRunning()
{
    return process_.isRunning();
}

FtpAccount PyftpdlibServer::account() const
{
    return {u"127.0.0.1"_qs, port_, options_.user, options_.password};
}

QString PyftpdlibServer::rootPath() const
{
    return dir_.filePath(u"root"_qs);
}

QString PyftpdlibServer::log() const
{
    return readTextFile(dir_.filePath(u"output.txt"_qs));
}

QString PyftpdlibServer::errorString() const
{
    return error_;
}

} // namespace twtest
