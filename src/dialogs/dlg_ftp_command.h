#pragma once

#include "dialogs/name_prompt.h"

// Asks for one raw command line to send on the current connection. The label
// is fitted to its text and the field to the room left beside it.
class Dlg_FTPCommand final : public NamePrompt {
    Q_OBJECT
public:
    Dlg_FTPCommand();

    tw::Ref<tw::TextField> ED_Command() const { return Control<tw::TextField>(u"ED_Command"); }
    tw::Ref<tw::Label> ST_Label() const { return Control<tw::Label>(u"ST_Label"); }
    tw::Ref<tw::TextField> AnswerField() const override { return ED_Command(); }

protected:
    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
    void Event_Opening() override;
};

Dlg_FTPCommand& Dlg_FTPCommand_Instance();
