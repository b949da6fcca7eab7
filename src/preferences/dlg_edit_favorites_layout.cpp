// The favourites editor's window and its three controls as designed.

#include "preferences/dlg_edit_favorites.h"

#include "common/texts/localized_texts.h"
#include "framework/gui/anchor_layout.h"

#include <QHeaderView>

namespace {

// The width and height serve as the opening size and as the smallest content size, and the
// controls' rectangles in _CreateControls0 are written for them. The list ends at 20 + 560 = 580
// and OK at 488 + 92 = 580, which leaves 20 on the right, as on the left. A change here needs
// those rectangles changed too.
constexpr int kFavDesignWidth = 600;
constexpr int kFavDesignHeight = 410;
constexpr int kFavMaximumSide = 32000;
constexpr unsigned kFavButtonLocks = tw::LockLeft | tw::LockTop;

} // namespace

void Dlg_EditFavorites::Layout()
{
    SetTitle(GenericStrings::kFavorites());
    SetResizable(true);
    SetWidth(kFavDesignWidth);
    SetHeight(kFavDesignHeight);
    SetMinimumContentSize(kFavDesignWidth, kFavDesignHeight);
    SetMaximumContentSize(kFavMaximumSide, kFavMaximumSide);
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(false);
    SetFullScreen(false);
}

// Each control is registered under the name by which the header's accessors look it up, so
// LB_Paths() depends on the string "LB_Paths" here. A rename has to be made in both places.
void Dlg_EditFavorites::_CreateControls0()
{
    {
        auto* c = RegisterControl(QStringLiteral("LB_Paths"), new tw::ListBox);
        tw::Place(c, {20, 14, 560, 338}, 0);
        cButtonRowList::ApplyDesign(*c);
        // The row buttons are found from a row and the pointer's x, with no column number, so the
        // two columns have to keep their places on screen.
        c->header()->setSectionsMovable(false);
        SetTabIndex(c, 0);
        c->Events.Opening.Bind(this, &Dlg_EditFavorites::LB_Paths_Opening);
        c->Events.MouseMove.Bind(this, &Dlg_EditFavorites::LB_Paths_MouseMove);
        c->Events.MouseExit.Bind(this, &Dlg_EditFavorites::LB_Paths_MouseExit);
        c->Events.MouseDown.Bind(this, &Dlg_EditFavorites::LB_Paths_MouseDown);
        c->Events.MouseUp.Bind(this, &Dlg_EditFavorites::LB_Paths_MouseUp);
        c->Events.MouseDrag.Bind(this, &Dlg_EditFavorites::LB_Paths_MouseDrag);
        c->Events.PaintCellText.Bind(this, &Dlg_EditFavorites::LB_Paths_PaintCellText);
        c->Events.CellFocusLost.Bind(this, &Dlg_EditFavorites::LB_Paths_CellFocusLost);
        c->Events.CellFocusReceived.Bind(this, &Dlg_EditFavorites::LB_Paths_CellFocusReceived);
        c->Events.CellKeyDown.Bind(this, &Dlg_EditFavorites::LB_Paths_CellKeyDown);
        c->Events.CellPressed.Bind(this, &Dlg_EditFavorites::LB_Paths_CellPressed);
        c->Events.PaintCellBackground.Bind(this, &Dlg_EditFavorites::LB_Paths_PaintCellBackground);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(kStandardButtons::kCancelBtn()));
        // Cancel and OK have the same size, 12 apart (384 + 92 = 476, then 488). Event_Opening
        // hands both to Interface_SwapControlPositions, so these are not necessarily their places
        // on screen.
        tw::Place(c, {384, 370, 92, 20}, kFavButtonLocks);
        c->Cancel = true;
        SetTabIndex(c, 1);
        c->Events.Pressed.Bind(this, &Dlg_EditFavorites::PB_Cancel_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Ok"), new tw::PushButton(kStandardButtons::kOkBtn()));
        tw::Place(c, {488, 370, 92, 20}, kFavButtonLocks);
        c->Default = true;
        SetTabIndex(c, 2);
        c->Events.Pressed.Bind(this, &Dlg_EditFavorites::PB_Ok_Pressed);
    }
}

void Dlg_EditFavorites::LB_Paths_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, QStringLiteral(" "));
    sender->SetHeading(1, GenericStrings::kPath());
    sender->SetColumnType(1, tw::ListBox::ColumnType::EditableTextField);
    // Sorting stays off because the last row is the add row: HasTaken leaves out row RowCount() -
    // 1 and TakeNewFavorites inserts at that index. A sort by either heading could move the add
    // row among the paths.
    sender->SetColumnSortable(0, false);
    sender->SetColumnSortable(1, false);
}
