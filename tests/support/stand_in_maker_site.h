/*
 * Answers with the loopback address and with the port and page timeout fixed at construction, so
 * each test can choose its own; the timeout is 60 seconds unless given.
 */
#pragma once

#include "app/maker_site.h"

// The maker's site at the stand-in on the loopback.
class StandInMakerSite final : public MakerSite {
public:
    explicit StandInMakerSite(int port, int pageTimeoutSeconds = 60)
        : port_(port), pageTimeoutSeconds_(pageTimeoutSeconds)
    {
    }
    QString Host() const override { return QStringLiteral("127.0.0.1"); }
    int Port() const override { return port_; }
    int PageTimeoutSeconds() const override { return pageTimeoutSeconds_; }

private:
    int port_;
    int pageTimeoutSeconds_;
};
