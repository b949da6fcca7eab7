/*
 * Gives an exception that reached the edge of Qt its last handler. ReportUnhandledException passes
 * the pointer to classifyAndDispatch, which rethrows it to learn its type and presents it as a
 * RuntimeException; dispatch then asks the handler installed in Services. A false answer, or an
 * exception on the way, ends the event loop.
 */
#include "framework/gui/qt_boundary.h"

#include "framework/core/host.h"
#include "framework/core/services.h"

#include <QCoreApplication>

#include <stdexcept>

namespace tw {

namespace {

// Stands in for the application object's event until it installs its own.
class LoggingExceptionHandler final : public UnhandledExceptionHandler {
public:
    bool Handle(const RuntimeException& e) override
    {
        // These two types are logged by their kind alone; other exceptions need number and message
        // to be told apart.
        if (dynamic_cast<const FiveKinds*>(&e))
            Log_Exception(QStringLiteral("[Main] UnhandledException (event)"), e.Kind());
        else if (dynamic_cast<const ThreadAccessingUIException*>(&e))
            Log_Exception(QStringLiteral("[Main] ThreadAccessingUIException (event)"), e.Kind());
        else
            Log_Exception(QStringLiteral("[Main] Unknown Exception (event)"),
                          QStringLiteral("Error #") + QString::number(e.ErrorNumber) + QStringLiteral(" - ")
                              + e.Message);
        return true;
    }
};

bool dispatch(const RuntimeException& e)
{
    return Services::Get<UnhandledExceptionHandler>().Handle(e);
}

// error must hold an exception, as rethrowing a null pointer is undefined. The first matching
// clause wins: std::out_of_range has to stand before its base std::exception, or it would be
// reported as an IOException.
bool classifyAndDispatch(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return dispatch(e);
    } catch (const std::out_of_range& e) {
        return dispatch(OutOfBoundsException(QString::fromLocal8Bit(e.what())));
    } catch (const std::exception& e) {
        return dispatch(IOException(QString::fromLocal8Bit(e.what()), 0));
    } catch (...) {
        return dispatch(IOException(QStringLiteral("unknown exception"), 0));
    }
}

} // namespace

UnhandledExceptionHandler& UnhandledExceptionHandler::Production()
{
    static LoggingExceptionHandler standIn;
    return standIn;
}

void ReportUnhandledException(std::exception_ptr error) noexcept
{
    bool handled = false;
    try {
        handled = classifyAndDispatch(error);
    } catch (...) {
        // The handler itself may throw; let out of this noexcept function, that would terminate
        // the program.
        handled = false;
    }
    if (!handled)
        QCoreApplication::exit(1);
}

} // namespace tw
