/*
 * Turns a name, a rectangle and a tab position into a finished control of one kind, already held
 * by the window. Each public maker creates its control, hands it to the shared template, then adds
 * the fonts, colours or starting value of its kind. What comes back is a reference to the concrete
 * type, so a caller can bind events or change a property in the same expression.
 */
#include "dialogs/info/dlg_info_control_kit.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/dlg_info_design.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/window_base.h"

namespace {

// Control is deduced from the pointer, so a button comes back as a button and its own events stay
// reachable. Nothing here deletes the control after the window has been given the pointer.
template <class Control>
Control& infoKit_Placed(tw::WindowBase& window, const QString& name, Control* control,
                        const InfoControlDesign& design)
{
    window.RegisterControl(name, control);
    tw::Place(control, design.rect, tw::LockLeft | tw::LockTop);
    window.SetTabIndex(control, design.tab);
    return *control;
}

} // namespace

tw::Label& InfoKit_Label(tw::WindowBase& window, const QString& name, const QString& text,
                         const InfoControlDesign& design, const QString& font, bool bold, tw::Label::TextAlign align)
{
    tw::Label& label = infoKit_Placed(window, name, new tw::Label(text), design);
    // A default only: a caller that wants another colour sets it on the returned label, as the
    // grey modification date does.
    label.SetTextColor(kInfoTextBlack);
    label.setFont(Interface_FontOf(font, 0, bold));
    label.SetAlignment(align);
    return label;
}

tw::TextField& InfoKit_Field(tw::WindowBase& window, const QString& name, const InfoControlDesign& design,
                             const QString& font)
{
    tw::TextField& field = infoKit_Placed(window, name, new tw::TextField, design);
    // Background and text are both fixed, so black text never lands on a dark field.
    field.SetBackColor(kInfoFieldWhite);
    field.SetTextColor(kInfoTextBlack);
    field.setFont(Interface_FontOf(font, 0, false));
    return field;
}

tw::PushButton& InfoKit_Button(tw::WindowBase& window, const QString& name, const InfoControlDesign& design)
{
    tw::PushButton& button = infoKit_Placed(window, name, new tw::PushButton(kStandardButtons::kApplyBtn()), design);
    button.setFont(Interface_FontOf(kInfoSmallFont, 0, false));
    return button;
}

tw::CheckBox& InfoKit_CheckBox(tw::WindowBase& window, const QString& name, const QString& caption,
                               const InfoControlDesign& design, const QString& font)
{
    tw::CheckBox& box = infoKit_Placed(window, name, new tw::CheckBox(caption), design);
    box.setFont(Interface_FontOf(font, 0, false));
    return box;
}

tw::DisclosureTriangle& InfoKit_Triangle(tw::WindowBase& window, const QString& name,
                                         const InfoControlDesign& design)
{
    tw::DisclosureTriangle& triangle = infoKit_Placed(window, name, new tw::DisclosureTriangle, design);
    // Set before the caller can bind Pressed, so the starting value cannot run the window's
    // handler.
    triangle.SetValue(true);
    return triangle;
}

tw::Separator& InfoKit_Separator(tw::WindowBase& window, const QString& name, int top, int tab)
{
    // One pixel high and 270 wide, from the left edge of the content.
    return infoKit_Placed(window, name, new tw::Separator, {{0, top, kInfoWindowWidth, 1}, tab});
}
