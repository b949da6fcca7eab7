/*
 * Measures texts and adjusts controls for dialogs. Both measuring functions get their font from
 * Interface_FontOf, so a given name and size mean the same font for width and height. The
 * functions that take a control or a window check it for null before they touch it.
 */
#include "common/dialog_layout.h"

#include "framework/core/exceptions.h"
#include "framework/gui/push_button.h"
#include "framework/gui/text_measurer.h"
#include "framework/gui/window_base.h"

#include <QApplication>
#include <QFont>

#include <cmath>

namespace {

void requireControl(const QWidget* control)
{
    if (!control)
        throw tw::NilObjectException(QStringLiteral("nil control"));
}

} // namespace

QFont Interface_FontOf(const QString& fontName, int fontSize, bool bold)
{
    QFont font = QApplication::font();
    const bool small = fontName == u"SmallSystem";
    // The two system names are not real families; for them the application's family stays in
    // place.
    if (!fontName.isEmpty() && fontName != u"System" && !small)
        font.setFamily(fontName);
    if (fontSize > 0)
        font.setPixelSize(fontSize);
    if (small) {
        // pixelSize() is -1 for a font set in points, so the points are converted at 96 dots per
        // inch: 9 points are 12 pixels, and the small font gets 10. A requested size of 14 was set
        // above and gives 12.
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
        // Qt accepts only pixel sizes above zero, hence the lower limit of 1.
        font.setPixelSize(qMax(1, pixels - 2));
    }
    font.setBold(bold);
    return font;
}

int Interface_GetStringWidth(const QString& text, const QString& fontName, int fontSize, bool bold)
{
    if (text.isEmpty())
        return 0;
    return static_cast<int>(std::trunc(tw::Measure().Width(text, Interface_FontOf(fontName, fontSize, bold))));
}

int Interface_GetStringHeight(const QString& text, const QString& fontName, int fontSize)
{
    const QFont font = Interface_FontOf(fontName, fontSize, false);
    // Wide enough that the one-character line-height probe never wraps.
    constexpr int kWrapWidth = 10000;
    return static_cast<int>(std::ceil(tw::Measure().Height(text, font, kWrapWidth)));
}

void Interface_SwapControlPositions(QWidget* first, QWidget* second)
{
    requireControl(first);
    // Both are checked before either moves, so a null second control leaves the first where it
    // was.
    requireControl(second);
    // Saved before the move below overwrites it.
    const int left = first->x();
    first->move(second->x(), first->y());
    second->move(left, second->y());
}

void Interface_SetButtonHeight(QWidget* control)
{
    requireControl(control);
    if (!qobject_cast<QPushButton*>(control))
        return;
    // The 2 pixels come off the current position, so this should run once for each button.
    control->setGeometry(control->x(), control->y() - 2, control->width(), 24);
}

void Interface_CloseOwnerWindow(tw::WindowBase* window, tw::PushButton*)
{
    if (!window)
        throw tw::NilObjectException(QStringLiteral("nil window"));
    window->Close();
}
