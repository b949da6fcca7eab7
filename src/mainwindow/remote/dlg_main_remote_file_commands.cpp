// Deleting, renaming and changing the attributes of remote items.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/modal_driver.h"

#include <QPointer>

namespace {

// The parent row stands for no item of the folder.
bool remoteCommandsIsParentRow(const FTP_DirectoryItem& item)
{
    return item.Name == u"../";
}

} // namespace

// Collects the items in row order from the tag of each row's first cell, not from its text. Rows
// without an item and the parent row are left out, so selecting only the parent row gives an empty
// array and the file commands find nothing to do.
tw::Array<FTP_DirectoryItemPtr> Dlg_Main::Remote_SelectedItems() const
{
    const tw::Ref<cListBox> list = LB_Files();
    tw::Array<FTP_DirectoryItemPtr> items;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->Selected(row))
            continue;
        FTP_DirectoryItemPtr item = list->CellTag(row, 0).value<FTP_DirectoryItemPtr>();
        if (item && !remoteCommandsIsParentRow(*item))
            items.append(item);
    }
    return items;
}

void Dlg_Main::File_Delete(bool showStatus)
{
    // The items and the connection are taken before the question: what the
    // list or the window do meanwhile changes neither.
    const tw::Array<FTP_DirectoryItemPtr> items = Remote_SelectedItems();
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (items.isEmpty() || !connection)
        return;
    // This reference stays valid because items is a local array that nothing below changes.
    const FTP_DirectoryItem& first = *items.first();
    QString question;
    QString status;
    // The number is tested first: with several items the wording is general, and only a single
    // item is named as a folder or a file.
    if (items.size() > 1) {
        question = kAlerts::kAlert_DeleteSelectedItems();
        status = kStatus::kStatus_DeletingSelectedFiles();
    } else if (first.Folder) {
        question = tw::Fill(kAlerts::kAlert_DeleteFolder(), first.Name);
        status = tw::Fill(kStatus::kStatus_DeletingFolderCustom(), first.Name);
    } else {
        question = tw::Fill(kAlerts::kAlert_DeleteFile(), first.Name);
        status = tw::Fill(kStatus::kStatus_DeletingFileCustom(), first.Name);
    }
    const QPointer<Dlg_Main> self(this);
    const int answer = tw::Modal().MsgBox(question + QStringLiteral("\n\n") + kGenericAlerts::kAlert_ActionCannotBeUndone(),
                                          tw::msgbox::OKCancel + tw::msgbox::IconCaution, GenericStrings::kWarning(), this);
    // A connection replaced during the question is another object, so an OK given for the old one
    // deletes nothing on the new one. self has to be tested before the call on this window.
    if (answer != tw::msgbox::AnswerOK || !self || FTP_CurrentConnection() != connection)
        return;
    if (showStatus)
        Interface_UpdateStatus(status, false);
    for (const FTP_DirectoryItemPtr& item : items) {
        Status_CurrentProcess = 11;
        // The item's own name: the cell shows a folder's without its blanks.
        connection->Delete(item->Name, item->Folder, QString());
    }
}

// In-place renaming in the list comes here with the edited row as index and an empty FTP_Window as
// caller; both are handed on to the connection. Without a connection nothing happens and no status
// is shown.
void Dlg_Main::File_Rename(const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    Status_CurrentProcess = 12;
    Interface_UpdateStatus(tw::Fill(kStatus::kStatus_RenamingTo(), oldName, newName), false);
    connection->Rename(oldName, newName, index, caller);
}

void Dlg_Main::File_SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                                   const QString& path)
{
    // The local shared pointer keeps the connection alive until the call returns, even if the
    // window drops its own meanwhile.
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    Status_CurrentProcess = 16;
    connection->SetPermissions(name, isFolder, value, recursive, path);
}

// Works like File_SetPermissions with its own process number. Neither method asks a question or
// sets a status text.
void Dlg_Main::File_SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                                     const QString& path)
{
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (!connection)
        return;
    Status_CurrentProcess = 17;
    connection->SetOwnerAndGroup(name, isFolder, value, recursive, path);
}
