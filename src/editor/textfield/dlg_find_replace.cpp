// The find window's own design, its controls in creation order and its menu
// commands.

#include "editor/textfield/dlg_find_replace.h"

#include "app/menu.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "editor/textfield/find_window_owner.h"
#include "editor/textfield/select_menu_actions.h"
#include "framework/gui/anchor_layout.h"

namespace {

// The design leaves 20 px free at the right and the bottom: the find field ends at 58 + 602 = 660
// of 680, and the buttons end at 180 + 20 = 200 of 220.
constexpr int kFindWindowWidth = 680;
constexpr int kFindWindowHeight = 220;
constexpr int kFindWindowMinimumHeight = 164;
constexpr int kFindWindowLargest = 32000;

// Every control keeps its place against the left and top edges.
constexpr unsigned kFindLocks = tw::LockLeft | tw::LockTop;

// Places a new control under its name, in the window's one font, at its tab position.
template <class Control>
Control& findPlaced(tw::WindowBase& window, const QString& name, Control* control, const QRect& rect, int tab)
{
    // The accessors of the header look a control up by this name, so ED_Find() works only while
    // the string here is spelled the same.
    window.RegisterControl(name, control);
    tw::Place(control, rect, kFindLocks);
    control->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
    window.SetTabIndex(control, tab);
    return *control;
}

tw::Label& findLabel(tw::WindowBase& window, const QString& name, const QString& text, const QRect& rect, int tab)
{
    tw::Label& label = findPlaced(window, name, new tw::Label(text), rect, tab);
    // Right-aligned, so the text ends next to its field: in the design ST_Find ends at 54 and
    // ED_Find begins at 58.
    label.SetAlignment(tw::Label::TextAlign::Right);
    label.SetTextColor(Qt::black);
    return label;
}

tw::TextField& findField(tw::WindowBase& window, const QString& name, const QRect& rect, int tab)
{
    tw::TextField& field = findPlaced(window, name, new tw::TextField, rect, tab);
    field.SetTextColor(Qt::black);
    field.SetBackColor(Qt::white);
    return field;
}

tw::CheckBox& findBox(tw::WindowBase& window, const QString& name, const QString& caption, bool checked,
                      const QRect& rect, int tab)
{
    tw::CheckBox& box = findPlaced(window, name, new tw::CheckBox(caption), rect, tab);
    // Set before the caller binds the change handler, so the starting value cannot count as a
    // change of the search.
    box.SetValue(checked);
    return box;
}

tw::PushButton& findButton(tw::WindowBase& window, const QString& name, const QString& caption, const QRect& rect,
                           int tab)
{
    return findPlaced(window, name, new tw::PushButton(caption), rect, tab);
}

} // namespace

Dlg_FindReplace::Dlg_FindReplace(FindSettingsPtr settings)
{
    // Called from this constructor's body, where the overrides of this class are already in force;
    // a base constructor would not reach them. The opening runs inside the call while FindSettings
    // is still null, so nothing there may use request(), which would throw.
    Super_Constructor();
    FindSettings = std::move(settings);
}

void Dlg_FindReplace::Layout()
{
    SetTitle(kStandardButtons::kFindBtn());
    SetWidth(kFindWindowWidth);
    SetHeight(kFindWindowHeight);
    SetMinimumContentSize(kFindWindowWidth, kFindWindowMinimumHeight);
    SetMaximumContentSize(kFindWindowLargest, kFindWindowLargest);
    // Last: a window that is not resizable keeps the size it has now.
    SetResizable(false);
    SetHasMaximizeBox(false);
}

void Dlg_FindReplace::CreateControls()
{
    CreateControls0();
}

