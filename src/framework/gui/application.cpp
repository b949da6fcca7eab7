#include "framework/gui/application.h"

#include "framework/gui/qt_boundary.h"

namespace tw {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return true;
    }
}

} // namespace tw
