// The window's frame and its 24 controls, one block per control in creation
// order, which is the Tab order.

#include "preferences/dlg_prefs.h"

#include "common/button_row_list.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/anchor_layout.h"


namespace {

// Every control of this window is locked to the left and top. The window cannot be resized, so the
// rectangles below are plain coordinates within 468 by 519.
constexpr unsigned kPrefsLocks = tw::LockLeft | tw::LockTop;

} // namespace

Dlg_Prefs::Dlg_Prefs()
{
    Super_Constructor();
}

void Dlg_Prefs::Layout()
{
    SetTitle(kStandardButtons::kPreferencesBtn());
    resize(468, 519);
    SetResizable(false);
    // Without a close box the window is left through OK or Cancel, which makes the choice between
    // storing and dropping the edits explicit.
    SetHasCloseBox(false);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(false);
}

// The names given here are the ones the header's accessors search for, Popup_TextEditorTheme()
// among them, so a name changed on one side only is no longer found. The helpers below register a
// control, place it and set its font; those that return a reference let the caller add events or
// change a default. Since no tab index is set, moving a block also moves its control in the Tab
// order.
void Dlg_Prefs::_CreateControls0()
{
    const auto button = [this](const QString& name, const QString& caption, const QRect& place) -> tw::PushButton& {
        auto* c = RegisterControl(name, new tw::PushButton(caption));
        tw::Place(c, place, kPrefsLocks);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        return *c;
    };
    const auto checkBox = [this](const QString& name, const QString& caption, const QRect& place) -> tw::CheckBox& {
        auto* c = RegisterControl(name, new tw::CheckBox(caption));
        tw::Place(c, place, kPrefsLocks);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        return *c;
    };
    const auto separator = [this](const QString& name, const QRect& place) {
        tw::Place(RegisterControl(name, new tw::Separator), place, kPrefsLocks);
    };
    // The labels keep the palette's text colour: black on a light desktop,
    // readable on a dark one.
    const auto label = [this](const QString& name, const QString& text, const QRect& place) -> tw::Label& {
        auto* c = RegisterControl(name, new tw::Label(text));
        tw::Place(c, place, kPrefsLocks);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        c->SetAlignment(tw::Label::TextAlign::Left);
        return *c;
    };
    // Built on the label helper, so a section heading has the same font and left alignment and
    // differs only in being bold. It holds that helper by reference, which is fine as long as both
    // stay local to this function.
    const auto header = [&label](const QString& name, const QString& text, const QRect& place) {
        label(name, text, place).SetBold(true);
    };
    // The pop-ups are created without rows. Event_Opening fills them through the loaders before it
    // chooses the stored values, and a row index means nothing until then.
    const auto popup = [this](const QString& name, const QRect& place) -> tw::PopupMenu& {
        auto* c = RegisterControl(name, new tw::PopupMenu);
        tw::Place(c, place, kPrefsLocks);
        c->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));
        return *c;
    };

    {
        tw::PushButton& c = button(QStringLiteral("PB_FactorySettings"), kStandardButtons::kFactorySettingsBtn(),
                                   {13, 479, 145, 20});
        c.Events.Opening.Bind(this, &Dlg_Prefs::PB_FactorySettings_Opening);
        c.Events.Pressed.Bind(this, &Dlg_Prefs::PB_FactorySettings_Pressed);
    }
    checkBox(QStringLiteral("CK_CheckUpdatesAtLaunch"), kCheckForUpdates::kCheckforUpdatesatLaunch(),
             {15, 434, 418, 20})
        .Events.Opening.Bind(this, &Dlg_Prefs::CK_CheckUpdatesAtLaunch_Opening);
    separator(QStringLiteral("Separator1"), {13, 420, 442, 4});
    header(QStringLiteral("StaticText1"), GenericStrings::kStartup(), {13, 397, 442, 20});
    {
        // OK and Cancel are both 90 by 20, so they can trade places without disturbing the row:
        // Event_Opening passes the pair to Interface_SwapControlPositions.
        tw::PushButton& c = button(QStringLiteral("PB_Ok"), kStandardButtons::kOkBtn(), {358, 479, 90, 20});
        c.Default = true;
        c.Events.Pressed.Bind(this, &Dlg_Prefs::PB_Ok_Pressed);
    }
    {
        tw::PushButton& c = button(QStringLiteral("PB_Cancel"), kStandardButtons::kCancelBtn(), {259, 479, 90, 20});
        c.Cancel = true;
        c.Events.Pressed.Bind(this, &Dlg_Prefs::PB_Cancel_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("LB_TextFiles"), new tw::ListBox);
        tw::Place(c, {122, 269, 224, 120}, kPrefsLocks);
        // The same design call as in the favourites editor, as both lists are run through
        // cButtonRowList.
        cButtonRowList::ApplyDesign(*c);
        c->Events.Opening.Bind(this, &Dlg_Prefs::LB_TextFiles_Opening);
        c->Events.MouseMove.Bind(this, &Dlg_Prefs::LB_TextFiles_MouseMove);
        c->Events.MouseExit.Bind(this, &Dlg_Prefs::LB_TextFiles_MouseExit);
        c->Events.MouseDown.Bind(this, &Dlg_Prefs::LB_TextFiles_MouseDown);
        c->Events.MouseUp.Bind(this, &Dlg_Prefs::LB_TextFiles_MouseUp);
        c->Events.MouseDrag.Bind(this, &Dlg_Prefs::LB_TextFiles_MouseMove);
    }
    // Right alignment replaces the helper's left one, so the text ends beside its list: the
    // label's right edge is 13 + 100 = 113 and the list starts at 122.
    label(QStringLiteral("Label1"), Multilingua::kTextFilesLabel(), {13, 269, 100, 20})
        .SetAlignment(tw::Label::TextAlign::Right);
    separator(QStringLiteral("Separator2"), {13, 247, 442, 4});
    header(QStringLiteral("StaticText11"), GenericStrings::kFiles(), {13, 224, 442, 20});
    {
        tw::PopupMenu& c = popup(QStringLiteral("Popup_TaskCompleteSound"), {176, 188, 164, 20});
        // The pop-up starts disabled, and nothing in this function enables it.
        c.setEnabled(false);
        c.Events.SelectionChanged.Bind(this, &Dlg_Prefs::Popup_TaskCompleteSound_SelectionChanged);
    }
    {
        tw::CheckBox& c = checkBox(QStringLiteral("CK_TaskCompleteSound"), Multilingua::kTaskCompleteSoundLabel(),
                                   {13, 189, 164, 20});
        c.Events.Opening.Bind(this, &Dlg_Prefs::CK_TaskCompleteSound_Opening);
        // Despite its name, the handler hangs on the check box's Action event, so look there when
        // tracing what calls it.
        c.Events.Action.Bind(this, &Dlg_Prefs::CK_TaskCompleteSound_ValueChanged);
    }
    separator(QStringLiteral("Separator3"), {13, 174, 442, 4});
    header(QStringLiteral("StaticText111"), Multilingua::kTransfers(), {13, 151, 442, 20});
    separator(QStringLiteral("Separator4"), {13, 37, 442, 4});
    header(QStringLiteral("StaticText20"), GenericStrings::kPrefPanel_Appearance(), {13, 14, 442, 20});
    // The size pop-up stands to the right of the font pop-up, which ends at 13 + 347 = 360, but it
    // is created first, so Tab reaches the size before the font.
    popup(QStringLiteral("PopupFonts_Lists_Size"), {365, 68, 86, 20});
    popup(QStringLiteral("PopupFonts_Lists"), {13, 68, 347, 20});
    label(QStringLiteral("StaticText251"), GenericStrings::kListsLabel(), {13, 46, 151, 20});
    {
        tw::PopupMenu& c = popup(QStringLiteral("Popup_TextEditorTheme"), {13, 117, 347, 20});
        // Replaces the System font the helper has just set, for this pop-up only.
        c.setFont(Interface_FontOf(QStringLiteral("Calibri"), 12, false));
        c.Events.SelectionChanged.Bind(this, &Dlg_Prefs::Popup_TextEditorTheme_SelectionChanged);
    }
    label(QStringLiteral("Label2"), Multilingua::kTextEditorLabel(), {13, 95, 259, 20});
    popup(QStringLiteral("Popup_TextEditorSize"), {365, 117, 86, 20});
    // The two size labels share a text and differ in height: each stands 22 above its own pop-up
    // (46 and 68, 95 and 117), level with the label at the left of its row.
    label(QStringLiteral("Label001"), Multilingua::kSizeLabel(), {365, 46, 94, 20});
    label(QStringLiteral("Label002"), Multilingua::kSizeLabel(), {365, 95, 94, 20});
}
