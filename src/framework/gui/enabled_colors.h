#pragma once

#include <QColor>
#include <QPalette>

namespace tw {

// A control's own colour for its enabled look, active window or not. The
// disabled group keeps the platform's colours, so a disabled control looks
// disabled whatever colours it was given.
inline void SetEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

} // namespace tw
