/*
 * Gives the shared name prompt its new-server texts. Unlike prompts opened for a parent window,
 * opening sets no ParentWindow here.
 */
#include "dialogs/dlg_new_server.h"

#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"

Dlg_NewServer::Dlg_NewServer() : NameFieldPrompt(Multilingua::kNewServerBtn(), kStandardButtons::kCreateBtn())
{
    Super_Constructor();
}

void Dlg_NewServer::Event_Opening()
{
    SwapButtons();
    ClearAnswer();
}

Dlg_NewServer& Dlg_NewServer_Instance()
{
    return Dialog_OpenOrNew<Dlg_NewServer>();
}
