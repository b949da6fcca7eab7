#pragma once

#include <QString>

namespace tw {

// The operating system's log, a seam so that tests can read what would reach
// it (ScopedService<SystemLog>).
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void Write(const QString& text) = 0;

    // syslog, at error level.
    static SystemLog& Production();
};

// One report to the installed system log.
void SystemLog_Write(const QString& text);

} // namespace tw
