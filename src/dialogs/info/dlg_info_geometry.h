#pragma once

#include <QWidget>

// A control moved along one axis, and its lower edge, in its container's
// coordinates: the information window places its controls one edge at a time.
inline void Info_SetLeft(QWidget& control, int left)
{
    control.move(left, control.y());
}

inline void Info_SetTop(QWidget& control, int top)
{
    control.move(control.x(), top);
}

inline int Info_Bottom(const QWidget& control)
{
    return control.y() + control.height();
}
