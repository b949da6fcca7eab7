#pragma once

#include "dialogs/name_prompt.h"

// Asks for the name to save the edited file under, starting from the name in
// App().Transfer_Str_Data, wholly selected so that typing replaces it.
class Dlg_SaveAs final : public NameFieldPrompt {
    Q_OBJECT
public:
    Dlg_SaveAs();

protected:
    void Event_Opening() override;
};

Dlg_SaveAs& Dlg_SaveAs_Instance();
