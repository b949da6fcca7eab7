// The favourites editor's list: the row buttons under the pointer, a click on
// them, adding and removing rows, and the rows' colours.

#include "preferences/dlg_edit_favorites.h"

#include "common/list_row_background.h"
#include "framework/gui/graphics.h"

// PathList() builds a new helper on each call, so what has to last from one mouse event to the
// next lives in the window's LastMouseOverRow and Status_ fields, not in the helper.
void Dlg_EditFavorites::Interface_PathList_UpdateListButton(qint64 row, qint64 x, qint64 y)
{
    PathList().UpdateButtons(row, x, y);
}

void Dlg_EditFavorites::Interface_PathList_ListButtonAction(qint64 row, qint64 x, qint64)
{
    // The row and x alone decide the action. A new row goes in at the add row's own index and
    // pushes that row down: with three paths in rows 0 to 2, it becomes row 3 and the add row
    // moves to 4.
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

void Dlg_EditFavorites::Interface_PathList_AddRow(qint64 row, const QString& text)
{
    PathList().InsertEntryRow(row, text);
}

void Dlg_EditFavorites::Interface_PathList_RemoveRow(qint64 row)
{
    // The path stays in taken_. If it were dropped there too, TakeNewFavorites would put the row
    // back at the next activation or at OK, as the application's list still holds the folder until
    // SaveFavorites.
    PathList().RemoveRow(row);
}

void Dlg_EditFavorites::LB_Paths_MouseMove(tw::ListBox*, qint64 x, qint64 y)
{
    PathList().MouseMove(x, y);
}

void Dlg_EditFavorites::LB_Paths_MouseDrag(tw::ListBox* sender, qint64 x, qint64 y)
{
    LB_Paths_MouseMove(sender, x, y);
}

void Dlg_EditFavorites::LB_Paths_MouseExit(tw::ListBox*)
{
    PathList().MouseExit();
}

bool Dlg_EditFavorites::LB_Paths_MouseDown(tw::ListBox*, qint64 x, qint64 y)
{
    return PathList().MouseDown(x, y);
}

void Dlg_EditFavorites::LB_Paths_MouseUp(tw::ListBox* sender, qint64 x, qint64 y)
{
    // Cleared before PathList() is called below, so that the buttons are updated for a press that
    // has ended.
    Status_MouseDown = false;
    const qint64 row = sender->RowFromXY(int(x), int(y));
    // The picture is updated before the action runs: adding or removing a row shifts the ones
    // below, and the index would then stand for another row.
    Interface_PathList_UpdateListButton(row, x, y);
    Interface_PathList_ListButtonAction(row, x, y);
}

bool Dlg_EditFavorites::LB_Paths_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64, qint64,
                                               qint64)
{
    // The rows' backgrounds are light whatever the desktop's look, so the
    // text is black on them and white on the selection's blue.
    g.SetForeColor(sender->Selected(int(row)) ? 0xFFFFFFu : 0x000000u);
    // Only the colour is set here and no text is drawn: false leaves the drawing to the list.
    return false;
}

void Dlg_EditFavorites::LB_Paths_CellFocusLost(tw::ListBox*, qint64, qint64)
{
}

void Dlg_EditFavorites::LB_Paths_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column)
{
    LB_Paths_CellFocusLost(sender, row, column);
}

bool Dlg_EditFavorites::LB_Paths_CellKeyDown(tw::ListBox*, qint64, qint64, QChar)
{
    return false;
}

bool Dlg_EditFavorites::LB_Paths_CellPressed(tw::ListBox*, qint64, qint64, qint64, qint64)
{
    return false;
}

bool Dlg_EditFavorites::LB_Paths_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64)
{
    return Interface_PaintRowBackground(sender, g, int(row));
}
