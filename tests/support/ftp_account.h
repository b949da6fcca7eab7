#pragma once

#include <QString>

namespace twtest {

// Where and how a test logs in to one of the fixture servers.
struct FtpAccount {
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
};

} // namespace twtest
