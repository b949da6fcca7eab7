/*
 * Turns keystrokes, pastes, clears and drags in a text field into undoable actions, which the host
 * gets through FieldEvents.Modified. Event_KeyDown sorts a key into Typed or Deleted, which either
 * start an action or grow the one under way in place, so a run of keys is announced once. One-off
 * edits build their ChangeAction from the selection and go through FireModifiedEvent, which ends
 * the run first. Records are taken before the edit changes the text, except for a drag, which is
 * prepared on the mouse press and completed once the text has changed.
 */
#include "editor/textfield/undoable_edit_field.h"

#include "editor/textfield/drop_text_timer.h"
#include "editor/textfield/exception_trail.h"
#include "framework/gui/input_state.h"

#include <QApplication>
#include <QClipboard>

// Static, so that the field receiving dropped text finds the move that a mouse press in another
// field began.
QSharedPointer<MoveAction> UndoableEditField::dragAction;
// One timer serves all fields. The QPointer turns null when qApp destroys the timer, so no
// dangling pointer is left.
QPointer<DropTextTimer> UndoableEditField::dropTimer;

namespace {

constexpr ushort kBackspace = 8;
constexpr ushort kTab = 9;
constexpr ushort kReturn = 13;
constexpr ushort kDelete = 127;

// Units of the character before or after a position: a surrogate pair is one
// character of two.
qint64 fieldCharBefore(const QString& text, qint64 at)
{
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate())
        return 2;
    return at > 0 ? 1 : 0;
}

qint64 fieldCharAfter(const QString& text, qint64 at)
{
    // text[at] is read only if at + 1 lies within the text, so an empty string gives 0.
    if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate())
        return 2;
    return at < text.size() ? 1 : 0;
}

} // namespace

UndoableEditField::UndoableEditField()
{
    MenuHandlers.Add(QStringLiteral("EditPaste"), [this] { return EditPaste_Action(); });
    MenuHandlers.Add(QStringLiteral("EditClear"), [this] { return EditClear_Action(); });
}

bool UndoableEditField::Event_KeyDown(const QString& key)
{
    try {
        const ushort code = key.isEmpty() ? 0 : key.front().unicode();
        // In a single-line field Return leaves before the host's KeyDown event and without ending
        // a run.
        if (code == kReturn && !MultiLine())
            return false;
        if (FieldEvents.KeyDown(this, key))
            return true;
        const bool command = tw::Input().Modifiers().testFlag(Qt::ControlModifier);
        // Delete has code 127 and would pass the test for 32 and up, so it is excluded by name.
        // With Control held, no key counts as typed text.
        const bool typed = code != kDelete && (code >= 32 || code == kReturn || (code == kTab && AllowTabs()))
                           && !command;
        if (typed) {
            Typed(key);
            return false;
        }
        typingAction.reset();
        if (code == kBackspace || code == kDelete) {
            const qint64 start = SelectionStart();
            const qint64 length = SelectionLength();
            if (length > 0) {
                // Deleted counts positions from 1, the selection from 0.
                Deleted(start + 1, length, code == kDelete);
            } else if (code == kBackspace) {
                // Two units are enough to tell a surrogate pair from a single unit. With the caret
                // at 5 behind a pair, from is 3, n is 2 and Deleted gets position 4 and length 2.
                // At the start of the text n is 0, and position 0 makes Deleted record nothing.
                const int from = std::max(0, int(start) - 2);
                const QString before = TextRange(from, int(start) - from);
                const qint64 n = fieldCharBefore(before, before.size());
                Deleted(n == 0 ? 0 : start - n + 1, std::max<qint64>(n, 1), false);
            } else {
                const qint64 n = fieldCharAfter(TextRange(int(start), 2), 0);
                Deleted(start + 1, std::max<qint64>(n, 1), true);
            }
        } else {
            deletingAction.reset();
        }
        return false;
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.KeyDown");
    }
}

void UndoableEditField::Typed(const QString& key)
{
    try {
        deletingAction.reset();
        dragAction.reset();
        // A key joins the run only with the caret right behind the text typed so far: a run at pos
        // 3 holding "ab" goes on at 5. A selection or a moved caret starts a new action.
        const bool extends = typingAction && SelectionLength() == 0
                             && SelectionStart() == typingAction->pos + typingAction->newContents.Length();
        if (!extends) {
            typingAction = QSharedPointer<ChangeAction>::create(this, SelectionStart(), tw::Variant(SelStyledText()),
                                                                tw::Variant(key));
            typingAction->menuText = QStringLiteral("Typing");
            // Sent directly, because FireModifiedEvent would clear typingAction and the next key
            // could not extend it.
            FieldEvents.Modified(this, typingAction);
            return;
        }
        // The host was given this same object, so it sees the longer text without another Modified
        // event.
        typingAction->newContents = tw::Variant(typingAction->newContents.StringValue() + key);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.Typed");
    }
}

