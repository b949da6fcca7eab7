#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QLabel>

namespace tw {

// A label that always shows its text as plain text: names and replies from a
// server are never read as markup.
class Label : public QLabel, public ControlBase {
    Q_OBJECT
public:
    explicit Label(const QString& text = {});

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

    struct EventsT {
        Event<void(Label*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
