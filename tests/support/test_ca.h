#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace twtest {

// A certificate authority of the tests' own and a server certificate it signed
// (CN localhost, subjectAltName DNS:localhost and IP:127.0.0.1), made with the
// openssl command into a temporary folder once per test process and removed at
// exit. trusted() is the one tests trust; untrusted() is a second, unrelated CA
// with its own server certificate, for showing that an unknown issuer is refused;
// misnamed() is a server certificate the trusted CA made out for another host
// (elsewhere.invalid only), for showing that a wrong host name is refused.
//
//   QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
//   server options: .certificates = &twtest::TestCa::trusted()   (or untrusted())
//
// Tests never call ignoreSslErrors(): they trust the CA instead.
class TestCa {
public:
    static const TestCa& trusted();
    static const TestCa& untrusted();
    static const TestCa& misnamed();

    // Adds the trusted CA to QSslConfiguration::defaultConfiguration(), so every
    // socket made afterwards in this process accepts the test servers. Once per
    // process; false when the CA could not be made (see trusted().errorString()).
    static bool trustInProcess();

    // False when openssl failed; errorString() then holds its output.
    bool isValid() const;
    QString errorString() const;

    QString caCertificatePath() const;
    QString serverCertificatePath() const;
    QString serverKeyPath() const;
    QList<QSslCertificate> caCertificates() const;
    QSslCertificate serverCertificate() const;

    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

private:
    // issuer: the CA that signs the server certificate, this one's own when nil.
    TestCa(const QString& name, const TestCa* issuer, const QString& serverName);
    bool run(const QStringList& arguments);

    QString folder_;
    // Where the signing CA's files are.
    QString caFolder_;
    QString error_;
    bool valid_ = false;
};

} // namespace twtest
