/*
 * Turns QLineEdit's signal and event handlers into the field's own Events, raised through
 * AtQtBoundary. A typed key is offered to KeyDown first and reaches QLineEdit only when it isn't
 * claimed there. Focus changes run the other way: QLineEdit deals with them before the event is
 * raised.
 */
#include "framework/gui/text_field.h"

#include "framework/gui/enabled_colors.h"

#include "framework/core/exceptions.h"
#include "framework/gui/qt_boundary.h"

#include <QKeyEvent>

namespace tw {

TextField::TextField(const QString& text) : QLineEdit(text)
{
    // The constructor's text is set before this connection and so raises no TextChanged. Later
    // changes by the program raise it as typing does.
    connect(this, &QLineEdit::textChanged, this, [this] { AtQtBoundary(this, [this] { Events.TextChanged(this); }); });
}

QColor TextField::BackColor() const
{
    return palette().color(QPalette::Base);
}

void TextField::SetBackColor(const QColor& color)
{
    QPalette p = palette();
    SetEnabledColor(p, QPalette::Base, color);
    setPalette(p);
}

QColor TextField::TextColor() const
{
    return palette().color(QPalette::Text);
}

void TextField::SetTextColor(const QColor& color)
{
    QPalette p = palette();
    SetEnabledColor(p, QPalette::Text, color);
    setPalette(p);
}

namespace {

// QLineEdit's default length, which stands for no limit.
constexpr int kNoCharacterLimit = 32767;

} // namespace

int TextField::MaximumCharacters() const
{
    // A limit set to exactly 32767 also reads back as 0.
    return maxLength() == kNoCharacterLimit ? 0 : maxLength();
}

void TextField::SetMaximumCharacters(int count)
{
    if (count < 0)
        throw OutOfBoundsException(QStringLiteral("maximum characters %1").arg(count));
    setMaxLength(count == 0 ? kNoCharacterLimit : count);
}

int TextField::SelStart() const
{
    // With characters 2 to 5 selected the caret may stand at either end, so selectionStart() is
    // asked.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    const QString key = event->text();
    // Keys that yield no text skip KeyDown.
    if (!key.isEmpty() && AtQtBoundary(this, [&] { return Events.KeyDown(this, key); })) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    AtQtBoundary(this, [this] { Events.FocusReceived(this); });
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    AtQtBoundary(this, [this] { Events.FocusLost(this); });
}

} // namespace tw
