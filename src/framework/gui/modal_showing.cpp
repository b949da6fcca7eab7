#include "framework/gui/modal_showing.h"

#include "framework/gui/window_base.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace tw {

namespace {

constexpr int kPollMs = 10;
// A window manager frames a window well within this, on a loaded machine too.
constexpr int kOnScreenMs = 3000;
constexpr int kShowTries = 3;

bool onScreen(const QWidget& window)
{
    return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

void showInFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Runs events until the window is on screen, hidden or gone, or the limit passes.
void awaitOnScreen(QWidget& window, int limitMs)
{
    const QPointer<QWidget> guard(&window);
    if (onScreen(window))
        return;
    QEventLoop loop;
    const QDeadlineTimer deadline(limitMs);
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!guard || !guard->isVisible() || onScreen(*guard) || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

} // namespace

void RunModalOnScreen(WindowBase& window, Qt::WindowModality modality)
{
    const QPointer<WindowBase> guard(&window);
    // Qt takes a modality only as a window is shown: one its opening showed
    // already is hidden and shown again, but only once it is on screen, as a
    // window hidden before the window manager has framed it can be lost.
    if (window.isVisible() && window.windowModality() != modality) {
        awaitOnScreen(window, kOnScreenMs);
        // Closed while it waited: there is nothing left to wait for.
        if (!guard || !guard->isVisible())
            return;
        window.hide();
    }
    QEventLoop loop;
    bool reshowing = false;
    QObject::connect(&window, &WindowBase::ModalEnded, &loop, [&] {
        if (!reshowing)
            loop.quit();
    });
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(modality);
    showInFront(window);
    if (!window.isVisible())
        return;

    // Until the window is on screen: shown again when it has not come in time,
    // and after the last try hidden, which ends the wait.
    int tries = 1;
    QDeadlineTimer due(kOnScreenMs);
    QTimer watch;
    watch.setInterval(kPollMs);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!guard || onScreen(*guard)) {
            watch.stop();
            return;
        }
        if (!due.hasExpired())
            return;
        if (tries == kShowTries) {
            watch.stop();
            guard->hide();
            return;
        }
        ++tries;
        reshowing = true;
        guard->hide();
        reshowing = false;
        showInFront(*guard);
        due.setRemainingTime(kOnScreenMs);
    });
    watch.start();
    loop.exec();
}

} // namespace tw
