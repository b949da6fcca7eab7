#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QPushButton>

namespace tw {

// A push button. Only a button marked Default answers Return and only one
// marked Cancel answers Escape (Qt's auto-default is off). Its caption may
// carry a mnemonic ("&Don't Save").
class PushButton : public QPushButton, public ControlBase {
    Q_OBJECT
public:
    explicit PushButton(const QString& caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Default = false;
    bool Cancel = false;

    // As a click: raises Pressed when the button is enabled.
    void Push();

    struct EventsT {
        Event<void(PushButton*)> Opening;
        Event<void(PushButton*)> Pressed;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
