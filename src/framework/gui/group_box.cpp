/*
 * Builds a group box that refuses focus and installs its own AnchorLayout.
 */
#include "framework/gui/group_box.h"

#include "framework/gui/anchor_layout.h"

namespace tw {

GroupBox::GroupBox(const QString& caption) : QGroupBox(caption)
{
    setFocusPolicy(Qt::NoFocus);
    new AnchorLayout(this);
}

} // namespace tw
