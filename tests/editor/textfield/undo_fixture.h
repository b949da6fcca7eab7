#pragma once

#include "editor/textfield/drop_text_timer.h"
#include "editor/textfield/undoable_edit_field.h"
#include "framework/core/services.h"
#include "framework/gui/input_state.h"
#include "framework/gui/window_base.h"

#include <QMimeData>
#include <QTextCursor>
#include <QtTest>

namespace undotest {

// Keys and buttons held as a test says, whatever the events carry.
class HeldInput final : public tw::InputState {
public:
    Qt::KeyboardModifiers Modifiers() const override { return modifiers; }
    Qt::MouseButtons MouseButtons() const override { return buttons; }
    bool IsContextualClick(Qt::MouseButton button) const override { return button == Qt::RightButton; }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;
};

// A window whose one control is the field; it keeps every action the field
// reports, as a host with an undo history would.
class UndoHost final : public tw::WindowBase {
public:
    UndoHost() { Super_Constructor(); }

    UndoableEditField* field = nullptr;
    QList<UndoableActionPtr> actions;
    // The menu text of each action at the moment it was reported.
    QStringList labels;
    int textChanges = 0;
    QStringList keysSeen;

protected:
    void Layout() override { resize(500, 300); }
    void CreateControls() override
    {
        field = RegisterControl(QStringLiteral("ED_Text"), new UndoableEditField);
        field->setGeometry(10, 10, 480, 280);
        field->SetAllowStyledText(false);
        field->FieldEvents.Modified.Bind([this](UndoableEditField*, UndoableActionPtr action) {
            actions << action;
            labels << action->menuText;
        });
        field->FieldEvents.TextChange.Bind([this](UndoableEditField*) { ++textChanges; });
        field->FieldEvents.KeyDown.Bind([this](UndoableEditField*, QString key) {
            keysSeen << key;
            return false;
        });
    }
};

// A shown host with its field focused, the input seam installed and no drag
// left over from an earlier test.
class UndoFixture {
public:
    UndoFixture()
    {
        UndoableEditField::dragAction.reset();
        host.Show();
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the host window did not become active");
        host.field->setFocus();
    }
    ~UndoFixture()
    {
        if (UndoableEditField::dropTimer)
            UndoableEditField::dropTimer->Stop();
        UndoableEditField::dragAction.reset();
    }

    UndoableEditField& field() { return *host.field; }
    // The point of the control at the character position, for mouse events.
    QPoint pointAt(int position)
    {
        QTextCursor c(field().document());
        c.setPosition(position);
        return field().viewport()->mapTo(host.field, field().cursorRect(c).center());
    }
    QPoint viewportPointAt(int position) { return field().viewport()->mapFrom(host.field, pointAt(position)); }
    void select(int start, int length)
    {
        field().SetSelectionStart(start);
        field().SetSelectionLength(length);
    }
    void clickAt(int position) { QTest::mouseClick(field().viewport(), Qt::LeftButton, {}, viewportPointAt(position)); }
    void pressAt(int position) { QTest::mousePress(field().viewport(), Qt::LeftButton, {}, viewportPointAt(position)); }

    HeldInput input;
    tw::ScopedService<tw::InputState> useInput{input};
    UndoHost host;
};

inline QSharedPointer<ChangeAction> asChange(const UndoableActionPtr& action)
{
    return action.dynamicCast<ChangeAction>();
}

// A content as one text: "nil", or the text, marked styled with "~".
inline QString describe(const tw::Variant& v)
{
    if (v.IsNil())
        return QStringLiteral("nil");
    return v.IsStyled() ? QStringLiteral("~") + v.StringValue() : v.StringValue();
}

} // namespace undotest
