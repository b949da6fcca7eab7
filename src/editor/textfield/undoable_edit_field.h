#pragma once

#include "editor/textfield/styled_edit_field.h"
#include "editor/textfield/undo_provider.h"
#include "editor/textfield/undoable_action.h"
#include "framework/core/event.h"

#include <QPointer>

class DropTextTimer;

// The plain-text editor's field: every edit of its text becomes an undoable
// action with a menu text, handed to the host through Modified. Typed keys
// in a row make one action, and so do Backspace and Delete presses in a row,
// as long as each touches the run before it. The field keeps no history.
class UndoableEditField final : public StyledEditField, public UndoProvider {
    Q_OBJECT
public:
    UndoableEditField();

    // The events the host sees in place of the area's own six.
    struct FieldEventsT {
        tw::Event<void(UndoableEditField*, UndoableActionPtr action)> Modified;
        // True: the host has handled the key.
        tw::Event<bool(UndoableEditField*, QString key)> KeyDown;
        // True: the host has handled the press.
        tw::Event<bool(UndoableEditField*, qint64 x, qint64 y)> MouseDown;
        tw::Event<void(UndoableEditField*)> TextChange;
        tw::Event<void(UndoableEditField*)> LostFocus;
        tw::Event<void(UndoableEditField*)> MouseEnter;
        tw::Event<void(UndoableEditField*)> MouseExit;
    } FieldEvents;

    bool EditPaste_Action();
    bool EditCut_Action() override;
    bool EditClear_Action();

    void Undo(const UndoableActionPtr& action) override;
    void FireModifiedEvent(const UndoableActionPtr& action, const QString& menuText) override;
    void EndCurrentAction() override;
    QString ClassName() const override;

    // Replaces the whole styled content by the RTF document given as style;
    // the text argument is not read.
    void SetTextAndStyle(const QString& text, const QString& style);
    void SelBold(bool on);
    void SelItalic(bool on);
    void SelUnderline(bool on);
    void SelTextColor(const QColor& color);
    void SelTextFont(const QString& name);
    void SelTextSize(qint64 size);
    // Replaces each stretch by its text in place, as the area does, and
    // reports it all as one action, Replace All; with none it still counts
    // as an edit of the text.
    void FindAndReplaceAll(const QList<tw::TextReplacement>& replacements);

    // The one possible drag of all fields, and the one drop watcher.
    static QSharedPointer<MoveAction> dragAction;
    static QPointer<DropTextTimer> dropTimer;

protected:
    bool Event_KeyDown(const QString& key) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_FocusLost() override;
    void Event_TextChanged() override;

private:
    void Typed(const QString& key);
    void Deleted(qint64 position, qint64 length, bool forward);
    // The selection, as it stands, about to become newContents.
    QSharedPointer<ChangeAction> changeOfSelection(const tw::Variant& newContents);
    // One style setter: the selection before and after the change, reported.
    template <class Apply>
    void recordStyle(Apply&& apply);

    QSharedPointer<ChangeAction> typingAction;
    QSharedPointer<ChangeAction> deletingAction;
};
