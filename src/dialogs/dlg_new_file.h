#pragma once

#include "dialogs/name_prompt.h"

// Asks for the name of a new file, local or remote.
class Dlg_NewFile final : public NameFieldPrompt {
    Q_OBJECT
public:
    Dlg_NewFile();

protected:
    void Event_Opening() override;
};

// The open prompt of this kind, or a new one.
Dlg_NewFile& Dlg_NewFile_Instance();
