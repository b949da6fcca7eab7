/*
 * Reduces the TLS library's many error codes to a few problems and words them for the user.
 * CertificateProblem_Lines sorts each error under its problem, then writes one line for each
 * problem from the localized words and the library's texts gathered for it.
 */
#include "mainwindow/shell/certificate_problem_text.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include <QStringList>

// Codes not listed, NoError among them, come out as Other, so a caller gets a problem for whatever
// it passes.
CertificateProblem CertificateProblem_Of(QSslError::SslError error)
{
    switch (error) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    // A chain that ends in a root of its own is as unknown as its issuer.
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
        return CertificateProblem::UnknownIssuer;
    // Only the server's own certificate signed by itself counts here; a self-signed root further
    // up the chain is an unknown issuer above.
    case QSslError::SelfSignedCertificate:
        return CertificateProblem::SelfSigned;
    case QSslError::CertificateNotYetValid:
        return CertificateProblem::NotYetValid;
    case QSslError::CertificateExpired:
        return CertificateProblem::Expired;
    case QSslError::HostNameMismatch:
        return CertificateProblem::WrongHostName;
    case QSslError::CertificateRevoked:
    case QSslError::CertificateBlacklisted:
        return CertificateProblem::Revoked;
    default:
        return CertificateProblem::Other;
    }
}

namespace {

// Without a default label, a compiler that checks enum switches can point out a new problem that
// has no words yet. Only the wrong host name uses address.
QString certificateProblemWords(CertificateProblem problem, const QString& address)
{
    switch (problem) {
    case CertificateProblem::UnknownIssuer:
        return GenericErrors::kError_CertificateUnknownIssuer();
    case CertificateProblem::SelfSigned:
        return GenericErrors::kError_CertificateSelfSigned();
    case CertificateProblem::NotYetValid:
        return GenericErrors::kError_CertificateNotYetValid();
    case CertificateProblem::Expired:
        return GenericErrors::kError_CertificateExpired();
    case CertificateProblem::WrongHostName:
        return tw::Fill(GenericErrors::kError_CertificateWrongHostName(), address);
    case CertificateProblem::Revoked:
        return GenericErrors::kError_CertificateRevoked();
    case CertificateProblem::Other:
        break;
    }
    return GenericErrors::kError_CertificateOtherProblem();
}

} // namespace

QString CertificateProblem_Lines(const QList<QSslError>& errors, const QString& address)
{
    // Several of the library's errors often name one problem (an unknown
    // issuer leaves the first certificate unverified too): it is said once.
    QList<CertificateProblem> problems;
    // Runs parallel to problems: entry i holds the library's texts for problem i, so both lists
    // must grow together.
    QList<QStringList> libraryWords;
    for (const QSslError& error : errors) {
        const CertificateProblem problem = CertificateProblem_Of(error.error());
        qsizetype at = problems.indexOf(problem);
        if (at < 0) {
            at = problems.size();
            problems.append(problem);
            libraryWords.append(QStringList());
        }
        // A text the library repeats for several certificates of the chain is kept once.
        if (!libraryWords[at].contains(error.errorString()))
            libraryWords[at].append(error.errorString());
    }
    // A missing local issuer, an unverified first certificate and an expiry give two lines: the
    // unknown issuer with both its texts joined by "; ", then the expiry. No errors give an empty
    // text.
    QStringList lines;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        lines.append(tw::Fill(GenericErrors::kError_CertificateProblemDetails(),
                              certificateProblemWords(problems.at(i), address), libraryWords.at(i).join(u"; ")));
    }
    return lines.join(u'\n');
}
