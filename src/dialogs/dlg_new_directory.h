#pragma once

#include "dialogs/name_prompt.h"

// Asks for the name of a new folder, local or remote.
class Dlg_NewDirectory final : public NameFieldPrompt {
    Q_OBJECT
public:
    Dlg_NewDirectory();

protected:
    void Event_Opening() override;
};

// The open prompt of this kind, or a new one.
Dlg_NewDirectory& Dlg_NewDirectory_Instance();
