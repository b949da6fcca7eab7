#pragma once

#include "framework/core/folder_item.h"

#include <functional>

// The settings folder and the four working folders of the data folder.
struct AppFolders {
    tw::FolderItem Folder_Prefs;          // <config>/Corvane/Tarnwell
    tw::FolderItem Folder_ErrorLogs;      // <documents>/Corvane/Tarnwell/Error Logs
    tw::FolderItem Folder_ConnectionLogs; // .../Connection Logs
    tw::FolderItem Folder_Trash;          // .../Old files
    tw::FolderItem Folder_Temporary;      // .../Temporary Files
};

// Where the platform keeps per-user settings and documents; a nil item when it
// names none. On Linux these are the XDG config and documents locations.
struct PlatformFolders {
    std::function<tw::FolderItem()> preferences;
    std::function<tw::FolderItem()> documents;

    static PlatformFolders System();
};

// The documents folder, parent of the data folder; nil when the platform names none.
tw::FolderItem Prefs_GetAppSupportFolder(const PlatformFolders& platform = PlatformFolders::System());

// Makes sure the settings and data folders exist (creating what is missing,
// clearing read-only flags) and fills folders step by step, so the steps done
// before a failure keep their folders. A platform base folder that is missing
// (a new account without ~/.config or ~/Documents) is created with its parents
// first. A folder that cannot be made is named to the user, with the reason,
// through the modal seam and the system log; other failures follow the
// reporting convention under "[Main] Prefs_CreateFolders (method)". False when
// any folder is not there: the program must not go on as if it were.
bool Prefs_CreateFolders(AppFolders& folders, const PlatformFolders& platform = PlatformFolders::System());
