/*
 * Runs a window modally: the ShowModal overloads settle the owner first, then runModal turns away
 * a nested call or a closed window and hands over to the modal driver.
 */
#include "framework/gui/window_base.h"

#include "framework/gui/modal_driver.h"
#include "framework/gui/qt_boundary.h"

#include <QHideEvent>

namespace tw {

void WindowBase::ShowModal()
{
    adoptOwner(nullptr, true);
    runModal(Modality::Application);
}

void WindowBase::ShowModal(WindowBase* parent)
{
    ShowModal(parent, Modality::Application);
}

void WindowBase::ShowModal(WindowBase* parent, Modality modality)
{
    const bool overParent = parent && parent != this && !inModal_ && !closed_;
    if (!inModal_)
        adoptOwner(overParent ? parent : nullptr, true);
    // A window-modal window without a parent would block nothing.
    runModal(overParent ? modality : Modality::Application);
}

void WindowBase::runModal(Modality modality)
{
    if (inModal_ || closed_)
        return;
    WindowDispatch hold(this);
    inModal_ = true;
    // Clears the flag when RunModal throws too; left set, it would turn away every later
    // ShowModal.
    struct Reset {
        WindowBase* w;
        ~Reset() { w->inModal_ = false; }
    } reset{this};
    Modal().RunModal(*this, modality);
}

void WindowBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hides that come from the window system, such as minimizing, are spontaneous and do not
    // signal an end.
    if (!event->spontaneous())
        emit ModalEnded();
}

} // namespace tw
