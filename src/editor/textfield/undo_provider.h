#pragma once

#include <QSharedPointer>
#include <QString>

class UndoableAction;
using UndoableActionPtr = QSharedPointer<UndoableAction>;

// A text control that takes part in undo: it reports each edit as an action
// and reverses an action handed back to it.
class UndoProvider {
public:
    virtual ~UndoProvider() = default;
    // Reverses the action on the provider's own text and reports the reverse.
    virtual void Undo(const UndoableActionPtr& action) = 0;
    // Ends the current action, labels this one and reports it as done.
    virtual void FireModifiedEvent(const UndoableActionPtr& action, const QString& menuText) = 0;
    // Closes whatever action is still being extended.
    virtual void EndCurrentAction() = 0;
    virtual QString ClassName() const = 0;
};