void UndoableEditField::Deleted(qint64 position, qint64 length, bool forward)
{
    try {
        typingAction.reset();
        dragAction.reset();
        if (position <= 0)
            return;
        // Backspace with the caret at 5 gives start 4, which becomes pos; the next one gives start
        // 3, and 3 + 1 meets pos 4. Delete leaves the caret where it is, so its next start equals
        // pos again.
        const qint64 start = position - 1;
        // A press extends the run only where its stretch touches it; any
        // other deletion is an edit of its own.
        const bool touches = deletingAction && deletingAction->oldContents.IsStyled()
                             && (forward ? start == deletingAction->pos : start + length == deletingAction->pos);
        if (!touches) {
            deletingAction = QSharedPointer<ChangeAction>::create(this, start,
                                                                  tw::Variant(StyledTextAtPos(position, length)),
                                                                  tw::Variant(QString()));
            deletingAction->menuText = QStringLiteral("Delete");
            FieldEvents.Modified(this, deletingAction);
            return;
        }
        const StyledTextPtr removed = StyledTextAtPos(position, length);
        const StyledTextPtr contents = deletingAction->oldContents.StyledValue();
        if (forward) {
            for (const tw::StyleRun& run : removed->Runs())
                contents->AppendStyleRun(run);
            return;
        }
        // Backspace works towards the start, so pos moves back and the removed runs go in front.
        // Inserting at 0 from last to first keeps their order: of A and B, B goes in first, then A
        // before it.
        deletingAction->pos = start;
        for (int i = removed->StyleRunCount() - 1; i >= 0; --i)
            contents->InsertStyleRun(removed->StyleRun(i), 0);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.Deleted");
    }
}

// Call it while the selection to be replaced still stands: its position and styled text become the
// old side of the change.
QSharedPointer<ChangeAction> UndoableEditField::changeOfSelection(const tw::Variant& newContents)
{
    return QSharedPointer<ChangeAction>::create(this, SelectionStart(), tw::Variant(SelStyledText()), newContents);
}

bool UndoableEditField::EditPaste_Action()
{
    try {
        const QString clipboardText = QApplication::clipboard()->text();
        if (clipboardText.isEmpty())
            return false;
        // Undo selects as many characters as the record holds, so the recorded text must have the
        // length it has in the field.
        FireModifiedEvent(changeOfSelection(tw::Variant(NormalizedLineEnds(clipboardText))), QStringLiteral("Paste"));
        return false;
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.EditPaste");
    }
}

bool UndoableEditField::EditCut_Action()
{
    try {
        FireModifiedEvent(changeOfSelection(tw::Variant(QString())), QStringLiteral("Delete"));
        return false;
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.EditCut");
    }
}

bool UndoableEditField::EditClear_Action()
{
    try {
        FireModifiedEvent(changeOfSelection(tw::Variant(QString())), QStringLiteral("Clear"));
        return false;
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.EditClear");
    }
}

bool UndoableEditField::Event_MouseDown(int x, int y)
{
    try {
        if (FieldEvents.MouseDown(this, x, y))
            return true;
        typingAction.reset();
        deletingAction.reset();
        const qint64 p = CharacterPosition(x, y);
        const qint64 start = SelectionStart();
        // With a selection at 2 of length 3, the positions 3, 4 and 5 count as inside it.
        if (start < p && p <= start + SelectionLength()) {
            // Nothing is announced yet: the press may not become a drag, so Modified waits for
            // Event_TextChanged.
            dragAction = QSharedPointer<MoveAction>::create(this);
            dragAction->oldParent = tw::Variant(static_cast<QObject*>(this));
            dragAction->oldPos = start;
            dragAction->length = SelectionLength();
        } else {
            dragAction.reset();
        }
        return false;
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.MouseDown");
    }
}

void UndoableEditField::Event_TextChanged()
{
    try {
        // A pointer of its own, as FireModifiedEvent clears dragAction while the move is being
        // sent.
        if (const QSharedPointer<MoveAction> drag = dragAction) {
            // A selection of the same length at another place marks the drop: with oldPos 2 and
            // length 3, a selection of 3 at 7 gives newPos 7.
            if (SelectionStart() != drag->oldPos && SelectionLength() == drag->length) {
                drag->newParent = tw::Variant(static_cast<QObject*>(this));
                drag->newPos = SelectionStart();
            }
            if (drag->oldParent.ObjectValue() == this) {
                FireModifiedEvent(drag, QStringLiteral("Drag"));
            } else {
                // Text from another field is new to this one, so it is recorded as an insertion
                // that replaced nothing, read from the selection.
                auto action = QSharedPointer<ChangeAction>::create(this, SelectionStart(), tw::Variant(QString()),
                                                                   tw::Variant(SelStyledText()));
                FireModifiedEvent(action, QStringLiteral("Drag"));
            }
            dragAction.reset();
        }
        FieldEvents.TextChange(this);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.TextChange");
    }
}

void UndoableEditField::Event_MouseEnter()
{
    try {
        if (tw::Input_MouseDown()) {
            if (!dropTimer)
                dropTimer = new DropTextTimer(qApp);
            dropTimer->StartWatching(this);
        }
        FieldEvents.MouseEnter(this);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.MouseEnter");
    }
}

void UndoableEditField::Event_MouseExit()
{
    try {
        if (dropTimer)
            dropTimer->Stop();
        FieldEvents.MouseExit(this);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.MouseExit");
    }
}

void UndoableEditField::Event_FocusLost()
{
    try {
        // Keys typed after the focus returns start a new action, even at the same caret position.
        EndCurrentAction();
        FieldEvents.LostFocus(this);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.LostFocus");
    }
}

void UndoableEditField::FireModifiedEvent(const UndoableActionPtr& action, const QString& menuText)
{
    try {
        // Runs end before the host hears of this action, so a later key cannot grow an older one.
        EndCurrentAction();
        action->menuText = menuText;
        FieldEvents.Modified(this, action);
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.FireModifiedEvent");
    }
}

void UndoableEditField::EndCurrentAction()
{
    try {
        // Only the field's own pointers go; an action the host still holds lives on but no longer
        // grows.
        typingAction.reset();
        deletingAction.reset();
        dragAction.reset();
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.EndCurrentAction");
    }
}
