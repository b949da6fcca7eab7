// The four panels below the header, stacked top to bottom: each opens and
// folds with its triangle or its heading, the Name panel is left out for
// several items, and the window's height follows the last one.

#include "dialogs/info/dlg_info.h"

#include "dialogs/info/dlg_info_geometry.h"

#include <QWidget>

#include <initializer_list>

namespace {

// Each panel's boundary below its triangle, open and folded.
constexpr int kFoldedDepth = 23;
// Measured from the triangle's top, which Interface_DistributeControls puts 4 below the panel's
// upper boundary. An open Name panel thus spans 4 + 86 = 90 pixels from boundary to boundary, a
// folded one 4 + 23 = 27.
constexpr int kNameOpenDepth = 86;
constexpr int kOwnershipOpenDepth = 112;
constexpr int kPermissionsOpenDepth = 180;
// Below the General panel's last row or its folded triangle.
constexpr int kGeneralGap = 5;

void panelsShow(std::initializer_list<QWidget*> controls, bool visible)
{
    // Only visibility changes; hidden controls are still positioned on each stacking run, so they
    // are in place when their panel opens.
    for (QWidget* control : controls)
        control->setVisible(visible);
}

// Centred in the space between the field above it and the panel's boundary,
// the half pixel dropped.
void panelsCentreButton(QWidget& button, const QWidget& fieldAbove, int boundary)
{
    // With the field ending at 249, a boundary at 290 and a button 20 high, the top is 249 + 21 /
    // 2.0 = 259.5, cut to 259.
    const int fieldBottom = Info_Bottom(fieldAbove);
    Info_SetTop(button, int(fieldBottom + (boundary - fieldBottom - button.height()) / 2.0));
}

// The check box on its button's line.
void panelsBesideButton(QWidget& box, const QWidget& button)
{
    // Takes the button's top and height and keeps its own left and width, so the button must have
    // its final place first.
    box.setGeometry(box.x(), button.y(), box.width(), button.height());
}

} // namespace

void Dlg_Info::Interface_ShowDetailsPanel(bool open)
{
    panelsShow({&*ST_KindLabel(), &*ST_SizeLabel(), &*ST_WhereLabel(), &*ST_CreatedLabel(), &*ST_ModifiedLabel(),
                &*ST_Kind(), &*ST_Size(), &*ST_Where(), &*ST_Created(), &*ST_Modified()},
               open);
    // The depth comes from where the last visible control ends now, unlike the other panels' fixed
    // depths.
    const int above = open ? Info_Bottom(*ST_Modified()) : Info_Bottom(*DisclosureTriangle1());
    Info_SetTop(*Separator1(), above + kGeneralGap);
}

void Dlg_Info::Interface_ShowNamePanel(bool open)
{
    panelsShow({&*ED_FileName(), &*PB_FileRename()}, open);
    // The next boundary is reckoned from this panel's triangle, which must already stand in its
    // new place. With the triangle at 204, Separator2 goes to 290 open and to 227 folded.
    Info_SetTop(*Separator2(), DisclosureTriangle2()->y() + (open ? kNameOpenDepth : kFoldedDepth));
}

void Dlg_Info::Interface_HideNamePanel()
{
    Interface_ShowNamePanel(false);
    panelsShow({&*DisclosureTriangle2(), &*Separator1(), &*ST_NameGroup()}, false);
    // Overrides the folded position just set by Interface_ShowNamePanel: Separator2 takes the
    // place of the hidden Separator1, so the Ownership panel follows the General panel without a
    // gap.
    Info_SetTop(*Separator2(), Separator1()->y());
}

void Dlg_Info::Interface_ShowOwnerShipPanel(bool open)
{
    panelsShow({&*ST_OwnerLabel(), &*ST_GroupLabel(), &*ED_Owner(), &*ED_Group(), &*CK_OwnerShip(),
                &*PB_Ownership()},
               open);
    Info_SetTop(*Separator3(), DisclosureTriangle3()->y() + (open ? kOwnershipOpenDepth : kFoldedDepth));
}

void Dlg_Info::Interface_ShowPermissionsPanel(bool open)
{
    panelsShow({&*ST_ReadLabel(), &*ST_WriteLabel(), &*ST_ExecuteLabel(), &*ST_PermOwnerLabel(),
                &*ST_PermGroupLabel(), &*ST_PermOthersLabel()},
               open);
    // Same indexes as in the permission conversions: three boxes for each class, in the order
    // owner, group, others.
    for (int index = 0; index < 9; ++index)
        CK_Perm(index)->setVisible(open);
    panelsShow({&*ST_UnixLabel(), &*ED_Octal(), &*ST_Perm(), &*CK_Permissions(), &*PB_Permissions()}, open);
    // No separator follows the last panel; the window's lower edge is its boundary. A triangle at
    // 400 gives a height of 580 open and 423 folded.
    SetHeight(DisclosureTriangle4()->y() + (open ? kPermissionsOpenDepth : kFoldedDepth));
}

