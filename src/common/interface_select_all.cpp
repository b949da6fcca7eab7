#include "common/interface_select_all.h"

#include "framework/gui/list_box.h"
#include "framework/gui/text_selection.h"
#include "framework/gui/text_widget_commands.h"

void Interface_SelectAll(QWidget* control)
{
    if (!control)
        return;
    if (auto* list = qobject_cast<tw::ListBox*>(control)) {
        // One selection change for all rows: row by row would cost a change per row.
        if (list->RowSelectionType() == tw::ListBox::RowSelection::Multiple)
            list->SelectAllRows();
        return;
    }
    if (auto* text = dynamic_cast<tw::TextSelection*>(control)) {
        text->SelectAllText();
        return;
    }
    // Text fields, text areas and editable combo boxes select their text as
    // their own Select All does; anything else has no Select All.
    tw::TextWidget_Run(control, u"EditSelectAllMenu");
}
