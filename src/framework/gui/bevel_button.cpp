/*
 * Turns Qt's clicked signal into the Pressed event, run inside the boundary guard; Push goes
 * through click() and so takes the same path.
 */
#include "framework/gui/bevel_button.h"

#include "framework/gui/qt_boundary.h"

namespace tw {

BevelButton::BevelButton(const QString& caption) : QPushButton(caption)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { AtQtBoundary(this, [this] { Events.Pressed(this); }); });
}

QColor BevelButton::TextColor() const
{
    return palette().color(QPalette::ButtonText);
}

void BevelButton::SetTextColor(const QColor& color)
{
    // Changing a copy of the palette keeps its other colours.
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, color);
    setPalette(p);
}

void BevelButton::Push()
{
    if (isEnabled())
        click();
}

} // namespace tw
