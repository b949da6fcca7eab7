#include "framework/gui/list_box.h"

#include <QEvent>

namespace tw {

void ListBox::SetKeepActiveLook(bool on)
{
    keepActiveLook_ = on;
    if (on) {
        applyActiveLook();
    } else {
        setPalette(QPalette());
    }
}

void ListBox::applyActiveLook()
{
    QPalette p = palette();
    bool changed = false;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = static_cast<QPalette::ColorRole>(r);
        if (p.brush(QPalette::Inactive, role) != p.brush(QPalette::Active, role)) {
            p.setBrush(QPalette::Inactive, role, p.brush(QPalette::Active, role));
            changed = true;
        }
    }
    // Setting the palette raises another change, which then finds nothing to do.
    if (changed)
        setPalette(p);
}

void ListBox::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (keepActiveLook_ && event->type() == QEvent::PaletteChange)
        applyActiveLook();
}

} // namespace tw
