/*
 * Gives the shared name prompt its new-file and Create texts, leaving the controls and the answer
 * to the base class.
 */
#include "dialogs/dlg_new_file.h"

#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"

Dlg_NewFile::Dlg_NewFile() : NameFieldPrompt(kStandardButtons::kNewFileBtn(), kStandardButtons::kCreateBtn())
{
    Super_Constructor();
}

void Dlg_NewFile::Event_Opening()
{
    OpenForParentWindow();
}

Dlg_NewFile& Dlg_NewFile_Instance()
{
    return Dialog_OpenOrNew<Dlg_NewFile>();
}
