/*
 * Checks the text that CertificateProblem_Lines builds from a list of Qt TLS errors and a host
 * name, with no window, server or network involved. Qt Test calls each _data slot first to fill a
 * table, then runs the slot of the same name once for each row, fetching the columns by name. The
 * first table feeds one error at a time and pins its plain sentence; the second feeds whole lists
 * and pins how lines are merged, ordered and joined. The tests share no state, so rows can be
 * added or moved freely.
 */
#include "mainwindow/shell/certificate_problem_text.h"

#include <QtTest>

#include "support/test_main.h"

// Table columns hold their values through Qt's meta-type system, so the list type is declared to
// it before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(QList<QSslError::SslError>)

// What a refused certificate's alert says of it: each problem in plain
// words, the TLS library's words for it after them.
class TestCertificateProblemText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachProblemInPlainWords_data()
    {
        QTest::addColumn<QSslError::SslError>("error");
        QTest::addColumn<QString>("words");
        const QString unknownIssuer =
            u"Unknown issuer: the certificate was not issued by an authority that this system trusts."_qs;
        QTest::newRow("issuer not found") << QSslError::UnableToGetIssuerCertificate << unknownIssuer;
        QTest::newRow("local issuer not found") << QSslError::UnableToGetLocalIssuerCertificate << unknownIssuer;
        QTest::newRow("first certificate unverified") << QSslError::UnableToVerifyFirstCertificate << unknownIssuer;
        // A self-signed certificate higher in the chain counts as an unknown issuer; only
        // SelfSignedCertificate, about the server's own, gets the self-signed sentence.
        QTest::newRow("self-signed root in the chain") << QSslError::SelfSignedCertificateInChain << unknownIssuer;
        QTest::newRow("root not trusted") << QSslError::CertificateUntrusted << unknownIssuer;
        QTest::newRow("root rejected") << QSslError::CertificateRejected << unknownIssuer;
        QTest::newRow("self-signed")
            << QSslError::SelfSignedCertificate
            << u"Self-signed: the certificate was signed by the server itself, not by an authority that this system "
               "trusts."_qs;
        QTest::newRow("not yet valid") << QSslError::CertificateNotYetValid
                                       << u"Not yet valid: the certificate's validity begins at a later date."_qs;
        QTest::newRow("expired") << QSslError::CertificateExpired
                                 << u"Expired: the certificate's validity has ended."_qs;
        // The quoted host must match the one the test body passes in, so change both together.
        QTest::newRow("wrong host name")
            << QSslError::HostNameMismatch
            << u"Wrong host name: the certificate was made out for another name than 'ftp.example.test'."_qs;
        const QString revoked = u"Revoked: the certificate was withdrawn by its issuer."_qs;
        QTest::newRow("revoked") << QSslError::CertificateRevoked << revoked;
        QTest::newRow("blacklisted") << QSslError::CertificateBlacklisted << revoked;
        // These codes share one general sentence; the library's words in parentheses still tell
        // them apart.
        const QString other = u"Other problem: the certificate could not be verified."_qs;
        QTest::newRow("bad signature") << QSslError::CertificateSignatureFailed << other;
        QTest::newRow("invalid CA") << QSslError::InvalidCaCertificate << other;
        QTest::newRow("no certificate") << QSslError::NoPeerCertificate << other;
        QTest::newRow("unspecified") << QSslError::UnspecifiedError << other;
    }
    void eachProblemInPlainWords()
    {
        QFETCH(QSslError::SslError, error);
        QFETCH(QString, words);
        const QSslError sslError(error);
        // With an empty library text the expected line would end in a bare " ()" and prove little.
        QVERIFY(!sslError.errorString().isEmpty());
        QCOMPARE(CertificateProblem_Lines({sslError}, u"ftp.example.test"_qs),
                 words + u" ("_qs + sslError.errorString() + u')');
    }

    // One line for each problem, in the order the library found them; the
    // library's words of one problem together, each once.
    void oneLineForEachProblem_data()
    {
        QTest::addColumn<QList<QSslError::SslError>>("errors");
        QTest::addColumn<QString>("lines");
        // Both codes map to the same sentence, so they give one line, their library texts joined
        // by "; " in list order.
        QTest::newRow("an unknown issuer, as Qt reports it")
            << QList<QSslError::SslError>{QSslError::UnableToGetLocalIssuerCertificate,
                                          QSslError::UnableToVerifyFirstCertificate}
            << u"Unknown issuer: the certificate was not issued by an authority that this system trusts. (The issuer "
               "certificate of a locally looked up certificate could not be found; No certificates could be verified)"_qs;
        // The second CertificateExpired adds neither a line nor a repeated text: three errors give
        // two lines, split by one newline with none at the end. The library's English wording is
        // spelled out here, so a change in it fails this row.
        QTest::newRow("expired and for another host")
            << QList<QSslError::SslError>{QSslError::CertificateExpired, QSslError::HostNameMismatch,
                                          QSslError::CertificateExpired}
            << u"Expired: the certificate's validity has ended. (The certificate has expired)\n"
               "Wrong host name: the certificate was made out for another name than 'ftp.example.test'. (The host "
               "name did not match any of the valid hosts for this certificate)"_qs;
        QTest::newRow("none") << QList<QSslError::SslError>{} << QString();
    }
    void oneLineForEachProblem()
    {
        QFETCH(QList<QSslError::SslError>, errors);
        QFETCH(QString, lines);
        QList<QSslError> sslErrors;
        // Each error is made from its code alone, with no certificate attached.
        for (const QSslError::SslError error : errors)
            sslErrors.append(QSslError(error));
        QCOMPARE(CertificateProblem_Lines(sslErrors, u"ftp.example.test"_qs), lines);
    }
};

TW_TEST_MAIN(TestCertificateProblemText)
#include "tst_certificate_problem_text.moc"
