/*
 * Reports the operating system's name through two replaceable functions, so a caller can pass in
 * answers of its own; hardware model and system version are fixed.
 */
#include "common/system_info.h"

#include <QSysInfo>

SystemInfo SystemInfo::Platform()
{
    // An empty kernel version counts as an unanswered version query.
    return {[] { return !QSysInfo::kernelVersion().isEmpty(); }, [] { return QSysInfo::prettyProductName(); }};
}

SystemInfo& SystemInfo::Production()
{
    static SystemInfo platform = Platform();
    return platform;
}

QString System_GetWindowsVersionName(const SystemInfo& system)
{
    if (!system.answersVersionQuery())
        return QStringLiteral("Unknown");
    return system.versionText();
}

QString System_GetHardwareModel()
{
    return QStringLiteral("-");
}

int System_GetSystemVersion()
{
    return 0;
}
