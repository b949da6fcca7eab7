// The header, the General and Name panels and the Ownership panel's last
// controls: one block per control, in creation order.

#include "dialogs/info/dlg_info.h"

#include "common/texts/localized_texts.h"
#include "dialogs/info/dlg_info_control_kit.h"
#include "dialogs/info/dlg_info_design.h"
#include "framework/gui/anchor_layout.h"

using Align = tw::Label::TextAlign;

// The texts given to the value labels are placeholders, and the rectangles are a first layout that
// Interface_Init widens and shifts to suit the real texts. ST_Size has to be created before the
// progress wheel, which is registered with it.
void Dlg_Info::CreateControls1()
{
    InfoKit_Label(*this, QStringLiteral("ST_FileName"), QStringLiteral("Untitled"), {{48, 12, 212, 20}, 1},
                  kInfoSystemFont, true);
    InfoKit_Label(*this, QStringLiteral("ST_GeneralGroup"), GenericStrings::kFileGeneral(), {{28, 50, 232, 20}, 3},
                  kInfoSmallFont, true)
        .Events.MouseDown.Bind(this, &Dlg_Info::ST_GeneralGroup_MouseDown);
    InfoKit_Triangle(*this, QStringLiteral("DisclosureTriangle1"), {{10, 51, 18, 18}, 2})
        .Events.Pressed.Bind(this, &Dlg_Info::DisclosureTriangle_Pressed);
    // The five General captions share a right-aligned column 61 wide, with their values starting
    // at 64. Interface_Init pairs captions and values by position in two arrays, so a new row
    // needs an entry in both.
    InfoKit_Label(*this, QStringLiteral("ST_KindLabel"), GenericStrings::kFileKindLabel(), {{0, 73, 61, 16}, 4},
                  kInfoSmallFont, false, Align::Right);
    InfoKit_Label(*this, QStringLiteral("ST_SizeLabel"), GenericStrings::kFileSizeLabel(), {{0, 92, 61, 16}, 6},
                  kInfoSmallFont, false, Align::Right);
    InfoKit_Label(*this, QStringLiteral("ST_WhereLabel"), GenericStrings::kFileLocationLabel(),
                  {{0, 111, 61, 16}, 8}, kInfoSmallFont, false, Align::Right);
    InfoKit_Label(*this, QStringLiteral("ST_CreatedLabel"), GenericStrings::kFileCreatedLabel(),
                  {{0, 130, 61, 16}, 10}, kInfoSmallFont, false, Align::Right);
    InfoKit_Label(*this, QStringLiteral("ST_ModifiedLabel"), GenericStrings::kFileModifiedLabel(),
                  {{0, 150, 61, 16}, 12}, kInfoSmallFont, false, Align::Right);
    // Drawn 3 above the Permissions heading, which CreateControls0 places at 380.
    InfoKit_Separator(*this, QStringLiteral("Separator3"), 377, 28);
    // Read by applyOwnership when Apply is pressed, so it needs no event; enabled only when the
    // selection holds a folder.
    InfoKit_CheckBox(*this, QStringLiteral("CK_OwnerShip"), GenericStrings::kFileAllFolderContents(),
                     {{8, 346, 189, 20}, 26}, kInfoSmallFont);
    InfoKit_Button(*this, QStringLiteral("PB_Ownership"), {{200, 347, 60, 18}, 27})
        .Events.Pressed.Bind(this, &Dlg_Info::PB_Ownership_Pressed);
    InfoKit_Label(*this, QStringLiteral("ST_NameGroup"), GenericStrings::kFileNameShort(), {{28, 174, 232, 20}, 16},
                  kInfoSmallFont, true)
        .Events.MouseDown.Bind(this, &Dlg_Info::ST_NameGroup_MouseDown);
    InfoKit_Triangle(*this, QStringLiteral("DisclosureTriangle2"), {{10, 175, 18, 18}, 15})
        .Events.Pressed.Bind(this, &Dlg_Info::DisclosureTriangle_Pressed);
    InfoKit_Separator(*this, QStringLiteral("Separator1"), 171, 14);
    // applyName takes this text untrimmed, so blanks at either end count as part of the new name.
    // Text equal to the present name sends nothing.
    InfoKit_Field(*this, QStringLiteral("ED_FileName"), {{10, 198, 250, 22}, 17}, kInfoSystemFont);
    InfoKit_Button(*this, QStringLiteral("PB_FileRename"), {{200, 231, 60, 18}, 18})
        .Events.Pressed.Bind(this, &Dlg_Info::PB_FileRename_Pressed);
    InfoKit_Label(*this, QStringLiteral("ST_Kind"), QStringLiteral("--"), {{64, 73, 196, 16}, 5}, kInfoSmallFont,
                  false);
    {
        // This label shows either a size or the Calculate link. The handlers stay bound
        // throughout, and those for press, release and enter compare the text with the link's
        // caption first, so a plain size ignores them. Exit resets the pointer in both cases,
        // since the text may have changed while the mouse was over it.
        tw::Label& c = InfoKit_Label(*this, QStringLiteral("ST_Size"), QStringLiteral("--"), {{64, 92, 196, 16}, 7},
                                     kInfoSmallFont, false);
        c.Events.MouseDown.Bind(this, &Dlg_Info::ST_Size_MouseDown);
        c.Events.MouseUp.Bind(this, &Dlg_Info::ST_Size_MouseUp);
        c.Events.MouseEnter.Bind(this, &Dlg_Info::ST_Size_MouseEnter);
        c.Events.MouseExit.Bind(this, &Dlg_Info::ST_Size_MouseExit);
    }
    {
        auto* c = new tw::ProgressWheel;
        // ST_Size() is dereferenced here, so the label must already be registered.
        RegisterControl(QStringLiteral("ProgressWheel_Size"), c, &*ST_Size());
        // The same left and top as the size label: the wheel appears where the text was.
        tw::Place(c, {64, 92, tw::ProgressWheel::kSize, tw::ProgressWheel::kSize}, tw::LockLeft | tw::LockTop);
        // Hidden until ST_Size_MouseUp empties the label and starts the calculation.
        c->setVisible(false);
        SetTabIndex(c, 0);
    }
    // A long path wraps, and Interface_Init adds the height. With a label 190 wide and text 400
    // wide, two extra lines are needed: 190, 380, then 570 covers it. The rows below move down
    // accordingly.
    InfoKit_Label(*this, QStringLiteral("ST_Where"), QStringLiteral("--"), {{64, 111, 196, 16}, 9}, kInfoSmallFont,
                  false)
        .SetMultiline(true);
    InfoKit_Label(*this, QStringLiteral("ST_Created"), QStringLiteral("--"), {{64, 130, 196, 16}, 11},
                  kInfoSmallFont, false);
    // Interface_Init gives this label one extra line at most, when the text is too wide or holds a
    // line break.
    InfoKit_Label(*this, QStringLiteral("ST_Modified"), QStringLiteral("--"), {{64, 150, 196, 16}, 13},
                  kInfoSmallFont, false)
        .SetMultiline(true);
    // Grey replaces the black set by the kit, so the colour has to be set after the label is made.
    InfoKit_Label(*this, QStringLiteral("ST_Modified2"), QStringLiteral("Modified: --"), {{48, 30, 212, 16}, 52},
                  kInfoSmallFont, false)
        .SetTextColor(kInfoDateGrey);
}
