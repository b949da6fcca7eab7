#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QCheckBox>

namespace tw {

// A check box with a caption; Value is whether it is ticked.
class CheckBox : public QCheckBox, public ControlBase {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    void SetValue(bool ticked) { setChecked(ticked); }

    struct EventsT {
        Event<void(CheckBox*)> Opening;
        // The value changed, by the user or by the program; setting the value
        // it already holds raises none.
        Event<void(CheckBox*)> Action;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
};

} // namespace tw
