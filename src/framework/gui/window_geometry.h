#pragma once

#include <QRect>

class QWidget;

namespace tw {

// A control's geometry in its window's content coordinates, wherever its
// container lies: the window's layout rules are written in them. The setters
// move or size the control inside its container and lay out its own
// controls at once. A control without a container throws NilObjectException.
QRect WindowRect(const QWidget* control);
void SetWindowLeft(QWidget* control, int left);
void SetWindowTop(QWidget* control, int top);
void SetWindowWidth(QWidget* control, int width);
void SetWindowHeight(QWidget* control, int height);

} // namespace tw
