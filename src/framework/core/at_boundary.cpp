#include "framework/core/at_boundary.h"

#include "framework/core/host.h"

namespace tw {

void LogAtBoundary(QStringView location, const QString& kind) noexcept
{
    try {
        Log_Exception(location.toString(), kind);
    } catch (...) {
        // The log reports its own failures to the system log; nothing is left to tell here.
    }
}

} // namespace tw