// Runs strictly from top to bottom, because each show method moves the boundary from which the
// next panel is placed. Reading a separator before the panel above it is shown would stack the
// rest on its old position. Every run computes all places afresh from the triangles' values, so it
// can be repeated at will.
void Dlg_Info::Interface_DistributeControls()
{
    Interface_ShowDetailsPanel(DisclosureTriangle1()->Value());

    const int name = Separator1()->y();
    Info_SetTop(*ST_NameGroup(), name + 3);
    Info_SetTop(*DisclosureTriangle2(), name + 4);
    Info_SetTop(*ED_FileName(), name + 27);
    Info_SetTop(*PB_FileRename(), name + 60);
    // Several items have no common name to edit, so the triangle's value is ignored for them; a
    // count of 0 or 1 keeps the panel.
    if (Selection_Count > 1)
        Interface_HideNamePanel();
    else
        Interface_ShowNamePanel(DisclosureTriangle2()->Value());

    // Valid after either branch above, as both have set Separator2.
    const int ownership = Separator2()->y();
    Info_SetTop(*ST_OwnershipGroup(), ownership + 3);
    Info_SetTop(*DisclosureTriangle3(), ownership + 4);
    Info_SetTop(*ED_Owner(), ownership + 25);
    Info_SetTop(*ST_OwnerLabel(), ownership + 26);
    Info_SetTop(*ED_Group(), ownership + 53);
    Info_SetTop(*ST_GroupLabel(), ownership + 54);
    Info_SetTop(*CK_OwnerShip(), ownership + 85);
    Info_SetTop(*PB_Ownership(), ownership + 86);
    Interface_ShowOwnerShipPanel(DisclosureTriangle3()->Value());

    const int permissions = Separator3()->y();
    Info_SetTop(*ST_PermissionsGroup(), permissions + 3);
    Info_SetTop(*DisclosureTriangle4(), permissions + 4);
    for (QWidget* heading : {&*ST_ReadLabel(), &*ST_WriteLabel(), &*ST_ExecuteLabel()})
        Info_SetTop(*heading, permissions + 25);
    constexpr int kRowDepths[] = {46, 70, 95};
    Info_SetTop(*ST_PermOwnerLabel(), permissions + kRowDepths[0]);
    Info_SetTop(*ST_PermGroupLabel(), permissions + kRowDepths[1]);
    Info_SetTop(*ST_PermOthersLabel(), permissions + kRowDepths[2]);
    // Integer division turns the box index into its row: boxes 0 to 2 lie at 46, 3 to 5 at 70, 6
    // to 8 at 95.
    for (int index = 0; index < 9; ++index)
        Info_SetTop(*CK_Perm(index), permissions + kRowDepths[index / 3]);
    Info_SetTop(*ST_UnixLabel(), permissions + 121);
    Info_SetTop(*ED_Octal(), permissions + 121);
    Info_SetTop(*ST_Perm(), permissions + 122);
    Info_SetTop(*CK_Permissions(), permissions + 153);
    Info_SetTop(*PB_Permissions(), permissions + 154);
    Interface_ShowPermissionsPanel(DisclosureTriangle4()->Value());

    // Last, since centring needs the final boundaries and the window's new height; it replaces the
    // tops given to the three buttons above. In a folded panel the result does not matter, because
    // the button is hidden.
    panelsCentreButton(*PB_FileRename(), *ED_FileName(), Separator2()->y());
    panelsCentreButton(*PB_Ownership(), *ED_Group(), Separator3()->y());
    panelsCentreButton(*PB_Permissions(), *ED_Octal(), Height());
    panelsBesideButton(*CK_OwnerShip(), *PB_Ownership());
    panelsBesideButton(*CK_Permissions(), *PB_Permissions());
}

void Dlg_Info::DisclosureTriangle_Pressed(tw::DisclosureTriangle*)
{
    // Folding one panel shifts all those below it, so the whole stack is laid out again whichever
    // triangle was pressed.
    Interface_DistributeControls();
}

void Dlg_Info::toggleWithLabel(tw::DisclosureTriangle& triangle)
{
    // Set from code, the triangle tells of no press: the stacking runs here.
    triangle.SetValue(!triangle.Value());
    // Must come after SetValue, because the stacking reads the new value from the triangle.
    Interface_DistributeControls();
}

bool Dlg_Info::ST_GeneralGroup_MouseDown(tw::Label*, int, int)
{
    toggleWithLabel(*DisclosureTriangle1());
    return false;
}

bool Dlg_Info::ST_NameGroup_MouseDown(tw::Label*, int, int)
{
    // Out of reach for several items, as Interface_HideNamePanel hides this heading.
    toggleWithLabel(*DisclosureTriangle2());
    return false;
}

bool Dlg_Info::ST_OwnershipGroup_MouseDown(tw::Label*, int, int)
{
    toggleWithLabel(*DisclosureTriangle3());
    return false;
}

bool Dlg_Info::ST_PermissionsGroup_MouseDown(tw::Label*, int, int)
{
    toggleWithLabel(*DisclosureTriangle4());
    return false;
}
