/*
 * Logs an exception caught at an entry from Qt and lets the program go on. The pointer is rethrown
 * so that the catch clauses can sort it by type. Unlike ReportUnhandledException, this path asks
 * no installed handler and does not end the event loop.
 */
#include "framework/gui/qt_entry.h"

#include "framework/core/exceptions.h"
#include "framework/core/host.h"

#include <QString>

namespace tw {

void ReportExceptionAtQtEntry(std::exception_ptr error) noexcept
{
    const QString location = QStringLiteral("[Main] UnhandledException (event)");
    try {
        // Clauses are tried from the top, so an exception that has a kind is logged by it before
        // the RuntimeException clause can take it.
        std::rethrow_exception(error);
    } catch (const FiveKinds& e) {
        Log_Exception(location, e.Kind());
    } catch (const ThreadAccessingUIException& e) {
        Log_Exception(location, e.Kind());
    } catch (const RuntimeException& e) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the message stays
        // text.
        Log_Exception(location,
                      QStringLiteral("Error #%1 - %2").arg(QString::number(e.ErrorNumber), e.Message));
    } catch (const std::exception& e) {
        Log_Exception(location, QStringLiteral("Error #0 - ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Log_Exception(location, QStringLiteral("Error #0 - "));
    }
}

} // namespace tw
