/*
 * Maps menu item names to the editing calls of Qt's text widgets. Both entry points try the widget
 * as a line edit first, then as a plain or rich text edit; the latter two share templates.
 * TextWidget_EnableCommands decides from selection, read-only state, undo history and clipboard
 * which names to offer, and TextWidget_Run carries one out. The names in the two must stay in
 * step, or an offered command would do nothing.
 */
#include "framework/gui/text_widget_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tw {

namespace {

bool clipboardHasText()
{
    // A clipboard that holds only an image gives an empty text, so Paste stays off.
    return !QApplication::clipboard()->text().isEmpty();
}

QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line;
    // A combo box that isn't editable has no line edit and falls through to null.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        return combo->lineEdit();
    return nullptr;
}

// QPlainTextEdit and QTextEdit have no common base class with these editing calls, hence a
// template.
template <class Edit>
bool runOnTextEdit(Edit* e, QStringView name)
{
    if (name == u"EditCut")
        e->cut();
    else if (name == u"EditCopy")
        e->copy();
    else if (name == u"EditPaste")
        e->paste();
    else if (name == u"EditClear")
        e->textCursor().removeSelectedText();
    else if (name == u"EditUndo")
        e->undo();
    else if (name == u"EditRedo")
        e->redo();
    else if (name == u"EditSelectAllMenu")
        e->selectAll();
    else
        return false;
    // True means that the name was known, not that the text changed: EditUndo with nothing to undo
    // returns true as well.
    return true;
}

template <class Edit>
void enableOnTextEdit(Edit* e, const std::function<void(QStringView)>& enable)
{
    const bool selection = e->textCursor().hasSelection();
    // A read-only text with a selection is offered EditCopy and EditSelectAllMenu and nothing
    // else.
    const bool editable = !e->isReadOnly();
    if (selection && editable) {
        enable(u"EditCut");
        enable(u"EditClear");
    }
    if (selection)
        enable(u"EditCopy");
    if (editable && clipboardHasText())
        enable(u"EditPaste");
    if (editable && e->document()->isUndoAvailable())
        enable(u"EditUndo");
    if (editable && e->document()->isRedoAvailable())
        enable(u"EditRedo");
    enable(u"EditSelectAllMenu");
}

} // namespace

bool TextWidget_Run(QWidget* widget, QStringView name)
{
    if (QLineEdit* line = lineEditOf(widget)) {
        if (name == u"EditCut")
            line->cut();
        else if (name == u"EditCopy")
            line->copy();
        else if (name == u"EditPaste")
            line->paste();
        else if (name == u"EditClear") {
            // Clear removes the selection only, never the character after the caret.
            if (line->hasSelectedText())
                line->del();
        }
        else if (name == u"EditUndo")
            line->undo();
        else if (name == u"EditRedo")
            line->redo();
        else if (name == u"EditSelectAllMenu")
            line->selectAll();
        else
            return false;
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return runOnTextEdit(plain, name);
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return runOnTextEdit(rich, name);
    // A null widget ends here too, since qobject_cast turns null into null.
    return false;
}

void TextWidget_EnableCommands(QWidget* widget, const std::function<void(QStringView)>& enable)
{
    if (QLineEdit* line = lineEditOf(widget)) {
        const bool selection = line->hasSelectedText();
        const bool editable = !line->isReadOnly();
        // Every echo mode but Normal counts as secret, in line with QLineEdit, which cuts and
        // copies in Normal mode only.
        const bool secret = line->echoMode() != QLineEdit::Normal;
        if (selection && editable && !secret)
            enable(u"EditCut");
        // Allowed in a password field, unlike EditCut, because clearing puts nothing on the
        // clipboard.
        if (selection && editable)
            enable(u"EditClear");
        if (selection && !secret)
            enable(u"EditCopy");
        if (editable && clipboardHasText())
            enable(u"EditPaste");
        if (editable && line->isUndoAvailable())
            enable(u"EditUndo");
        if (editable && line->isRedoAvailable())
            enable(u"EditRedo");
        enable(u"EditSelectAllMenu");
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        enableOnTextEdit(plain, enable);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        enableOnTextEdit(rich, enable);
}

} // namespace tw
