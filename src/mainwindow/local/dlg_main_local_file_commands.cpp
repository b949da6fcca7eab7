// Local file commands on the folder shown: moving the selection to the trash,
// new folders and files, renaming in place and the list's keys.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/file_list_keys.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/local/local_browser_rules.h"
#include "mainwindow/local/local_warning.h"

#include <QPointer>

namespace {

enum class LocalNewEntry { Folder, File };

} // namespace

void Dlg_Main::Local_File_Delete(tw::ListBox* list)
{
    // The items are taken before the question: what is answered for is what goes.
    const QList<tw::FolderItem> items = Local_SelectedItems();
    if (items.isEmpty())
        return;
    QString question;
    if (items.size() > 1)
        question = kAlerts::kAlert_DeleteSelectedItems();
    else if (items.first().IsFolder() && !items.first().IsAlias())
        question = tw::Fill(kAlerts::kAlert_DeleteFolder(), items.first().Name());
    else
        question = tw::Fill(kAlerts::kAlert_DeleteFile(), items.first().Name());
    const QPointer<Dlg_Main> self(this);
    const QPointer<tw::ListBox> guardList(list);
    if (!Local_AskCannotBeUndone(question) || !self)
        return;
    LocalFileDeletion.clear();
    for (const tw::FolderItem& item : items) {
        // A link goes as one entry: what it points at is never collected.
        if (item.IsFolder() && !item.IsAlias()) {
            Local_File_Delete_ProcessDirectory(item);
            LocalFileDeletion.append(item);
        } else {
            LocalFileDeletion.prepend(item);
        }
    }
    for (const tw::FolderItem& entry : LocalFileDeletion)
        entry.MoveToTrash();
    if (guardList)
        Local_File_Refresh(guardList);
}

void Dlg_Main::Local_File_Delete_ProcessDirectory(const tw::FolderItem& folder)
{
    for (const tw::FolderItem& entry : folder.Entries()) {
        if (entry.IsFolder() && !entry.IsAlias()) {
            Local_File_Delete_ProcessDirectory(entry);
            LocalFileDeletion.append(entry);
        } else {
            LocalFileDeletion.prepend(entry);
        }
    }
}

// The new-folder and new-file commands: the same steps, another prompt,
// question and creation.
static void localFileCommandsCreate(Dlg_Main& window, tw::ListBox* list, LocalNewEntry kind)
{
    Main& app = App();
    const QPointer<Dlg_Main> self(&window);
    const QPointer<tw::ListBox> guardList(list);
    // The close box sets no answer: an empty one is Cancel.
    app.Transfer_Str_Data.clear();
    if (kind == LocalNewEntry::Folder)
        app.ShowDialog(Dlg_NewDirectory_Instance(), &window, true);
    else
        app.ShowDialog(Dlg_NewFile_Instance(), &window, true);
    if (!self || !guardList)
        return;
    const QString name = Local_NewEntryName(app.Transfer_Str_Data);
    if (!name.isEmpty()) {
        app.Transfer_Str_Data = name;
        const tw::FolderItem target = tw::FolderItem(window.Status_CurrentPath_Local).Child(name);
        if (target) {
            bool create = true;
            if (target.Exists()) {
                const QString question = kind == LocalNewEntry::Folder
                                             ? kAlerts::kAlert_FolderAlreadyExistsReplace()
                                             : kGenericAlerts::kAlert_FileAlreadyExistsReplace();
                create = Local_AskWarning(tw::Fill(question, target.Name()));
                if (!self || !guardList)
                    return;
            }
            // A folder already there is kept as it is; a file is only ever
            // made empty in a file's place, never over a folder.
            if (create && kind == LocalNewEntry::Folder && !target.Exists())
                target.CreateAsFolder();
            else if (create && kind == LocalNewEntry::File && !(target.IsFolder() && !target.IsAlias()))
                target.CreateTextFile();
        }
    }
    window.Local_File_Refresh(guardList);
}

void Dlg_Main::Local_File_NewFolder(tw::ListBox* list)
{
    localFileCommandsCreate(*this, list, LocalNewEntry::Folder);
}

void Dlg_Main::Local_File_NewFile(tw::ListBox* list)
{
    localFileCommandsCreate(*this, list, LocalNewEntry::File);
}

bool Dlg_Main::LB_Files_Local_KeyDown(tw::ListBox* sender, QChar key)
{
    return FileList_KeyDown(sender, key, [&] { Local_File_Delete(sender); });
}

bool Dlg_Main::LB_Files_Local_CellKeyDown(tw::ListBox* sender, qint64 row, qint64 column, QChar key)
{
    if (column == 0 && key.unicode() == 27) {
        sender->SetCell(int(row), 0, sender->CellTagAs<tw::FolderItem>(int(row), 0).Name());
        Status_FileRenamingCancelled = true;
    }
    return false;
}

void Dlg_Main::LB_Files_Local_CellFocusLost(tw::ListBox* sender, qint64 row, qint64 column)
{
    if (column != 0 || Status_FileRenamingCancelled)
        return;
    const tw::FolderItem item = sender->CellTagAs<tw::FolderItem>(int(row), 0);
    const QString text = sender->Cell(int(row), 0);
    // A folder's cell shows its name without blanks: an edit left as it
    // began renames nothing.
    if (text != item.Name() && text != Status_RenameStartText)
        Local_File_Rename(sender, item, item.Name(), text);
}

void Dlg_Main::Local_File_Rename(tw::ListBox* list, const tw::FolderItem& item, const QString& oldName,
                                 const QString& newName)
{
    const int row = [&] {
        for (int r = 0; r < list->RowCount(); ++r) {
            if (list->CellTag(r, 0).value<tw::FolderItem>() == item)
                return r;
        }
        return -1;
    }();
    const tw::FolderItem parent = item.Parent();
    const tw::FolderItem taken = parent ? parent.Child(newName) : tw::FolderItem();
    // A new letter case of the item's own name takes no other entry's place.
    if (taken && taken.Exists() && !tw::FolderItem::SamePlace(taken.NativePath(), item.NativePath())) {
        if (row >= 0)
            list->SetCell(row, 0, oldName);
        tw::Modal().MsgBox(tw::Fill(kGenericAlerts::kAlert_FileAlreadyExists(), newName),
                           tw::msgbox::OKCancel + tw::msgbox::IconCaution, GenericStrings::kWarning(), this);
        return;
    }
    tw::FolderItem renamed = item;
    // A name that names no single entry, or a rename the system refuses,
    // leaves the old name showing.
    if (!Local_NamesOneEntry(newName) || !renamed.SetName(newName)) {
        if (row >= 0)
            list->SetCell(row, 0, oldName);
        return;
    }
    if (row >= 0)
        list->SetCellTag(row, 0, QVariant::fromValue(renamed));
}
