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
};

} // namespace tw
