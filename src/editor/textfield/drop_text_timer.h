#pragma once

#include "editor/textfield/undoable_edit_field.h"
#include "framework/core/ref.h"

#include <QTimer>

// Records a drop into an undoable field that came from outside any of them:
// started as a drag enters the field with the button held, it asks every
// 100 ms whether the button is still down, and at the first tick after the
// release reports the dropped text when the length of the field's text has
// changed since the watch began.
class DropTextTimer final : public QTimer {
    Q_OBJECT
public:
    enum class Mode { Off, Multiple };

    explicit DropTextTimer(QObject* parent = nullptr);

    void StartWatching(UndoableEditField* field);
    void Stop();
    // One tick.
    void Event_Action();

    Mode RunMode() const { return isActive() ? Mode::Multiple : Mode::Off; }
    tw::Ref<UndoableEditField> WatchedField() const { return myEditField; }

private:
    tw::Ref<UndoableEditField> myEditField;
    qint64 oldTextLength = 0;
};
