#pragma once

#include <exception>
#include <type_traits>

namespace tw {

// Reports an exception that reached a call from Qt into list code, where it must
// stop: unwinding through a Qt frame is undefined. Logged as the application's
// unhandled-exception path logs it; the program goes on.
void ReportExceptionAtQtEntry(std::exception_ptr error) noexcept;

// Runs body for a Qt virtual or slot; an exception ends the body, is reported and
// the call answers the default of its result.
template <class Body>
auto FromQt(Body&& body) noexcept -> std::invoke_result_t<Body>
{
    using Result = std::invoke_result_t<Body>;
    try {
        return body();
    } catch (...) {
        ReportExceptionAtQtEntry(std::current_exception());
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
}

} // namespace tw
