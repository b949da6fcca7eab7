#include "common/interface_select_all.h"

#include "framework/gui/list_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void Interface_SelectAll(QWidget* control)
{
    if (!control)
        return;
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->selectAll();
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
        area->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* text = combo->lineEdit())
            text->setSelection(0, int(text->text().size()));
    } else if (auto* list = qobject_cast<tw::ListBox*>(control)) {
        // One selection change for all rows: row by row would cost a change per row.
        if (list->RowSelectionType() == tw::ListBox::RowSelection::Multiple)
            list->SelectAllRows();
    }
}
