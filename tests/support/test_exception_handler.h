#pragma once

#include "framework/core/services.h"
#include "framework/gui/qt_boundary.h"

#include <functional>

namespace twtest {

// An unhandled-exception handler that hands each exception to its function;
// installs itself for its lifetime.
class TestExceptionHandler final : public tw::UnhandledExceptionHandler {
public:
    explicit TestExceptionHandler(std::function<bool(const tw::RuntimeException&)> handle)
        : handle_(std::move(handle))
    {
    }
    bool Handle(const tw::RuntimeException& error) override { return handle_(error); }

private:
    std::function<bool(const tw::RuntimeException&)> handle_;
    tw::ScopedService<tw::UnhandledExceptionHandler> use_{*this};
};

} // namespace twtest
