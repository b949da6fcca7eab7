#pragma once

#include "framework/gui/enabled_colors.h"

#include <QColor>
#include <QPalette>

// The support forms' text fields and areas: white with black text in both
// appearances, light-appearance hints on them. The enabled look is the
// field's own, so no dark base or light hint of the system shows through; a
// disabled field looks as the platform draws disabled fields.
inline const QColor kSupportFieldBack(0xFF, 0xFF, 0xFF);
inline const QColor kSupportFieldText(0x00, 0x00, 0x00);
inline const QColor kSupportFieldHint(0x00, 0x00, 0x00, 0x80);

template <class Field>
void Support_MakeWhiteField(Field& c)
{
    c.SetBackColor(kSupportFieldBack);
    c.SetTextColor(kSupportFieldText);
    QPalette p = c.palette();
    tw::SetEnabledColor(p, QPalette::PlaceholderText, kSupportFieldHint);
    tw::SetEnabledColor(p, QPalette::Window, kSupportFieldBack);
    c.setPalette(p);
}
