#pragma once

#include <QColor>
#include <QPalette>

// The support forms' text fields and areas: white with black text in both
// appearances, light-appearance hints on them. The whole palette is the
// field's own, so no dark base or light hint of the system shows through.
inline const QColor kSupportFieldBack(0xFF, 0xFF, 0xFF);
inline const QColor kSupportFieldText(0x00, 0x00, 0x00);
inline const QColor kSupportFieldHint(0x00, 0x00, 0x00, 0x80);

template <class Field>
void Support_MakeWhiteField(Field& c)
{
    c.SetBackColor(kSupportFieldBack);
    c.SetTextColor(kSupportFieldText);
    QPalette p = c.palette();
    p.setColor(QPalette::PlaceholderText, kSupportFieldHint);
    p.setColor(QPalette::Window, kSupportFieldBack);
    c.setPalette(p);
}
