/*
 * Applies the placement rules to the real screens and windows, reading the screen list afresh at
 * each call.
 */
#include "common/window_placement.h"

#include "framework/core/exceptions.h"
#include "framework/gui/window_base.h"

int Interface_ScreenIndexAt(int x, int y)
{
    return Placement_ScreenIndexAt(tw::Screens().Screens(), x, y);
}

bool Interface_FitWindowPosition(int& left, int& top)
{
    return Placement_FitPosition(tw::Screens().Screens(), left, top);
}

void Interface_CenterWindowOver(tw::WindowBase* window, tw::WindowBase* owner, bool modal)
{
    if (!window)
        throw tw::NilObjectException(QStringLiteral("nil window"));
    // The window is placed before it is shown, in both the modal and the ordinary case.
    window->CentreOver(owner);
    if (modal)
        window->ShowModal(owner);
    else
        window->Show();
}

void Interface_BringWindowToFront(tw::WindowBase* window)
{
    if (!window)
        throw tw::NilObjectException(QStringLiteral("nil window"));
    if (!window->isVisible())
        window->show();
    // Showing a window does not end its minimized state. showNormal() does, but it would also undo
    // a maximized one, so it is called only when needed.
    if (window->isMinimized())
        window->showNormal();
    // Raising changes only the stacking order; activating asks for the keyboard focus.
    window->raise();
    window->activateWindow();
}
