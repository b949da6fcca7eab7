// The saved-path editor of the settings page: a list of paths with a remove
// button on each row and an add button on the last.

#include "mainwindow/layout/dlg_main.h"

#include "common/button_row_list.h"
#include "common/list_row_background.h"
#include "common/texts/localized_texts.h"

// Passes the list's events to a cButtonRowList built around LB_Paths for each call. That helper
// does not outlive the call, so the hovered and pressed rows are kept in window members and handed
// to each new one. On release, LB_Paths_MouseUp finds the row, refreshes its buttons and lets
// ReleaseAction decide whether a row is removed, added or neither.
cButtonRowList Dlg_Main::PathList()
{
    return cButtonRowList(*LB_Paths(), {LastMouseOverRow, Status_MouseDown, Status_MouseDown_Row});
}

void Dlg_Main::Interface_PathList_AddRow(qint64 row, const QString& path)
{
    PathList().InsertEntryRow(row, path);
}

void Dlg_Main::Interface_PathList_RemoveRow(qint64 row)
{
    PathList().RemoveRow(row);
}

QString Dlg_Main::Interface_PathList_Serialize()
{
    return PathList().Serialize();
}

void Dlg_Main::Interface_PathList_UpdateListButton(qint64 row, qint64 x, qint64 y)
{
    PathList().UpdateButtons(row, x, y);
}

void Dlg_Main::Interface_PathList_ListButtonAction(qint64 row, qint64 x, qint64)
{
    switch (PathList().ReleaseAction(row, x)) {
    case cButtonRowList::Action::RemoveRow:
        Interface_PathList_RemoveRow(row);
        break;
    case cButtonRowList::Action::AddRow:
        Interface_PathList_AddRow(row, QString());
        break;
    case cButtonRowList::Action::None:
        break;
    }
}

void Dlg_Main::LB_Paths_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, QStringLiteral(" "));
    sender->SetHeading(1, GenericStrings::kPath());
    sender->SetColumnType(1, tw::ListBox::ColumnType::EditableTextField);
    // Sorting is off for both columns: the add button belongs to the last row, and sorting could
    // move that row.
    sender->SetColumnSortable(0, false);
    sender->SetColumnSortable(1, false);
}

void Dlg_Main::LB_Paths_MouseMove(tw::ListBox*, qint64 x, qint64 y)
{
    PathList().MouseMove(x, y);
}

void Dlg_Main::LB_Paths_MouseExit(tw::ListBox*)
{
    PathList().MouseExit();
}

bool Dlg_Main::LB_Paths_MouseDown(tw::ListBox*, qint64 x, qint64 y)
{
    return PathList().MouseDown(x, y);
}

void Dlg_Main::LB_Paths_MouseUp(tw::ListBox* sender, qint64 x, qint64 y)
{
    // Cleared first, because the helper made for the button update below is built from this
    // member.
    Status_MouseDown = false;
    const qint64 row = sender->RowFromXY(int(x), int(y));
    Interface_PathList_UpdateListButton(row, x, y);
    Interface_PathList_ListButtonAction(row, x, y);
}

void Dlg_Main::LB_Paths_MouseDrag(tw::ListBox* sender, qint64 x, qint64 y)
{
    LB_Paths_MouseMove(sender, x, y);
}

bool Dlg_Main::LB_Paths_PaintCellText(tw::ListBox*, tw::Graphics&, qint64, qint64, qint64, qint64)
{
    return false;
}

void Dlg_Main::LB_Paths_CellFocusLost(tw::ListBox*, qint64, qint64)
{
}

// Ends in the empty focus-lost handler, so gaining focus changes nothing.
void Dlg_Main::LB_Paths_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    LB_Paths_CellFocusLost(sender, row, column);
}

bool Dlg_Main::LB_Paths_CellKeyDown(tw::ListBox*, qint64, qint64, QChar)
{
    return false;
}

bool Dlg_Main::LB_Paths_CellPressed(tw::ListBox*, qint64, qint64, qint64, qint64)
{
    return false;
}

// LB_Servers_PaintCellBackground calls this as well, so it paints through sender and must not
// assume LB_Paths.
bool Dlg_Main::LB_Paths_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64)
{
    return Interface_PaintRowBackground(sender, g, int(row));
}
