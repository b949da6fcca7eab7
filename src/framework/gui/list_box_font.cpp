/*
 * Keeps the asked font name and size and rebuilds the whole widget font from both whenever either
 * is set, so the setters work in any order.
 */
#include "framework/gui/list_box.h"

#include <QApplication>
#include <QFont>

namespace tw {

void ListBox::SetFontName(const QString& name)
{
    fontName_ = name;
    applyFont();
}

void ListBox::SetFontSize(int size)
{
    fontSize_ = size;
    applyFont();
}

void ListBox::applyFont()
{
    const bool small = fontName_.compare(u"SmallSystem", Qt::CaseInsensitive) == 0;
    const bool system = small || fontName_.isEmpty() || fontName_.compare(u"System", Qt::CaseInsensitive) == 0;
    QFont font = system ? QApplication::font() : QFont(fontName_);
    // Zero or less leaves the size alone, except for SmallSystem: a 10 pt application font gives
    // 8.5 pt.
    if (fontSize_ > 0)
        font.setPixelSize(fontSize_);
    else if (small)
        font.setPointSizeF(QApplication::font().pointSizeF() * 0.85);
    setFont(font);
}

} // namespace tw
