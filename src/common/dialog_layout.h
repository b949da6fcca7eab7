#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace tw {
class PushButton;
class WindowBase;
}

// The font of the measuring helpers: "System" (or empty) is the application's
// font family and "SmallSystem" the same 2 pixels smaller; size 0 is the
// application font's size, any other size a pixel size.
QFont Interface_FontOf(const QString& fontName, int fontSize, bool bold);

// The width of the text in that font, truncated to whole pixels; 0 for an empty text.
int Interface_GetStringWidth(const QString& text, const QString& fontName, int fontSize, bool bold);

// The height of the text in that font (one line for a short text), rounded up
// to whole pixels: a label given that height holds its lines whole.
int Interface_GetStringHeight(const QString& text, const QString& fontName, int fontSize);

// Exchanges the two controls' left positions; top and size stay. A nil control
// throws NilObjectException.
void Interface_SwapControlPositions(QWidget* first, QWidget* second);

// A push button becomes 24 pixels high and moves up by 2 pixels (each call
// moves it again); any other control is left alone. Nil throws NilObjectException.
void Interface_SetButtonHeight(QWidget* control);

// The shared Cancel/Close handler: closes the window that owns the button.
void Interface_CloseOwnerWindow(tw::WindowBase* window, tw::PushButton* button);
