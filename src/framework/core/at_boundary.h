#pragma once

#include "framework/core/exceptions.h"

#include <QString>
#include <QStringView>

#include <exception>

namespace tw {

// Logs an exception caught at a boundary; a failure of the log itself is dropped. Never throws.
void LogAtBoundary(QStringView location, const QString& kind) noexcept;

// Wraps every call the event loop makes into code below the windows (socket
// and timer slots, the listener calls made from them): Qt does not carry
// exceptions through its event loop, and under a plain QCoreApplication
// nothing else would catch them. The five kinds are logged and the call ends,
// as the reporting convention has it; any other exception is logged too and
// hands over to fail, the owner's way out (a connection's socket-error path).
// Never throws.
template <class Body, class Fail>
void AtBoundary(QStringView location, Body&& body, Fail&& fail) noexcept
{
    try {
        body();
        return;
    } catch (const FiveKinds& e) {
        LogAtBoundary(location, e.Kind());
        return;
    } catch (const RuntimeException& e) {
        LogAtBoundary(location, e.Kind());
    } catch (const std::exception& e) {
        LogAtBoundary(location, QString::fromUtf8(e.what()));
    } catch (...) {
        LogAtBoundary(location, QStringLiteral("Unknown Exception"));
    }
    try {
        fail();
    } catch (...) {
        LogAtBoundary(location, QStringLiteral("Unknown Exception"));
    }
}

} // namespace tw
