#include "framework/core/host.h"

#include "framework/core/exceptions.h"
#include "framework/core/system_log.h"

namespace tw {

namespace {
Host* registeredHost = nullptr;
}

Host& host()
{
    if (!registeredHost)
        throw NilObjectException(QStringLiteral("no application object"));
    return *registeredHost;
}

bool hasHost()
{
    return registeredHost != nullptr;
}

void SetHost(Host* h)
{
    registeredHost = h;
}

void Log_Exception(const QString& location, const QString& kind)
{
    if (registeredHost) {
        registeredHost->Log_Exception(location, kind);
        return;
    }
    SystemLog_Write(QStringLiteral("*** EXCEPTION - ") + location + QStringLiteral(" - ") + kind);
}

} // namespace tw
