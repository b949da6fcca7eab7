// The engine events of the window's connections.

#include "mainwindow/layout/dlg_main.h"

void Dlg_Main::FTP_Handler_DataTransferResponse(FTP_InterfaceHandler*, const QString&)
{
}

void Dlg_Main::FTP_Handler_DataTransferError(FTP_InterfaceHandler*, qint64)
{
}

void Dlg_Main::FTP_Handler_CurrentPathUpdated(FTP_InterfaceHandler*, const QString&)
{
}

void Dlg_Main::FTP_Handler_ServerResponse(FTP_InterfaceHandler*, const QString&, const QString&)
{
}

void Dlg_Main::FTP_Handler_ServiceDisconnected(FTP_InterfaceHandler*, qint64)
{
}

void Dlg_Main::FTP_Handler_ServiceReady(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FileUploadAccepted(FTP_InterfaceHandler*, const tw::FolderItem&)
{
}

void Dlg_Main::FTP_Handler_CommandError(FTP_InterfaceHandler*, qint64, const QString&)
{
}

void Dlg_Main::FTP_Handler_CommandResponse(FTP_InterfaceHandler*, const QString&)
{
}

void Dlg_Main::FTP_Handler_ServiceConnected(FTP_InterfaceHandler*, const FTP_ServerPtr&)
{
}

void Dlg_Main::FTP_Handler_FileUploadInitiated(FTP_InterfaceHandler*, const tw::FolderItem&, qint64)
{
}

void Dlg_Main::FTP_Handler_UploadProcessComplete(FTP_InterfaceHandler*, bool)
{
}

// The answer does not depend on the file, and no question is put to the user.
FTP_OverwriteAnswer Dlg_Main::FTP_Handler_FileUploadOverwrite(FTP_InterfaceHandler*, const tw::FolderItem&)
{
    // Empty braces value-initialise the answer, so the caller receives a defined value and not an
    // indeterminate one.
    return {};
}

void Dlg_Main::FTP_Handler_FileUploadComplete(FTP_InterfaceHandler*, const tw::FolderItem&, const QString&, bool, const QString&, const FTP_Window&)
{
}

void Dlg_Main::FTP_Handler_DirectoryListItem(FTP_InterfaceHandler*, const FTP_DirectoryItemPtr&)
{
}

void Dlg_Main::FTP_Handler_DirectoryListComplete(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_DirectoryListInitiated(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_DeletionProcessInitiated(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_DeletionProcessComplete(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FileDownloadInitiated(FTP_InterfaceHandler*, const QString&, qint64)
{
}

void Dlg_Main::FTP_Handler_DownloadProcessComplete(FTP_InterfaceHandler*, bool)
{
}

void Dlg_Main::FTP_Handler_FileDownloadComplete(FTP_InterfaceHandler*, const QString&, const QString&, const tw::FolderItem&, bool)
{
}

void Dlg_Main::FTP_Handler_DownloadProcessInitiated(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FileDownloadAccepted(FTP_InterfaceHandler*, const QString&)
{
}

void Dlg_Main::FTP_Handler_CommandSent(FTP_InterfaceHandler*, const QString&, const QString&)
{
}

void Dlg_Main::FTP_Handler_FileRenamingComplete(FTP_InterfaceHandler*, const QString&, const QString&, qint64, const FTP_Window&)
{
}

// The reply is the same for any pair of names, row or window, and comes back at once without a
// dialog.
bool Dlg_Main::FTP_Handler_FileRenamingOverwrite(FTP_InterfaceHandler*, const QString&, const QString&, qint64, const FTP_Window&)
{
    // Empty braces make a bool false.
    return {};
}

void Dlg_Main::FTP_Handler_FileRenamingCancelled(FTP_InterfaceHandler*, const QString&, const QString&, qint64, const FTP_Window&)
{
}

void Dlg_Main::FTP_Handler_FolderSizeComplete(FTP_InterfaceHandler*, qint64, const FTP_Window&, qint64)
{
}

void Dlg_Main::FTP_Handler_SocketError(FTP_InterfaceHandler*, qint64)
{
}

void Dlg_Main::FTP_Handler_UploadProcessCancelled(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FileUploadCancelled(FTP_InterfaceHandler*, const tw::FolderItem&, const QString&)
{
}

void Dlg_Main::FTP_Handler_FileDeletionError(FTP_InterfaceHandler*, const QString&, const QString&)
{
}

void Dlg_Main::FTP_Handler_HomeDirectoryFound(FTP_InterfaceHandler*, const QString&, const QString&, const QString&)
{
}

// The menu's checked transfer mode is not consulted here, so the reply is the same for every
// sender.
QString Dlg_Main::FTP_Handler_TransferType(FTP_InterfaceHandler*)
{
    // This is a null string, which names neither "A" nor "I". It is also what the menu-based
    // answer gives for the automatic mode.
    return {};
}

void Dlg_Main::FTP_Handler_DownloadProcessCancelled(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FileRenamingError(FTP_InterfaceHandler*, const QString&, const QString&, const FTP_Window&)
{
}

void Dlg_Main::FTP_Handler_BatchProcessInitiated(FTP_InterfaceHandler*, const QString&)
{
}

// The end of a batch is treated as the end of a deletion, with the same sender. A change to the
// deletion's completion handler therefore changes how batches end as well.
void Dlg_Main::FTP_Handler_BatchProcessComplete(FTP_InterfaceHandler* sender)
{
    // A direct call, so the deletion's handler has finished before this event returns to its
    // caller.
    FTP_Handler_DeletionProcessComplete(sender);
}

// Unlike the completion above, a cancelled batch is not passed on to the deletion's handler. Work
// added to the deletion's cancellation does not reach batches by itself.
void Dlg_Main::FTP_Handler_BatchProcessCancelled(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_DeletionProcessCancelled(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FolderSizeInitiated(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_UploadProcessInitiated(FTP_InterfaceHandler*)
{
}

void Dlg_Main::FTP_Handler_FolderSizeCancelled(FTP_InterfaceHandler*, const FTP_Window&)
{
}

void Dlg_Main::FTP_Handler_FolderSizeError(FTP_InterfaceHandler*, const FTP_Window&, qint64)
{
}

void Dlg_Main::FTP_Handler_DirectoryCreationComplete(FTP_InterfaceHandler*, const QString&)
{
}

void Dlg_Main::FTP_Handler_DirectoryCreationError(FTP_InterfaceHandler*, const QString&, const QString&)
{
}

void Dlg_Main::FTP_Handler_DirectoryCreationInitiated(FTP_InterfaceHandler*, const QString&)
{
}

// Answered without regard to the kind of task under way or to the local file that already exists.
FTP_OverwriteAnswer Dlg_Main::FTP_Handler_FileDownloadOverwrite(FTP_InterfaceHandler*, const tw::FolderItem&)
{
    // As with uploads, this is the type's value-initialised answer, so both directions give the
    // same default.
    return {};
}

// The arguments are left unread: no editor is created, and no slot in Dialog_Edit is taken.
FTP_Window Dlg_Main::FTP_Handler_FileOpen(FTP_InterfaceHandler*, const QString&, const QString&, const tw::FolderItem&)
{
    // An empty FTP_Window tells the caller that no window came of the opening, the same reply as
    // for an item without a copy to open.
    return {};
}

void Dlg_Main::FTP_Handler_FileRenamingInitiated(FTP_InterfaceHandler*, const QString&, const QString&, qint64, const FTP_Window&)
{
}

void Dlg_Main::FTP_Handler_ServiceLoginError(FTP_InterfaceHandler*, const QString&, const QString&, const QString&)
{
}

void Dlg_Main::FTP_Handler_FileDownloadSkipped(FTP_InterfaceHandler*, const QString&)
{
}
