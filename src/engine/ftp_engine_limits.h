#pragma once

// How long the engine waits on a server before it gives up: a seam, so that
// tests can shorten the waits (ScopedService<FTP_EngineLimits>).
class FTP_EngineLimits {
public:
    virtual ~FTP_EngineLimits() = default;
    // How long a connection may go without a byte on either connection while
    // the server owes it something, and how long a reply may take from its
    // first byte to its end, before the run fails as stalled: 15 minutes.
    // A countdown takes the period in force as it starts.
    virtual int ActivityPeriodMs() const;

    static FTP_EngineLimits& Production();
};

// The limits in force: a test's replacement, else the program's own.
const FTP_EngineLimits& EngineLimits();
