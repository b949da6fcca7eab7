/*
 * Writes the settings, favorites and recent locations in the form Prefs_Load reads back.
 */
#include "app/main.h"
#include "app/main_prefs_keys.h"
#include "app/preferences_format.h"

#include "framework/core/guarded.h"

void Main::Prefs_Save()
{
    tw::Guarded(u"[Main] Prefs_Save (method)", [&] {
        const tw::FolderItem file = GetFolderItem_Preferences();
        if (!file)
            return;

        // The whole file is made in memory first, so a failure on the way
        // leaves the previous file untouched.
        PreferencesWriter out;
        for (const PrefsKey& entry : Prefs_Keys())
            Prefs_WriteKey(out, entry, *this);
        for (const QString& favorite : Prefs_FileLocalListFavorites)
            out.Text(kKeyFavorite, favorite);
        // Goes from oldest to newest because reading puts each location at the front: A, B, C with
        // A newest is written C, B, A and comes back as A, B, C.
        for (qsizetype i = RecentMenuItem.size() - 1; i >= 0; --i) {
            const tw::Ref<cRecentMenuItem>& entry = RecentMenuItem[i];
            if (!entry)
                continue;
            const QString tag = entry->Tag.toString();
            // Hidden entries were replaced by a newer one of the same location.
            if (!tag.isEmpty() && entry->Visible())
                out.Text(kKeyRecentLocation, tag);
        }

        if (file.Exists())
            file.SetLocked(false);
        Prefs_WriteFileAtomically(file, out.Bytes());
    });
}
