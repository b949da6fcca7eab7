/*
 * Forwards toggled rather than clicked, so changes made by SetValue raise Action too.
 */
#include "framework/gui/check_box.h"

#include "framework/gui/qt_boundary.h"

namespace tw {

CheckBox::CheckBox(const QString& caption) : QCheckBox(caption)
{
    connect(this, &QCheckBox::toggled, this, [this] { AtQtBoundary(this, [this] { Events.Action(this); }); });
}

} // namespace tw
