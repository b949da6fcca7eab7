#pragma once

#include <QString>

#include <functional>

namespace tw {

// One report to the operating system's log (syslog on Linux, at error level).
void SystemLog_Write(const QString& text);

// Tests replace the sink to read what would reach the system log; an empty
// function restores syslog.
using SystemLogSink = std::function<void(const QString&)>;
void SetSystemLogSink(SystemLogSink sink);

} // namespace tw
