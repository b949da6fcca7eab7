// The engine events of links: one entered to learn what it leads to, and one
// a folder walk found leading back into a folder above it.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include <utility>

// The link's rows show what it leads to. The link a double-click entered
// goes on as a double-click on what it is: a folder's listing follows as for
// any folder entered; anything else is opened as a file, while its row is
// still the one selected.
void Dlg_Main::FTP_Handler_LinkResolved(FTP_InterfaceHandler* sender, const QString& path, const QString& name,
                                        bool folder)
{
    if (FTP_SenderIsOneShot(sender))
        return;
    Interface_ShowLinkTarget(path, name, folder);
    const FTP_DirectoryItemPtr link = Status_LinkEntered.Item;
    // Only while the change of folder it asked for runs: the answer to a
    // download's or a size's entering of the link opens nothing.
    if (!link || Status_CurrentProcess != 13 || link->Location != path || link->Name != name)
        return;
    const Qt::KeyboardModifiers modifiers = std::exchange(Status_LinkEntered, {}).Modifiers;
    if (folder)
        return;
    link->LinkTarget = FTP_LinkTarget::File;
    const int row = LB_Files()->ListIndex();
    if (row >= 0 && LB_Files()->CellTag(row, 0).value<FTP_DirectoryItemPtr>() == link)
        File_OpenAsDoubleClicked(modifiers);
    else
        Interface_ProcessComplete(GenericStatus::kStatus_Idle(), false, FTP_SenderConnection(sender).get());
}

// The walk goes on without the folder; the alert says which one was passed over.
void Dlg_Main::FTP_Handler_FolderRevisited(FTP_InterfaceHandler*, const QString& path, const QString& reportedPath)
{
    EngineEvents_Alert(this, AlertIcon::Caution, tw::Fill(kErrors::kError_FolderRevisited(), path, reportedPath),
                       kErrors::kError_FolderRevisitedComment());
}
