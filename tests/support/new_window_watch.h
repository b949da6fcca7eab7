#pragma once

#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Windows that come up while the program runs, met as a user meets them:
// also those that hold the program in a loop of their own until they close.
namespace twtest {

// The visible top-level windows.
inline QSet<QWidget*> ShownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown.insert(w);
    }
    return shown;
}

// A visible window of class T that was not among before; nullptr when none.
template <typename T>
T* NewWindowOf(const QSet<QWidget*>& before)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found && w->isVisible() && !before.contains(w))
            return found;
    }
    return nullptr;
}

// Presses the box's button of that text (its mnemonic left out); a box
// without one is rejected, so nothing waits on it.
inline void ClickButtonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text().remove(u'&') == text && button->isVisible()) {
            button->click();
            return;
        }
    }
    box.reject();
}

// Runs open; the first new window of class T that shows meanwhile or after
// gets act, from the loop that holds it. One that did not come or was not
// closed within waitMs ends the wait, a modal window left closed.
template <typename T>
void WhileNewWindowShows(int waitMs, const std::function<void(T&)>& act, const std::function<void()>& open)
{
    const QSet<QWidget*> before = ShownWindows();
    bool done = false;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (T* window = NewWindowOf<T>(before)) {
            poll.stop();
            act(*window);
            done = true;
        } else if (since.elapsed() > waitMs) {
            poll.stop();
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !before.contains(modal))
                modal->close();
            done = true;
        }
    });
    poll.start();
    open();
    WaitUntil([&] { return done; }, waitMs + 5000);
    poll.stop();
}

} // namespace twtest
