// Local duplicate, move, open, folder size and favourites on the selection
// of the local list.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/copy_name.h"
#include "common/downloaded_file_opening.h"
#include "common/favorites_held.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "common/unstorable_entry.h"
#include "framework/gui/modal_driver.h"

#include <QPointer>

namespace {

int localCopiesRowOf(const tw::ListBox& list, const tw::FolderItem& item)
{
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.CellTag(row, 0).value<tw::FolderItem>() == item)
            return row;
    }
    return -1;
}

} // namespace

void Dlg_Main::Local_File_Duplicate(tw::ListBox* list)
{
    QStringList listed;
    for (int row = 0; row < list->RowCount(); ++row)
        listed.append(list->CellTag(row, 0).value<tw::FolderItem>().Name());
    qint64 counter = 0;
    for (const tw::FolderItem& item : Local_SelectedItems()) {
        const QString copyName = Files_CopyName(item.Name(), Version::kLanguageCode(), listed, counter);
        // A copy never replaces what is there; a link is copied as a link.
        item.CopyTo(item.Parent(), copyName);
    }
    Local_File_Refresh(list);
}

void Dlg_Main::Local_File_Move(tw::ListBox* list)
{
    const QList<tw::FolderItem> items = Local_SelectedItems();
    tw::FileDialogRequest request;
    request.kind = tw::FileDialogRequest::Kind::SelectFolder;
    request.title = Multilingua::kMoveBtn();
    request.action = Multilingua::kMoveBtn();
    request.prompt = GenericLabels::kDestinationFolderLabel();
    const QPointer<Dlg_Main> self(this);
    const QPointer<tw::ListBox> guardList(list);
    const std::optional<tw::FolderItem> chosen = tw::Modal().FileDialog(request);
    if (!chosen || !*chosen || !self || !guardList)
        return;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        // A folder never goes into itself or a folder inside it; a row goes
        // only when its item really moved.
        if (chosen->IsInside(*it) || !it->MoveInto(*chosen))
            continue;
        const int row = localCopiesRowOf(*list, *it);
        if (row >= 0)
            list->RemoveRow(row);
    }
}

void Dlg_Main::Local_File_Edit(tw::ListBox*)
{
    for (const tw::FolderItem& item : Local_SelectedItems()) {
        // A file that could run is never started from here: its folder is shown.
        if (!item.IsFolder() && File_CouldRun(item))
            File_ShowEnclosingFolder(item, this);
        else
            File_OpenWithItsApplication(item, this);
    }
}

qint64 Dlg_Main::Local_File_DirectorySize(const tw::FolderItem& folder)
{
    qint64 size = 0;
    for (const tw::FolderItem& entry : folder.Entries()) {
        // A link is no content of the folder and is never followed, so a
        // link back up the tree cannot make the walk go round.
        if (entry.IsAlias())
            continue;
        size += entry.IsFolder() ? Local_File_DirectorySize(entry) : entry.Length();
    }
    return size;
}

void Dlg_Main::Local_File_DisplayFolderSize(tw::ListBox* list, qint64 size)
{
    const int row = list->ListIndex();
    if (row >= 0)
        list->SetCell(row, 2, Interface_SizeText(size));
}

void Dlg_Main::Local_Navigation_AddToFavorites(tw::ListBox* list)
{
    QString path = Status_CurrentPath_Local;
    const int row = list->ListIndex();
    if (row >= 0) {
        const tw::FolderItem item = list->CellTag(row, 0).value<tw::FolderItem>();
        if (item && item.IsFolder())
            path = item.NativePath();
    }
    if (!Entry_CanBeStored(path)) {
        Entry_TellCannotBeStored(this, path, kGenericAlerts::kAlert_FavoriteHoldsTabOrBreak());
        return;
    }
    QStringList& favorites = App().Prefs_FileLocalListFavorites;
    if (!Favorites_Hold(favorites, path))
        favorites.append(path);
}
