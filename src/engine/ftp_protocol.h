#pragma once

#include <QtGlobal>

// An account's protocol. The accounts file stores the number, so the values stay.
enum class FTP_Protocol : qint64 {
    Plain = 0, // plain FTP
    Ftpes = 1, // "FTPES": TLS on the control and the data connections
    Ftps = 2,  // "FTPS": TLS on the control connection only
    Sftp = 3,  // "SFTP": not implemented
};

// The login secures the control connection ("AUTH TLS") before the account's name goes out.
constexpr bool FTP_ProtocolSecures(FTP_Protocol protocol)
{
    return protocol == FTP_Protocol::Ftpes || protocol == FTP_Protocol::Ftps;
}

// A stored number is kept as it stands, one no protocol has included, so that
// an account is written back as it was read.
constexpr FTP_Protocol FTP_ProtocolFromStored(qint64 stored)
{
    return static_cast<FTP_Protocol>(stored);
}

constexpr qint64 FTP_StoredProtocol(FTP_Protocol protocol)
{
    return static_cast<qint64>(protocol);
}
