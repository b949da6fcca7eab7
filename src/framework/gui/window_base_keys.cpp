/*
 * Turns a plain Return, Enter or Escape into a push of the window's default or cancel button, and
 * hands the key on to QWidget when no button took it.
 */
#include "framework/gui/window_base.h"

#include "framework/gui/push_button.h"
#include "framework/gui/qt_boundary.h"

#include <QKeyEvent>

namespace tw {

bool WindowBase::pressButton(bool defaultButton)
{
    // Creation order decides when several buttons qualify: the first one visible and enabled is
    // pushed, the rest are left alone.
    for (QWidget* c : Controls()) {
        auto* button = qobject_cast<PushButton*>(c);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        if (defaultButton ? button->Default : button->Cancel) {
            button->Push();
            return true;
        }
    }
    return false;
}

void WindowBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, which must not count as a modifier held down.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    bool handled = false;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter))
        handled = AtQtBoundary(this, [this] { return pressButton(true); });
    else if (plain && key == Qt::Key_Escape)
        handled = AtQtBoundary(this, [this] { return pressButton(false); });
    if (!handled)
        QWidget::keyPressEvent(event);
}

} // namespace tw
