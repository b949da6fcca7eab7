/*
 * Decides which screen a position belongs to and pulls it in from the left and top, using only the
 * screens passed in.
 */
#include "common/window_placement.h"

bool Placement_ScreenHolds(const tw::ScreenArea& screen, int x, int y)
{
    // The screen's own origin plus the available extent, as the rule is written.
    return x >= screen.available.left() && x < screen.geometry.left() + screen.available.width()
           && y >= screen.available.top() && y < screen.geometry.top() + screen.available.height();
}

int Placement_ScreenIndexAt(const QList<tw::ScreenArea>& screens, int x, int y)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (Placement_ScreenHolds(screens[i], x, y))
            return i;
    }
    // Also the answer for an empty list, so a caller must check for that before using it as an
    // index.
    return 0;
}

bool Placement_FitPosition(const QList<tw::ScreenArea>& screens, int& left, int& top)
{
    if (screens.isEmpty())
        return false;
    // The screen is chosen from the position as given, before either coordinate is moved.
    const tw::ScreenArea& screen = screens[Placement_ScreenIndexAt(screens, left, top)];
    if (left < screen.available.left())
        left = screen.available.left();
    if (top < screen.available.top())
        top = screen.available.top();
    // With one screen whose geometry is 0, 0, 1440 x 900 and whose available area is 0, 25, 1440 x
    // 875, the position (-50, 10) becomes (0, 25) and is held. (2000, 10) becomes (2000, 25) and
    // is not: left and top may have changed even when the answer is false.
    for (const tw::ScreenArea& s : screens) {
        if (Placement_ScreenHolds(s, left, top))
            return true;
    }
    return false;
}
