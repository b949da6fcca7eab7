#pragma once

#include "engine/ftp_server.h"

#include <QString>

namespace twtest {

// An account record as the server list builds one.
inline FTP_ServerPtr MakeAccount(const QString& host, quint16 port, const QString& user, const QString& password,
    qint64 protocol, const QString& initialPath = {})
{
    return FTP_ServerPtr::create(QStringLiteral("Test server"), host, port, QString(), initialPath, true, user,
        password, protocol, QString(), FTP_Date::create(), false, QString());
}

} // namespace twtest
