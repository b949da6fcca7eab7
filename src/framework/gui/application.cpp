#include "framework/gui/application.h"

#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/window_base.h"

#include <QPointer>

#include <algorithm>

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

bool Application::Quit()
{
    QList<QPointer<WindowBase>> windows;
    for (WindowBase* w : Router().WindowsFrontToBack())
        windows.append(w);
    for (const QPointer<WindowBase>& w : windows) {
        // A window's closing may have closed others already.
        if (w && !w->IsClosed() && !w->CloseForQuit())
            return false;
    }
    QCoreApplication::quit();
    return true;
}

void Application::QuitIfLastWindowClosed()
{
    if (!QGuiApplication::quitOnLastWindowClosed())
        return;
    // The windows Qt would count: shown, top level, without an owner, and not
    // a pop-up or tool tip (those have no WA_QuitOnClose).
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool anyShown = std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        return w->isVisible() && !w->parentWidget() && w->testAttribute(Qt::WA_QuitOnClose);
    });
    if (!anyShown)
        QCoreApplication::quit();
}

} // namespace tw
