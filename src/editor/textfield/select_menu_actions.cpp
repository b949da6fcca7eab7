/*
 * Routes both commands to the window's focused control, testing its type at run time for Select
 * None. Without focus every cast gives null, so nothing is changed.
 */
#include "editor/textfield/select_menu_actions.h"

#include "common/interface_select_all.h"
#include "framework/gui/list_box.h"
#include "framework/gui/text_selection.h"
#include "framework/gui/window_base.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

template <class Area>
void selectNoneInTextArea(Area* area)
{
    // textCursor returns a copy, so the move shows only once setTextCursor hands it back.
    QTextCursor cursor = area->textCursor();
    // The default move mode takes the anchor along, which is what drops the selection.
    cursor.movePosition(QTextCursor::End);
    area->setTextCursor(cursor);
}

} // namespace

bool EditSelectAllMenu_Action(tw::WindowBase& window)
{
    Interface_SelectAll(window.Focus());
    return true;
}

bool EditSelectNoneMenu_Action(tw::WindowBase& window)
{
    QWidget* control = window.Focus();
    // setCursorPosition also clears a line edit's selection.
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setCursorPosition(int(field->text().size()));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        selectNoneInTextArea(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        selectNoneInTextArea(rich);
    else if (auto* list = qobject_cast<tw::ListBox*>(control))
        list->DeselectAllRows();
    else if (auto* text = dynamic_cast<tw::TextSelection*>(control))
        text->SelectNoText();
    return false;
}
