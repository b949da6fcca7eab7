#pragma once

#include "framework/core/exceptions.h"

#include <QObject>

#include <exception>
#include <type_traits>

namespace tw {

class WindowBase;

// The application's last word on an exception that nothing caught. The event
// loop installs the application object's Event_UnhandledException (Services);
// until then the stand-in logs it.
class UnhandledExceptionHandler {
public:
    virtual ~UnhandledExceptionHandler() = default;
    // True when the exception was dealt with.
    virtual bool Handle(const RuntimeException& error) = 0;

    // The stand-in: logs the exception and answers true.
    static UnhandledExceptionHandler& Production();
};

// Hands the exception in flight to the handler: a RuntimeException as itself,
// std::out_of_range as an out-of-bounds failure, any other as a numbered error
// "Error #0 - what". When the handler answers false (its own logging failed) the
// event loop is told to end with exit code 1. Never throws.
void ReportUnhandledException(std::exception_ptr error) noexcept;

// Counts the handlers of a window still on the stack, so the window is destroyed
// only when none is (a modal loop inside a handler can deliver a close).
class WindowDispatch {
public:
    explicit WindowDispatch(QObject* context);
    ~WindowDispatch();
    WindowDispatch(const WindowDispatch&) = delete;
    WindowDispatch& operator=(const WindowDispatch&) = delete;

private:
    WindowBase* window_;
};

// Wraps every call from Qt (virtual overrides, slots, timers, queued lambdas)
// into program code. context is the object whose code runs (a window, a control
// or anything inside a window), for the depth count. An escaping exception goes
// to ReportUnhandledException; the call then answers its result type's default.
template <class F>
auto AtQtBoundary(QObject* context, F&& f) noexcept -> std::invoke_result_t<F>
{
    using Result = std::invoke_result_t<F>;
    try {
        WindowDispatch depth(context);
        return f();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

} // namespace tw
