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
    if (owner) {
        const QRect ownerRect(owner->Left(), owner->Top(), owner->Width(), owner->Height());
        const QPoint at = Placement_CenteredOver(ownerRect, QSize(window->Width(), window->Height()));
        window->SetTop(at.y());
        window->SetLeft(at.x());
    }
    if (modal)
        window->ShowModal();
    else
        window->Show();
}

void Interface_BringWindowToFront(tw::WindowBase* window)
{
    if (!window)
        throw tw::NilObjectException(QStringLiteral("nil window"));
    if (!window->isVisible())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}
