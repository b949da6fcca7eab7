/*
 * Sends each report to the log installed at that moment, by default syslog.
 */
#include "framework/core/system_log.h"

#include "framework/core/services.h"

#include <syslog.h>

namespace tw {

namespace {
class Syslog final : public SystemLog {
public:
    Syslog() { openlog("tarnwell", LOG_PID, LOG_USER); }
    // The fixed "%s" keeps percent signs in the text from being read as format directives.
    void Write(const QString& text) override { syslog(LOG_ERR, "%s", text.toUtf8().constData()); }
};
} // namespace

SystemLog& SystemLog::Production()
{
    static Syslog log;
    return log;
}

void SystemLog_Write(const QString& text)
{
    Services::Get<SystemLog>().Write(text);
}

} // namespace tw
