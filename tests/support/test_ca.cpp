/*
 * Makes throwaway certificates by running openssl: a self-signed CA, a server key with its
 * request, and the signing of that request. The accessors trusted(), untrusted() and misnamed()
 * each build one object on first use, and misnamed() pulls in trusted() as its issuer. The
 * constructor does all the work and reports failure through valid_ and error_, so check isValid()
 * before using the paths. Certificates are read from disk again at each call.
 */
#include "support/test_ca.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace twtest {

namespace {

constexpr int OpensslTimeoutMs = 30000;

// Both authorities share one folder, removed when the process ends.
QTemporaryDir& caRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + u"/tw-test-ca-XXXXXX"_qs);
    return dir;
}

} // namespace

const TestCa& TestCa::trusted()
{
    static const TestCa ca(u"trusted"_qs, nullptr, u"localhost"_qs);
    return ca;
}

const TestCa& TestCa::untrusted()
{
    static const TestCa ca(u"untrusted"_qs, nullptr, u"localhost"_qs);
    return ca;
}

const TestCa& TestCa::misnamed()
{
    static const TestCa ca(u"misnamed"_qs, &trusted(), u"elsewhere.invalid"_qs);
    return ca;
}

bool TestCa::trustInProcess()
{
    // The outcome is kept, failure included: later calls neither add the CA again nor retry.
    static const bool done = [] {
        const TestCa& ca = trusted();
        if (!ca.isValid())
            return false;
        // Starts from the present defaults so that the CAs already there stay accepted.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(ca.caCertificates());
        QSslConfiguration::setDefaultConfiguration(config);
        return true;
    }();
    return done;
}

TestCa::TestCa(const QString& name, const TestCa* issuer, const QString& serverName)
{
    // The issuer may have failed; its reason is passed on rather than running openssl without a CA
    // key.
    if (issuer && !issuer->isValid()) {
        error_ = issuer->errorString();
        return;
    }
    if (!caRoot().isValid()) {
        error_ = u"Cannot make a temporary folder for the test CA: "_qs + caRoot().errorString();
        return;
    }
    folder_ = caRoot().filePath(name);
    // For misnamed(), folder_ is its own while caFolder_ is that of trusted(), where ca.pem and
    // ca.key lie.
    caFolder_ = issuer ? issuer->folder_ : folder_;
    if (!QDir().mkpath(folder_)) {
        error_ = u"Cannot make "_qs + folder_;
        return;
    }
    // The own name of the tests' servers is 127.0.0.1's too.
    const QString altNames =
        u"DNS:"_qs + serverName + (serverName == u"localhost" ? u",IP:127.0.0.1"_qs : QString());
    QFile extensions(folder_ + u"/server.ext"_qs);
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=" + altNames.toLatin1() + "\n"
                            "basicConstraints=CA:FALSE\n"
                            "keyUsage=critical,digitalSignature,keyEncipherment\n"
                            "extendedKeyUsage=serverAuth\n")
               < 0) {
        error_ = u"Cannot write "_qs + extensions.fileName() + u": "_qs + extensions.errorString();
        return;
    }
    // Closing flushes the text to disk before openssl reads it.
    extensions.close();

    const QString subject = u"/O=Tarnwell tests/CN=Tarnwell "_qs + name + u" test CA"_qs;
    // Each step needs the files of the one before, and && stops at the first failure, so error_
    // tells of that one. With an issuer the CA step is skipped. The serial file goes to folder_,
    // so signing for misnamed() writes nothing into the trusted CA's folder. Bare names such as
    // server.csr resolve because run() works in folder_.
    valid_ = (issuer
              || run({u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"rsa:2048"_qs, u"-nodes"_qs, u"-days"_qs, u"3650"_qs,
                      u"-subj"_qs, subject, u"-addext"_qs, u"basicConstraints=critical,CA:TRUE"_qs, u"-addext"_qs,
                      u"keyUsage=critical,keyCertSign,cRLSign"_qs, u"-keyout"_qs, u"ca.key"_qs, u"-out"_qs,
                      u"ca.pem"_qs}))
             && run({u"req"_qs, u"-newkey"_qs, u"rsa:2048"_qs, u"-nodes"_qs, u"-subj"_qs, u"/CN="_qs + serverName,
                     u"-keyout"_qs, u"server.key"_qs, u"-out"_qs, u"server.csr"_qs})
             && run({u"x509"_qs, u"-req"_qs, u"-in"_qs, u"server.csr"_qs, u"-CA"_qs, caCertificatePath(),
                     u"-CAkey"_qs, caFolder_ + u"/ca.key"_qs, u"-CAserial"_qs, folder_ + u"/ca.srl"_qs,
                     u"-CAcreateserial"_qs, u"-days"_qs, u"3650"_qs, u"-extfile"_qs, u"server.ext"_qs, u"-out"_qs,
                     u"server.pem"_qs});
    if (valid_ && (caCertificates().isEmpty() || serverCertificate().isNull())) {
        valid_ = false;
        error_ = u"openssl made certificates Qt cannot read in "_qs + folder_;
    }
}

bool TestCa::run(const QStringList& arguments)
{
    const QString openssl = QStandardPaths::findExecutable(u"openssl"_qs);
    if (openssl.isEmpty()) {
        error_ = u"The openssl command is not installed."_qs;
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(folder_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(openssl, arguments);
    const bool finished = process.waitForFinished(OpensslTimeoutMs);
    if (!finished)
        process.kill();
    // The exit code means nothing after a crash, so the exit status is tested as well.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    error_ = u"openssl "_qs + arguments.join(u' ') + u" failed ("_qs
             + (finished ? process.errorString() : u"timed out"_qs) + u"):\n"_qs
             + QString::fromLocal8Bit(process.readAll());
    return false;
}

bool TestCa::isValid() const
{
    return valid_;
}

QString TestCa::errorString() const
{
    return error_;
}

QString TestCa::caCertificatePath() const
{
    return caFolder_ + u"/ca.pem"_qs;
}

QString TestCa::serverCertificatePath() const
{
    return folder_ + u"/server.pem"_qs;
}

QString TestCa::serverKeyPath() const
{
    return folder_ + u"/server.key"_qs;
}

QList<QSslCertificate> TestCa::caCertificates() const
{
    // FixedString takes the path literally, not as a wildcard pattern.
    return QSslCertificate::fromPath(caCertificatePath(), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
}

QSslCertificate TestCa::serverCertificate() const
{
    // An unreadable file gives an empty list, and value(0) turns that into a null certificate,
    // which the constructor tests for.
    return QSslCertificate::fromPath(serverCertificatePath(), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString)
        .value(0);
}

} // namespace twtest
