#include "common/system_info.h"

#include <QSysInfo>

SystemInfo SystemInfo::Platform()
{
    return {[] { return !QSysInfo::kernelVersion().isEmpty(); }, [] { return QSysInfo::prettyProductName(); }};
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
