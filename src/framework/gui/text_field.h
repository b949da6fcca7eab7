#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"

#include <QColor>
#include <QLineEdit>

namespace tw {

// A one-line text field. Its Edit commands are Qt's built-ins, reached through
// the menu router; the owner may bind more by item name in MenuHandlers.
class TextField : public QLineEdit, public ControlBase, public MenuTarget {
    Q_OBJECT
public:
    explicit TextField(const QString& text = {});

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    // The grey text shown while the field is empty.
    QString Hint() const { return placeholderText(); }
    void SetHint(const QString& hint) { setPlaceholderText(hint); }
    bool Password() const { return echoMode() == QLineEdit::Password; }
    void SetPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QColor TextColor() const;
    void SetTextColor(const QColor& color);
    // How many characters (UTF-16 units) the field takes; 0 for no limit of
    // its own. Typing stops at the limit, and a text set is cut to it.
    int MaximumCharacters() const;
    void SetMaximumCharacters(int count);
    // Where the selection starts: the caret when nothing is selected. Setting
    // it puts the caret there with nothing selected.
    int SelStart() const;
    void SetSelStart(int position) { setCursorPosition(position); }

    struct EventsT {
        Event<void(TextField*)> Opening;
        Event<void(TextField*)> TextChanged;
        // True drops the key.
        Event<bool(TextField*, QString key)> KeyDown;
        Event<void(TextField*)> FocusReceived;
        Event<void(TextField*)> FocusLost;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tw
