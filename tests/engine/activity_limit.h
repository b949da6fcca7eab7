#pragma once

#include "engine/ftp_engine_limits.h"
#include "framework/core/services.h"

namespace twtest {

// The engine's activity period, shortened for the guard's lifetime: each
// countdown that starts meanwhile (at the next command sent, byte received or
// reply begun) runs for ms. Installs itself.
class ActivityLimit final : public FTP_EngineLimits {
public:
    explicit ActivityLimit(int ms) : ms_(ms) {}
    int ActivityPeriodMs() const override { return ms_; }

private:
    int ms_;
    tw::ScopedService<FTP_EngineLimits> use_{*this};
};

} // namespace twtest
