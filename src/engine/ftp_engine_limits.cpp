/*
 * Supplies the engine's default activity period and fetches the limits from the service registry.
 */
#include "engine/ftp_engine_limits.h"

#include "framework/core/services.h"

int FTP_EngineLimits::ActivityPeriodMs() const
{
    // 900'000 ms / 60'000 = 15 minutes.
    return 900'000;
}

FTP_EngineLimits& FTP_EngineLimits::Production()
{
    static FTP_EngineLimits limits;
    return limits;
}

const FTP_EngineLimits& EngineLimits()
{
    return tw::Services::Get<FTP_EngineLimits>();
}
