/*
 * Gives the shared name prompt its Save texts and fills its field on opening.
 */
#include "dialogs/dlg_save_as.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"

Dlg_SaveAs::Dlg_SaveAs() : NameFieldPrompt(StandardMenus::kFileSaveasMenu(), kStandardButtons::kSaveBtn())
{
    Super_Constructor();
}

void Dlg_SaveAs::Event_Opening()
{
    ParentWindow = App().ParentWindow;
    SwapButtons();
    ED_Name()->SetText(App().Transfer_Str_Data);
    // Has to follow SetText: a selection made before it would not cover the new name.
    ED_Name()->selectAll();
    ClearAnswer();
}

Dlg_SaveAs& Dlg_SaveAs_Instance()
{
    return Dialog_OpenOrNew<Dlg_SaveAs>();
}
