#pragma once

#include "app/main_window_api.h"
#include "common/button_row_list.h"

#include "framework/core/ref.h"
#include "framework/gui/list_box.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

#include <QString>
#include <QStringList>

namespace tw {
class Graphics;
}

// The editor of the favourite local folders: one row per folder, its path
// edited in place, a remove button on each row and an add button on a last,
// empty row. OK stores the rows, sorted, and rewrites the preferences file;
// Cancel and the close box store nothing. It is not modal: a folder added to
// the favourites elsewhere while it is open joins its rows.
class Dlg_EditFavorites final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_EditFavorites();
    ~Dlg_EditFavorites() override;

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "preferences/dlg_edit_favorites_controls.inc"
#undef X

    // A press on a row is held, and the row it began on (-1: on no row).
    bool Status_MouseDown = false;
    qint64 Status_MouseDown_Row = 0;
    // The row whose button was drawn lit or pressed last; -1 for none.
    qint64 LastMouseOverRow = -1;
    // The main window that opened the editor, taken once as it opens.
    tw::Ref<MainWindowApi> ParentWindow;

    // The list's events.
    void LB_Paths_Opening(tw::ListBox* sender);
    void LB_Paths_MouseMove(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseExit(tw::ListBox* sender);
    bool LB_Paths_MouseDown(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseUp(tw::ListBox* sender, qint64 x, qint64 y);
    void LB_Paths_MouseDrag(tw::ListBox* sender, qint64 x, qint64 y);
    bool LB_Paths_PaintCellText(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    void LB_Paths_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column);
    void LB_Paths_CellFocusReceived(tw::ListBox* sender, qint64 row, qint64 column);
    bool LB_Paths_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key);
    bool LB_Paths_CellPressed(tw::ListBox* sender, qint64 row, qint64 column, qint64 x, qint64 y);
    bool LB_Paths_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, qint64 row, qint64 column);

    // The buttons and the window.
    void PB_Cancel_Pressed(tw::PushButton* sender);
    void PB_Ok_Pressed(tw::PushButton* sender);
    void Event_Opening() override;
    void Event_Activated() override;

    // The rows' buttons: their pictures for the pointer at (x, y) over row
    // (-1: none), what a release there does, and the two row operations. An
    // empty text opens the new row's path for typing.
    void Interface_PathList_UpdateListButton(qint64 row, qint64 x, qint64 y);
    void Interface_PathList_ListButtonAction(qint64 row, qint64 x, qint64 y);
    void Interface_PathList_AddRow(qint64 row, const QString& text);
    void Interface_PathList_RemoveRow(qint64 row);

    // The application's favourites, sorted, into the rows; the rows back,
    // sorted, and the preferences file rewritten.
    void LoadFavorites();
    void SaveFavorites();

protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }

private:
    void _CreateControls0();
    cButtonRowList PathList();
    // A row, above the add row, for each of the application's favourites the
    // editor has not taken yet.
    void TakeNewFavorites();
    bool HasTaken(const QString& path) const;

    // Every favourite the rows were given, removed ones too, so that a
    // folder the user took out does not come back.
    QStringList taken_;
};

// The open editor, or a new one.
Dlg_EditFavorites& Dlg_EditFavorites_Instance();
