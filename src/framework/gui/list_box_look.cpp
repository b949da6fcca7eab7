#include "framework/gui/list_box.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tw {

void ListBox::SetKeepActiveLook(bool on)
{
    if (on == keepActiveLook_)
        return;
    keepActiveLook_ = on;
    if (on)
        applyActiveLook();
    else
        setPalette(QPalette());  // back to the application's colours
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
    // The columns' smallest widths are measured in the font.
    if (event->type() == QEvent::FontChange)
        applyColumnWidths();
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // With the inactive look kept, a selection looks the same in every list:
    // the frame tells which list the keys go to.
    if (!holdsFocus(QApplication::focusWidget()))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

} // namespace tw
