#include "framework/gui/list_box.h"

#include "framework/gui/framework_key.h"
#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QKeyEvent>

namespace tw {

void ListBox::EditCellAt(int r, int c)
{
    checkCell(r, c);
    // One cell is edited at a time: the open one is committed and closed first.
    EndEditing();
    const QModelIndex index = modelIndex(r, c);
    scrollTo(index);
    setCurrentIndex(index);
    editRow_ = r;
    editColumn_ = c;
    openingEditor_ = true;
    const bool opened = edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    openingEditor_ = false;
    if (!opened) {
        editRow_ = editColumn_ = -1;
        return;
    }
    Events.CellFocusReceived(this, r, c);
}

void ListBox::EndEditing()
{
    if (!IsEditing())
        return;
    if (QWidget* open = indexWidget(modelIndex(editRow_, editColumn_))) {
        commitData(open);
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }
}

bool ListBox::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return openingEditor_ && QTreeView::edit(index, trigger, event);
}

void ListBox::forgetEditedRow(int first, int last)
{
    // Qt drops the editor of a removed row without closing it: the edit ends with the row.
    if (editRow_ >= first && editRow_ <= last)
        editRow_ = editColumn_ = -1;
}

bool ListBox::editorKey(QKeyEvent* event)
{
    if (editRow_ < 0)
        return false;
    return Events.CellKeyDown(this, editRow_, editColumn_, FrameworkKey(event->key(), event->modifiers(), event->text()));
}

void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A commit has written the cell before this runs; a revert leaves it as the
    // handlers made it (CellKeyDown may have put the old text back).
    QTreeView::closeEditor(editor, hint);
    const int row = editRow_;
    const int column = editColumn_;
    editRow_ = editColumn_ = -1;
    if (row >= 0)
        AtQtBoundary(this, [&] { Events.CellFocusLost(this, row, column); });
}

} // namespace tw
