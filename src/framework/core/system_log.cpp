#include "framework/core/system_log.h"

#include <syslog.h>

namespace tw {

namespace {
SystemLogSink& sink()
{
    static SystemLogSink s;
    return s;
}
} // namespace

void SystemLog_Write(const QString& text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    static const bool opened = [] {
        openlog("tarnwell", LOG_PID, LOG_USER);
        return true;
    }();
    Q_UNUSED(opened);
    syslog(LOG_ERR, "%s", text.toUtf8().constData());
}

void SetSystemLogSink(SystemLogSink s)
{
    sink() = std::move(s);
}

} // namespace tw
