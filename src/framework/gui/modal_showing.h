#pragma once

#include <Qt>

namespace tw {

class WindowBase;

// Shows window with the modality and runs its wait until it ends (closed,
// hidden or gone). The wait runs only for a window that comes on screen: one
// a window manager loses is shown again, and after a few tries the wait ends
// with the window hidden, never leaving a modal loop for a window nobody sees.
void RunModalOnScreen(WindowBase& window, Qt::WindowModality modality);

} // namespace tw
