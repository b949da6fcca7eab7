#include "framework/gui/window_base.h"

#include "framework/gui/application.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QApplication>
#include <QCloseEvent>

namespace tw {

bool WindowBase::Close()
{
    return tryClose(false);
}

bool WindowBase::CloseForQuit()
{
    return tryClose(true);
}

bool WindowBase::tryClose(bool appQuitting)
{
    if (closed_)
        return true;
    WindowDispatch hold(this);
    if (Event_CancelClosing(appQuitting))
        return false;
    closed_ = true;
    hide();
    Router().WindowGone(this);
    emit ModalEnded();
    Event_Closing();
    closeOwnedWindows(appQuitting);
    if (DestroyOnClose)
        destroyPending_ = true;
    else
        closed_ = false;
    if (!appQuitting)
        Application::QuitIfLastWindowClosed();
    return true;
}

void WindowBase::closeOwnedWindows(bool appQuitting)
{
    // A window opened over this one (a knowledge base, an About window) has no
    // place once it is gone; one in its own modal loop ends with that loop.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* owned = qobject_cast<WindowBase*>(top);
        if (owned && owned != this && owned->owner_ == this && !owned->closed_ && !owned->inModal_)
            owned->tryClose(appQuitting);
    }
}

void WindowBase::RequestClose()
{
    if (closeBox_)
        tryClose(false);
    else
        pressButton(false);
}

void WindowBase::closeEvent(QCloseEvent* event)
{
    // Qt's own closing is replaced by ours: the event never closes by itself.
    event->ignore();
    AtQtBoundary(this, [this] { RequestClose(); });
}

} // namespace tw
