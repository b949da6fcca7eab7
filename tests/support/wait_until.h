#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace twtest {

// Runs the event loop until done() holds, timeoutMs at most; false on a
// time-out. QTest::qWaitFor sleeps 10 ms between its looks, which stretches a
// scripted conversation of many short round trips; this one sleeps only until
// the next event.
template <typename Done>
bool WaitUntil(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the wait at the deadline when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace twtest
