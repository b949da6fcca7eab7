/*
 * Detects a finished drop by polling the mouse button and reports it as an undoable ChangeAction.
 * StartWatching must come first, since each tick reads the field and text length it stored.
 * Exceptions gain a method name and are rethrown, up to the Qt boundary wrapper around each
 * timeout.
 */
#include "editor/textfield/drop_text_timer.h"

#include "editor/textfield/exception_trail.h"
#include "editor/textfield/undoable_edit_field.h"
#include "framework/gui/input_state.h"
#include "framework/gui/qt_boundary.h"

DropTextTimer::DropTextTimer(QObject* parent) : QTimer(parent)
{
    try {
        setInterval(100);
        setSingleShot(false);
        connect(this, &QTimer::timeout, this, [this] { tw::AtQtBoundary(this, [this] { Event_Action(); }); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"DropTextTimer.DropTextTimer");
    }
}

void DropTextTimer::StartWatching(UndoableEditField* field)
{
    try {
        myEditField = field;
        oldTextLength = myEditField->Text().size();
        start();
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"DropTextTimer.StartWatching");
    }
}

void DropTextTimer::Stop()
{
    try {
        stop();
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"DropTextTimer.Stop");
    }
}

void DropTextTimer::Event_Action()
{
    try {
        if (tw::Input_MouseDown())
            return;
        // Stopped before anything is reported, so one watch gives at most one report.
        Stop();
        // Only lengths are compared: 40 characters before and 40 after count as no drop.
        if (myEditField->Text().size() == oldTextLength)
            return;
        // The selection is taken as the dropped text, with empty old contents at its start.
        auto action = QSharedPointer<ChangeAction>::create(myEditField.get(), myEditField->SelectionStart(),
                                                           tw::Variant(QString()),
                                                           tw::Variant(myEditField->SelStyledText()));
        myEditField->FireModifiedEvent(action, QStringLiteral("Drag"));
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"DropTextTimer.Action");
    }
}
