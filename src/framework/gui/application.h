#pragma once

#include <QApplication>

namespace tw {

// The program's QApplication: the last net for exceptions a boundary guard
// missed, so that the program goes on after any event.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Asks each open window, front to back, Event_CancelClosing(true) and
    // closes it when it agrees; stops at the first refusal. When every window
    // closed, the event loop ends. Answers whether it did.
    static bool Quit();
    // Ends the event loop when the application quits on its last window
    // (QGuiApplication::quitOnLastWindowClosed) and no window is left showing.
    // Qt's own rule sees only closes it performed itself; the program's windows
    // close by hiding, so they call this once closed.
    static void QuitIfLastWindowClosed();
};

} // namespace tw
