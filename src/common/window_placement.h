#pragma once

#include "framework/gui/screen_info.h"
#include "framework/gui/window_owner.h"

#include <QList>
#include <QPoint>
#include <QSize>

namespace tw {
class WindowBase;
}

// The placement rules as pure functions over a list of screens (main screen
// first). A screen holds (x, y) when x and y are at least the left and top of
// its available area and less than the screen's own left plus the available
// width and its own top plus the available height.
bool Placement_ScreenHolds(const tw::ScreenArea& screen, int x, int y);
// The first screen holding the point, else 0.
int Placement_ScreenIndexAt(const QList<tw::ScreenArea>& screens, int x, int y);
// Pulls left and top up to the available area's left and top edges of the
// screen holding the position (screen 0 when none does); answers whether a
// screen then holds the position. Nothing is moved in from the right or bottom.
bool Placement_FitPosition(const QList<tw::ScreenArea>& screens, int& left, int& top);
// The position that centres a window of that size over the owner's rectangle:
// the framework's rule, which every owned window follows.
using tw::Placement_CenteredOver;

// The same over the screens of the screen seam.
int Interface_ScreenIndexAt(int x, int y);
bool Interface_FitWindowPosition(int& left, int& top);

// Shows the window centred over owner (frame over frame, as it is shown) when
// owner is not nil: modally (returning when it is closed) or as an ordinary
// window. A nil window throws NilObjectException.
void Interface_CenterWindowOver(tw::WindowBase* window, tw::WindowBase* owner, bool modal);

// Shows the window if hidden, restores it from minimized, raises and activates
// it. A nil window throws NilObjectException.
void Interface_BringWindowToFront(tw::WindowBase* window);
