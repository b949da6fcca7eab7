#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

namespace tw {

// The menus' shortcut notation: "Ctrl" and "Shift" each followed by "+", then a
// key character or one of the names "backspace" and "esc" ("Ctrl+Shift+S",
// "Ctrl+backspace", "esc"). Answers the key presses that mean it: a character
// typed with Shift on common layouts ("Ctrl+?") is reached both with and without
// Shift in the modifiers. Empty for an empty or unreadable notation.
QList<QKeyCombination> Shortcut_Keys(const QString& notation);

// The text shown in a menu's shortcut column.
QString Shortcut_DisplayText(const QString& notation);

// The key press of an event, reduced to the modifiers shortcuts use.
QKeyCombination Shortcut_FromKeyPress(int key, Qt::KeyboardModifiers modifiers);

} // namespace tw
