#pragma once

#include "framework/core/services.h"
#include "framework/core/system_log.h"

#include <functional>

namespace twtest {

// A system log that hands each report to its function instead of syslog;
// installs itself for its lifetime.
class TestSystemLog final : public tw::SystemLog {
public:
    explicit TestSystemLog(std::function<void(const QString&)> write) : write_(std::move(write)) {}
    void Write(const QString& text) override { write_(text); }

private:
    std::function<void(const QString&)> write_;
    tw::ScopedService<tw::SystemLog> use_{*this};
};

} // namespace twtest