void Dlg_FindReplace::CreateControls0()
{
    // Each rectangle is left, top, width and height, and the number after it is the tab position.
    // These run from 0 to 12 in creation order, so a control inserted among them needs the later
    // ones renumbered.
    findLabel(*this, QStringLiteral("ST_Find"), GenericLabels::kFindLabel(), {19, 17, 35, 20}, 0);
    findField(*this, QStringLiteral("ED_Find"), {58, 16, 602, 22}, 1)
        .Events.TextChanged.Bind(this, &Dlg_FindReplace::ED_Find_TextChanged);
    findLabel(*this, QStringLiteral("ST_ReplaceWith"), GenericLabels::kReplaceWithLabel(), {19, 51, 89, 20}, 2);
    // No change handler here: the replacement is read when a button is pressed, and editing it
    // does not start a new search.
    findField(*this, QStringLiteral("ED_ReplaceWith"), {111, 50, 549, 22}, 3);
    // Whole Word and Wrap Around start checked, the other two options unchecked; these are the
    // values a find uses unless the preferences or the user change them.
    findBox(*this, QStringLiteral("CK_WholeWord"), GenericStrings::kWholeWord(), true, {20, 105, 109, 20}, 4)
        .Events.Action.Bind(this, &Dlg_FindReplace::CK_WholeWord_ValueChanged);
    findBox(*this, QStringLiteral("CK_MatchCase"), GenericStrings::kMatchCase(), false, {133, 105, 100, 20}, 5)
        .Events.Action.Bind(this, &Dlg_FindReplace::CK_MatchCase_ValueChanged);
    findBox(*this, QStringLiteral("CK_WrapAround"), GenericStrings::kWrapAround(), true, {245, 129, 111, 20}, 6)
        .Events.Action.Bind(this, &Dlg_FindReplace::CK_WrapAround_ValueChanged);
    findBox(*this, QStringLiteral("CK_SelectedTextOnly"), GenericStrings::kSearchSelectedTextOnly(), false,
            {20, 129, 258, 20}, 7)
        .Events.Action.Bind(this, &Dlg_FindReplace::CK_SelectedTextOnly_ValueChanged);
    findButton(*this, QStringLiteral("PB_ReplaceAll"), kStandardButtons::kReplaceAllBtn(), {360, 180, 92, 20}, 8)
        .Events.Pressed.Bind(this, &Dlg_FindReplace::PB_ReplaceAll_Pressed);
    findButton(*this, QStringLiteral("PB_Replace"), kStandardButtons::kReplaceBtn(), {464, 180, 92, 20}, 9)
        .Events.Pressed.Bind(this, &Dlg_FindReplace::PB_Replace_Pressed);
    {
        tw::PushButton& next =
            findButton(*this, QStringLiteral("PB_Next"), kStandardButtons::kFindBtn(), {568, 180, 92, 20}, 10);
        // The default button is the one the Return key presses, so Return in the window means
        // Find.
        next.Default = true;
        next.Events.Pressed.Bind(this, &Dlg_FindReplace::PB_Next_Pressed);
    }
    // The two lines frame the option boxes: the replacement field ends at 72, above the line at
    // 85, and the lower boxes end at 149, above the line at 154.
    findPlaced(*this, QStringLiteral("Separator1"), new tw::Separator, {20, 85, 640, 15}, 11);
    findPlaced(*this, QStringLiteral("Separator2"), new tw::Separator, {20, 154, 640, 15}, 12);
}

void Dlg_FindReplace::AddMenuHandlers()
{
    // The strings must equal the item names in the shared bar. The lambdas capture this, so they
    // must not be kept anywhere that outlives the window.
    MenuHandlers.Add(QStringLiteral("EditSelectAllMenu"), [this] { return EditSelectAllMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectNoneMenu"), [this] { return EditSelectNoneMenu_Action(); });
    // No bar of its own: the shared bar's keys of these two reach it.
    UseShortcutsOf(Menu_SharedInstance());
}

bool Dlg_FindReplace::EditSelectAllMenu_Action()
{
    // The leading :: picks the free function; without it the name would mean this member, which
    // takes no argument, and the call would not compile.
    return ::EditSelectAllMenu_Action(*this);
}

bool Dlg_FindReplace::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

FindWindowOwner* Dlg_FindReplace::Owner() const
{
    // The pointer turns null when the main window is destroyed, and dynamic_cast passes a null on,
    // so no test is needed before the cast. Callers have to check the result.
    return dynamic_cast<FindWindowOwner*>(OwnerWindow.data());
}
