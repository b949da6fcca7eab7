/*
 * Turns a Qt key press into one character, by key code first and by typed text last.
 */
#include "framework/gui/framework_key.h"

namespace tw {

QChar FrameworkKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Tested before the typed text, which for Ctrl with a letter is usually a control character.
    // Ctrl+C is offset 2 from Key_A, so it gives 'c', with Shift held too.
    if (modifiers.testFlag(Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QChar(u'a' + (qtKey - Qt::Key_A));
    switch (qtKey) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar(9);
    case Qt::Key_Return: return QChar(13);
    case Qt::Key_Enter: return QChar(3);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Left: return QChar(28);
    case Qt::Key_Right: return QChar(29);
    case Qt::Key_Up: return QChar(30);
    case Qt::Key_Down: return QChar(31);
    case Qt::Key_Delete: return QChar(127);
    default: return text.isEmpty() ? QChar() : text.front();
    }
}

} // namespace tw
