#pragma once

#include "app/main_window_api.h"
#include "editor/textfield/c_find_settings.h"
#include "framework/core/ref.h"
#include "framework/gui/check_box.h"
#include "framework/gui/label.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"

#include <QPointer>

class FindTarget;
class FindWindowOwner;

// The find and replace window of a main window, shared by its editor windows:
// a find and a replacement field, four option boxes and the buttons Replace
// All, Replace and Find. It fills the request record it was made with and
// hands it to the editor window named by App().FindParentWindow. Find closes
// it; Replace and Replace All leave it open.
class Dlg_FindReplace final : public tw::WindowBase {
    Q_OBJECT
public:
    // Builds the window (its opening runs then), then keeps the record; the
    // caller shows it.
    explicit Dlg_FindReplace(FindSettingsPtr settings);

    // The controls, each as its class.
#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "editor/textfield/dlg_find_replace_controls.inc"
#undef X

    // True: the next Find starts a new search from the window's texts and options.
    bool NewSearch = false;
    // The record every command fills and sends.
    FindSettingsPtr FindSettings;
    // The main window whose find window this is, taken once at opening; its
    // flag is the one the closing clears.
    QPointer<MainWindowApi> OwnerWindow;

    // The owner as a find window's owner; nullptr when there is none, it is
    // gone or it keeps no find window.
    FindWindowOwner* Owner() const;

    // Control events. A change of the find text or of an option starts a new search.
    void ED_Find_TextChanged(tw::TextField* field);
    void CK_SelectedTextOnly_ValueChanged(tw::CheckBox* box);
    void CK_WrapAround_ValueChanged(tw::CheckBox* box);
    void CK_MatchCase_ValueChanged(tw::CheckBox* box);
    void CK_WholeWord_ValueChanged(tw::CheckBox* box);
    void PB_ReplaceAll_Pressed(tw::PushButton* button);
    void PB_Replace_Pressed(tw::PushButton* button);
    void PB_Next_Pressed(tw::PushButton* button);

    // Window events.
    void Event_Opening() override;
    void Event_Closing() override;

    // Menu commands.
    bool EditSelectAllMenu_Action();
    bool EditSelectNoneMenu_Action();

    // The frame's place and three of the options, kept in the preferences.
    void Interface_RestoreState();
    void Interface_SaveState();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void CreateControls0();
    // Sizes and places the controls from their measured texts.
    void layoutLabelsAndFields();
    void layoutOptionBoxes();
    void layoutButtons();
    // Wrap around on a row of its own when it would end too near the right
    // edge; true when it moved.
    bool layoutWrapAroundRow();
    // The window 25 px higher for that row, the buttons and the lower
    // separator with it.
    void growByRow();
    // The shared body of the change handlers.
    void searchChanged();
    // The record; NilObjectException without one.
    cFindSettings& request() const;
    // The editor window served now; NilObjectException when there is none or
    // it searches no text.
    static FindTarget& target();
};
