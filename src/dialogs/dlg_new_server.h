#pragma once

#include "dialogs/name_prompt.h"

// Asks for the name of a new server entry. Its caller shows it modally itself,
// for no main window in particular.
class Dlg_NewServer final : public NameFieldPrompt {
    Q_OBJECT
public:
    Dlg_NewServer();

protected:
    void Event_Opening() override;
};

Dlg_NewServer& Dlg_NewServer_Instance();
