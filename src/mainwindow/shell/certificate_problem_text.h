#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// What is wrong with a server's certificate, as a user would put it.
enum class CertificateProblem { UnknownIssuer, SelfSigned, NotYetValid, Expired, WrongHostName, Revoked, Other };

CertificateProblem CertificateProblem_Of(QSslError::SslError error);

// The explanation of a refused certificate: one line per problem, in the
// order the TLS library found them, each in plain words followed by the
// library's own words for it ("Expired: ... (The certificate has expired)").
// address is the host name the connection was made to.
QString CertificateProblem_Lines(const QList<QSslError>& errors, const QString& address);
