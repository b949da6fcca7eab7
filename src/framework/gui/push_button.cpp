/*
 * Turns Qt's clicked signal into the Pressed event, raised inside AtQtBoundary so that an
 * exception from a handler does not unwind through Qt.
 */
#include "framework/gui/push_button.h"

#include "framework/gui/qt_boundary.h"

namespace tw {

PushButton::PushButton(const QString& caption) : QPushButton(caption)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { AtQtBoundary(this, [this] { Events.Pressed(this); }); });
}

void PushButton::Push()
{
    // click() emits clicked, so a push by the program reaches Pressed the same way as the mouse.
    if (isEnabled())
        click();
}

} // namespace tw
