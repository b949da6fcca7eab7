/*
 * Fills the settings from the preferences file, on top of defaults set first so that a missing
 * line leaves a known value. Prefs_Load creates the file if needed, then gives each line to
 * Prefs_ApplyLine, which finds its place through the key table. It runs again for each new main
 * window, so loading has to be repeatable.
 */
#include "app/main.h"
#include "app/main_prefs_keys.h"
#include "app/preferences_format.h"
#include "app/review_state.h"

#include "framework/core/guarded.h"

void Main::Prefs_SetDefaults()
{
    Prefs_FileVersion = 3;
    // Neither 0 nor 1, so Prefs_CheckForUpdates asks the user.
    Prefs_CheckForUpdatesAtLaunch = -1;
    Prefs_LastUpdateCheckDate = 0;
    Prefs_ShowParentFolderLinkInList = 0;
    Prefs_PrinterSettings.clear();
    Prefs_ListFont = QStringLiteral("System");
    Prefs_ListFontSize = 12;
    Prefs_DefaultTextEditorTheme = kDefaultTextEditorTheme.toString();
    Prefs_TextEditorSize = 12;
    Prefs_TaskComplete_PlaySound = 0;
    Prefs_TaskComplete_Sound = kDefaultTaskCompleteSound.toString();
    Prefs_ConnectionID = 0;
    Prefs_ServerListColumnWidth.clear();
    Prefs_ServerListSortColumn = 0;
    Prefs_ServerListSortDirection = 1;
    Prefs_FileListColumnWidth.clear();
    Prefs_FileListSortColumn = 0;
    Prefs_FileListSortDirection = 1;
    Prefs_FileLocalListColumnWidth.clear();
    Prefs_FileLocalListSortColumn = 0;
    Prefs_FileLocalListSortDirection = 1;
    Prefs_FileLocalListHiddenFilesVisible = 0;
    // Favorite lines are appended one by one, so without this each reload would double the list.
    Prefs_FileLocalListFavorites.clear();
    Prefs_FindWindow_WholeWord = 1;
    Prefs_FindWindow_MatchCase = 0;
    Prefs_FindWindow_WrapAround = 1;
}

// Keys match in any letter case and unknown ones are ignored. Of a repeated key the last line
// wins, while favorites add up.
void Main::Prefs_ApplyLine(const QString& line, qint64& versionRead)
{
    const QString key = Prefs_LineKey(line);
    const QString value = Prefs_LineValue(line);
    for (const PrefsKey& entry : Prefs_Keys()) {
        if (key.compare(entry.key, Qt::CaseInsensitive) != 0)
            continue;
        // The version line only tells how old the file is; the property stays 3.
        if (entry.key == kKeyFileVersion)
            versionRead = Prefs_IntegerValue(value);
        else
            Prefs_ReadKey(entry, *this, value);
        return;
    }
    if (key.compare(kKeyFavorite, Qt::CaseInsensitive) == 0) {
        Prefs_FileLocalListFavorites << value;
    } else if (key.compare(kKeyRecentLocation, Qt::CaseInsensitive) == 0) {
        // Field 0 is the key, so the four parts start at 1; value() gives an empty string for a
        // missing part.
        const QStringList fields = line.split(u'\t');
        Interface_UpdateRecentItemMenu(fields.value(1), fields.value(2), fields.value(3), fields.value(4));
    }
}

void Main::Prefs_Load()
{
    tw::Guarded(u"[Main] Prefs_Load (method)", [&] {
        // Stays 0 without a file or a version line, which counts as older than 2 below. With no
        // file item the save then returns at once.
        qint64 versionRead = 0;
        Prefs_SetDefaults();
        const tw::FolderItem file = GetFolderItem_Preferences();
        Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        Prefs_ImageFile_Ext = kImageFileExtensions.toString();

        if (file) {
            if (!file.Exists()) {
                PreferencesWriter out;
                for (const QStringView key : Prefs_FirstRunKeys()) {
                    for (const PrefsKey& entry : Prefs_Keys()) {
                        if (entry.key == key)
                            Prefs_WriteKey(out, entry, *this);
                    }
                }
                Prefs_WriteFileAtomically(file, out.Bytes());
            }
            file.SetLocked(false);
            for (const QString& line : Prefs_SplitLines(Prefs_ReadFile(file)))
                Prefs_ApplyLine(line, versionRead);
        }
        // Empty during the first load and after a factory reset, when the count from the file
        // stands.
        if (raisedLaunchCount_)
            Review_LaunchCount = *raisedLaunchCount_;

        // A file older than version 2 is brought up to date: its page setup is
        // dropped and the whole file rewritten.
        if (versionRead < 2) {
            Prefs_PrinterSettings.clear();
            Prefs_Save();
        }
    });
}
