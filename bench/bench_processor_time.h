#pragma once

#include <sys/resource.h>

namespace twbench {

// The processor time this process has taken so far, in seconds; -1 when the system does not tell.
inline double ProcessorSeconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace twbench
