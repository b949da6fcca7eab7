// The favourites editor's opening, its loading and saving of the favourites,
// and its two buttons.

#include "preferences/dlg_edit_favorites.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/favorites_held.h"
#include "common/favorites_order.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"
#include "framework/core/exceptions.h"

Dlg_EditFavorites::Dlg_EditFavorites()
{
    BelongsToOwner = true;
    Super_Constructor();
}

Dlg_EditFavorites::~Dlg_EditFavorites()
{
    // A path being edited reports the focus leaving it to this class: it
    // leaves now, while the window is whole, not while its base is being
    // destroyed.
    hide();
}

Dlg_EditFavorites& Dlg_EditFavorites_Instance()
{
    return Dialog_OpenOrNew<Dlg_EditFavorites>();
}

cButtonRowList Dlg_EditFavorites::PathList()
{
    return cButtonRowList(*LB_Paths(), {LastMouseOverRow, Status_MouseDown, Status_MouseDown_Row});
}

void Dlg_EditFavorites::Event_Opening()
{
    ParentWindow = App().ParentWindow;
    Interface_SwapControlPositions(PB_Cancel().get(), PB_Ok().get());
    Interface_SetButtonHeight(PB_Ok().get());
    Interface_SetButtonHeight(PB_Cancel().get());
    LoadFavorites();
}

void Dlg_EditFavorites::Event_Activated()
{
    TakeNewFavorites();
}

void Dlg_EditFavorites::LoadFavorites()
{
    QStringList& favorites = App().Prefs_FileLocalListFavorites;
    ContextMenu_SortFavorites(favorites);
    LB_Paths()->DeleteAllRows();
    for (qsizetype i = 0; i < favorites.size(); ++i)
        Interface_PathList_AddRow(i, favorites.at(i));
    taken_ = favorites;
    PathList().AppendAddRow();
}

bool Dlg_EditFavorites::HasTaken(const QString& path) const
{
    if (Favorites_Hold(taken_, path))
        return true;
    // A path the user typed in already counts as shown.
    const tw::ListBox& list = *LB_Paths();
    for (int row = 0; row < list.RowCount() - 1; ++row) {
        if (tw::FolderItem::SamePlace(list.Cell(row, 1).trimmed(), path.trimmed()))
            return true;
    }
    return false;
}

void Dlg_EditFavorites::TakeNewFavorites()
{
    // The editor is not modal: "Add to Favorites" may have added a folder to
    // the application's list since it opened, which OK would drop otherwise.
    const QStringList favorites = App().Prefs_FileLocalListFavorites;
    for (const QString& path : favorites) {
        if (HasTaken(path))
            continue;
        taken_.append(path);
        PathList().InsertEntryRow(LB_Paths()->RowCount() - 1, path, cButtonRowList::Scroll::Keep);
    }
}

void Dlg_EditFavorites::SaveFavorites()
{
    QStringList& favorites = App().Prefs_FileLocalListFavorites;
    favorites = PathList().KeptRows();
    ContextMenu_SortFavorites(favorites);
    // A file that cannot be replaced is logged as the settings' own saving
    // logs its failures; OK still closes the window with the list taken.
    try {
        App().Prefs_Save();
    } catch (const tw::IOException& e) {
        App().Log_Exception(QStringLiteral("[Main] Prefs_Save (method)"), e.Kind());
    }
}

void Dlg_EditFavorites::PB_Ok_Pressed(tw::PushButton*)
{
    TakeNewFavorites();
    // A path changed in silence would be another folder: it is mended first.
    if (!PathList().RowsCanBeStored(this, kGenericAlerts::kAlert_EntryHoldsTabOrBreak()))
        return;
    SaveFavorites();
    Close();
}

void Dlg_EditFavorites::PB_Cancel_Pressed(tw::PushButton* sender)
{
    Interface_CloseOwnerWindow(this, sender);
}
