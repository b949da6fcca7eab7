#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace twtest {

// For work the event loop does in steps (styling or wrapping a long text):
// room for the sanitizer tree on a loaded machine.
inline constexpr int kStepWorkWaitMs = 60000;

// Runs the event loop until done() holds, timeoutMs at most; false on a
// time-out. QTest::qWaitFor sleeps 10 ms between its looks, which stretches a
// scripted conversation of many short round trips; this one sleeps only until
// the next event.
template <typename Done>
bool WaitUntil(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Wakes the wait at the deadline when nothing else happens. A timer may
    // fire a little early, so it is started again for what is left.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        if (!wake.isActive())
            wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace twtest
