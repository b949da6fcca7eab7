#pragma once

#include <QStringView>

namespace tw {

class WindowBase;

// The commands that every window of the program answers, whether it shows a
// menu bar or not, so their keys work in each: Close (a window's own handler
// answers first; else the front window takes it as its close button's
// request) and Quit (its item answers it).
bool WindowCommand_InEveryWindow(QStringView itemName);
// The window's own answer to such a command; false when it has none.
bool WindowCommand_Run(WindowBase& window, QStringView itemName);

} // namespace tw
