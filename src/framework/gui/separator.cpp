/*
 * Sets a QFrame up as an etched line that focus skips.
 */
#include "framework/gui/separator.h"

namespace tw {

Separator::Separator()
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace tw
