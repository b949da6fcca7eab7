/*
 * Gives the shared name prompt its new-folder and Create texts; the controls and the answer are
 * left to the base class.
 */
#include "dialogs/dlg_new_directory.h"

#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"

Dlg_NewDirectory::Dlg_NewDirectory() : NameFieldPrompt(kStandardButtons::kNewFolderBtn(), kStandardButtons::kCreateBtn())
{
    Super_Constructor();
}

void Dlg_NewDirectory::Event_Opening()
{
    OpenForParentWindow();
}

Dlg_NewDirectory& Dlg_NewDirectory_Instance()
{
    return Dialog_OpenOrNew<Dlg_NewDirectory>();
}
