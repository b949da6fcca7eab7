#pragma once

#include <QAbstractSocket>

// The code the engine reports for "closed by the other side"; on the data
// connection that is how every listing ends, never an error.
inline constexpr qint64 kFTP_ClosedByPeer = 102;

// The code of a TLS handshake that failed, a refused certificate among its causes.
inline constexpr qint64 kFTP_TlsHandshakeFailed = qint64(QAbstractSocket::SslHandshakeFailedError);

// Every other socket error passes on Qt's own number.
constexpr qint64 FTP_SocketErrorCode(QAbstractSocket::SocketError error)
{
    return error == QAbstractSocket::RemoteHostClosedError ? kFTP_ClosedByPeer : qint64(error);
}
