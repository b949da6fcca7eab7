#pragma once

#include "framework/core/ref.h"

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
// Whether any part of the control is shown: visible and not wholly outside
// its containers, up to the window's content.
bool ShownInWindow(const QWidget* control);

// The same for a window's control accessors; a nil control throws
// NilObjectException.
template <class T>
QRect WindowRect(const Ref<T>& control)
{
    return WindowRect(&*control);
}
template <class T>
void SetWindowLeft(const Ref<T>& control, int left)
{
    SetWindowLeft(&*control, left);
}
template <class T>
void SetWindowTop(const Ref<T>& control, int top)
{
    SetWindowTop(&*control, top);
}
template <class T>
void SetWindowWidth(const Ref<T>& control, int width)
{
    SetWindowWidth(&*control, width);
}
template <class T>
void SetWindowHeight(const Ref<T>& control, int height)
{
    SetWindowHeight(&*control, height);
}

} // namespace tw
