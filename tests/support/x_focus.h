#pragma once

#include "support/wait_until.h"

#include <QApplication>
#include <QWidget>

namespace twtest {

// Asks for the keyboard focus for window and waits until the window itself
// holds it. QWidget::isActiveWindow and QTest::qWaitForWindowActive already
// answer true while the focus is still on the window's owner (a transient
// window counts as active with its owner), and a key the X server sends then
// goes to the owner.
inline bool FocusWindow(QWidget& window, int timeoutMs)
{
    window.activateWindow();
    return WaitUntil([&] { return QApplication::activeWindow() == &window; }, timeoutMs);
}

} // namespace twtest
