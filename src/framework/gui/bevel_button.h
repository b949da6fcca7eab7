#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QColor>
#include <QPushButton>

namespace tw {

// A button with a centred caption, drawn with the style's bevel and its hover
// and pressed looks. It never takes the focus and is never a window's default
// or cancel button: Return and Escape leave it alone.
class BevelButton : public QPushButton, public ControlBase {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QColor TextColor() const;
    void SetTextColor(const QColor& color);

    // As a click: raises Pressed when the button is enabled.
    void Push();

    struct EventsT {
        Event<void(BevelButton*)> Opening;
        Event<void(BevelButton*)> Pressed;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
