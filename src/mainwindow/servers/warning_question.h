#pragma once

#include <QString>

namespace tw {
class WindowBase;
}

// The standard confirmation box (OK and Cancel, warning icon, "Warning"):
// true when answered OK and the window is still open after the box.
bool Interface_ConfirmWarning(tw::WindowBase& window, const QString& question);
