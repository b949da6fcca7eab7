// The Ownership and Permissions panels, then the header icon: one block per
// control, in creation order.

#include "dialogs/info/dlg_info.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/dlg_info_control_kit.h"
#include "dialogs/info/dlg_info_design.h"
#include "framework/gui/anchor_layout.h"

using Align = tw::Label::TextAlign;

namespace {

constexpr int kPermBoxSize = 20;
// The nine boxes take tabs 35 to 43, between the Owner label at 34 and the Group label at 44.
// Another box or a new first tab has to leave those neighbours free.
constexpr int kPermFirstTab = 35;

// The grid: columns Read, Write, Execute 53 apart, rows Owner, Group, Others.
QRect permBoxRect(int index)
{
    // Index 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, so its box starts at 179, 447. The lefts
    // are starting values: Interface_Init centres each column under its heading once the captions
    // have been measured.
    constexpr int kColumnLefts[] = {73, 126, 179};
    constexpr int kRowTops[] = {423, 447, 472};
    return {kColumnLefts[index % 3], kRowTops[index / 3], kPermBoxSize, kPermBoxSize};
}

} // namespace

// Tab positions are numbered across both creation methods: the Ownership panel has 19 to 25 here
// and 26 and 27 in CreateControls1. A control added to either needs a number free in both.
// Interface_Init reads controls from the two methods, so it can run only after both.
void Dlg_Info::CreateControls0()
{
    // Made by hand because the kit creates plain check boxes, while these carry their index. All
    // nine share one name and are told apart by that index, which the layout uses as CK_Perm(3 *
    // row + column). They also share one handler.
    const auto permBox = [this](int index) {
        auto* c = new Dlg_Info_CK_Perm(index);
        RegisterControl(QStringLiteral("CK_Perm"), index, c);
        tw::Place(c, permBoxRect(index), tw::LockLeft | tw::LockTop);
        c->setFont(Interface_FontOf(kInfoSystemFont, 0, false));
        SetTabIndex(c, kPermFirstTab + index);
        c->Events.Action.Bind(this, &Dlg_Info::CK_Perm_ValueChanged);
    };

    InfoKit_Label(*this, QStringLiteral("ST_PermOwnerLabel"), GenericStrings::kFilePermissionsOwnerLabel(),
                  {{0, 423, 61, 20}, 34}, kInfoSmallFont, false, Align::Right);
    permBox(0);
    permBox(1);
    permBox(2);
    InfoKit_Label(*this, QStringLiteral("ST_ReadLabel"), GenericStrings::kFilePermissionsRead(),
                  {{58, 402, 51, 20}, 31}, kInfoSmallFont, false, Align::Center);
    InfoKit_Label(*this, QStringLiteral("ST_WriteLabel"), GenericStrings::kFilePermissionsWrite(),
                  {{111, 402, 51, 20}, 32}, kInfoSmallFont, false, Align::Center);
    InfoKit_Label(*this, QStringLiteral("ST_ExecuteLabel"), GenericStrings::kFilePermissionsExecute(),
                  {{164, 402, 51, 20}, 33}, kInfoSmallFont, false, Align::Center);
    // This row and the next are created from right to left. Place and tab come from the index, not
    // from the order of creation: box 5 still gets tab 40 and box 3 tab 38.
    permBox(5);
    permBox(4);
    permBox(3);
    InfoKit_Label(*this, QStringLiteral("ST_PermGroupLabel"), GenericStrings::kFilePermissionsGroupLabel(),
                  {{0, 447, 61, 20}, 44}, kInfoSmallFont, false, Align::Right);
    permBox(8);
    permBox(7);
    permBox(6);
    InfoKit_Label(*this, QStringLiteral("ST_PermOthersLabel"), GenericStrings::kFilePermissionsOthersLabel(),
                  {{0, 472, 61, 20}, 45}, kInfoSmallFont, false, Align::Right);
    {
        tw::TextField& c = InfoKit_Field(*this, QStringLiteral("ED_Octal"), {{73, 498, 30, 22}, 47}, kInfoSmallFont);
        // Matches the longest mode applyPermissions accepts: 755 fits, 4755 does not. The limit
        // covers length only; whether the characters are octal digits is checked when Apply is
        // pressed.
        c.SetMaximumCharacters(3);
        c.Events.TextChanged.Bind(this, &Dlg_Info::ED_Octal_TextChanged);
    }
    // Nine dashes, one for each permission box. The left edge is the octal field's 73 + 30 plus a
    // gap of 8, the same gap Interface_Init keeps when it moves both.
    InfoKit_Label(*this, QStringLiteral("ST_Perm"), QStringLiteral("---------"), {{111, 499, 88, 20}, 48},
                  kInfoSmallFont, false);
    InfoKit_Label(*this, QStringLiteral("ST_UnixLabel"), QStringLiteral("Unix:"), {{0, 498, 61, 20}, 46},
                  kInfoSmallFont, false, Align::Right);
    InfoKit_Triangle(*this, QStringLiteral("DisclosureTriangle4"), {{10, 381, 18, 18}, 29})
        .Events.Pressed.Bind(this, &Dlg_Info::DisclosureTriangle_Pressed);
    // The heading reacts to the mouse as well as the triangle beside it, through a handler of its
    // own; the triangles share one.
    InfoKit_Label(*this, QStringLiteral("ST_PermissionsGroup"), GenericStrings::kFilePermissions(),
                  {{28, 380, 232, 20}, 30}, kInfoSmallFont, true)
        .Events.MouseDown.Bind(this, &Dlg_Info::ST_PermissionsGroup_MouseDown);
    InfoKit_Label(*this, QStringLiteral("ST_OwnershipGroup"), GenericStrings::kFileOwnership(),
                  {{28, 264, 232, 20}, 21}, kInfoSmallFont, true)
        .Events.MouseDown.Bind(this, &Dlg_Info::ST_OwnershipGroup_MouseDown);
    InfoKit_Triangle(*this, QStringLiteral("DisclosureTriangle3"), {{10, 265, 18, 18}, 20})
        .Events.Pressed.Bind(this, &Dlg_Info::DisclosureTriangle_Pressed);
    InfoKit_Label(*this, QStringLiteral("ST_GroupLabel"), GenericStrings::kFilePermissionsGroupLabel(),
                  {{0, 315, 61, 20}, 24}, kInfoSmallFont, false, Align::Right);
    InfoKit_Label(*this, QStringLiteral("ST_OwnerLabel"), GenericStrings::kFilePermissionsOwnerLabel(),
                  {{0, 287, 61, 20}, 22}, kInfoSmallFont, false, Align::Right);
    // The width is provisional. Interface_Init makes the label column at least 61 + 4 = 65 wide,
    // so the field starts at 70 or further right and ends 10 before the window's edge, at most 190
    // wide.
    InfoKit_Field(*this, QStringLiteral("ED_Owner"), {{66, 286, 143, 22}, 23}, kInfoSmallFont);
    InfoKit_Field(*this, QStringLiteral("ED_Group"), {{66, 314, 143, 22}, 25}, kInfoSmallFont);
    // The right edge, 200 + 60 = 260, leaves the margin of 10 that Interface_Init keeps when it
    // fits the button to its caption.
    InfoKit_Button(*this, QStringLiteral("PB_Permissions"), {{200, 531, 60, 18}, 50})
        .Events.Pressed.Bind(this, &Dlg_Info::PB_Permissions_Pressed);
    // No event is bound: applyPermissions reads the value for each item it sends. Interface_Init
    // enables the box only when the selection holds a folder.
    InfoKit_CheckBox(*this, QStringLiteral("CK_Permissions"), GenericStrings::kFileAllFolderContents(),
                     {{8, 530, 189, 20}, 49}, kInfoSmallFont);
    InfoKit_Separator(*this, QStringLiteral("Separator2"), 261, 19);
    {
        // The kit has no maker for a canvas, so the same steps are written out: register, place,
        // set the tab. The 32 by 32 area matches the smaller of the two icon sizes.
        auto* c = new tw::Canvas;
        RegisterControl(QStringLiteral("CV_Icon"), c);
        tw::Place(c, {10, 14, 32, 32}, tw::LockLeft | tw::LockTop);
        c->SetTransparent(true);
        SetTabIndex(c, 0);
    }
}
