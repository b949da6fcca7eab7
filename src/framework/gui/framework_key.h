#pragma once

#include <QChar>
#include <QString>
#include <Qt>

namespace tw {

// A key press as the framework's events name it: Backspace 8, Tab 9, Return
// 13, keypad Enter 3, Escape 27, the arrows 28 to 31 (left, right, up, down),
// Delete 127, Ctrl with a letter the lower-case letter, anything else the
// first character the key types (none for a key that types nothing).
QChar FrameworkKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace tw
