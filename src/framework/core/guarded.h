#pragma once

#include "framework/core/exceptions.h"
#include "framework/core/host.h"

#include <QStringView>

#include <type_traits>

namespace tw {

// The reporting convention in one place: runs body; when it throws one of the
// five run-time kinds, logs it as Log_Exception(location, kind) and returns the
// default value of body's result (nothing, false, 0, an empty text or reference).
// Whatever body did before the failure stays done. Any other exception passes on.
//
//     void Main::Prefs_Load() {
//         tw::Guarded(u"[Main] Prefs_Load (method)", [&] { ... });
//     }
template <class Body>
auto Guarded(QStringView location, Body&& body) -> std::invoke_result_t<Body>
{
    using Result = std::invoke_result_t<Body>;
    try {
        return body();
    } catch (const FiveKinds& e) {
        Log_Exception(location.toString(), e.Kind());
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
}

} // namespace tw
