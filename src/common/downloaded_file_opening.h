#pragma once

#include "framework/core/folder_item.h"

namespace tw {
class WindowBase;
}

// How a downloaded file that no window of the program shows was handed on.
enum class DownloadedFileOpening {
    Opened,      // its default application was started
    Declined,    // the user did not want it opened
    FolderShown, // it could run as a program: its folder was shown instead
    Failed,      // the system could not open it (or its folder)
};

// True when opening the file could run it: the executable bit, or by its
// name or its content a program, a library, a script, a desktop entry, a
// Java archive, an AppImage or a Windows program.
bool File_CouldRun(const tw::FolderItem& file);

// Shows the folder holding the file in the system's file manager; never
// opens the file itself. When the system shows nothing, an alert over parent
// (none: the front window) says so and names the folder, as an unopened link
// is told.
bool File_ShowEnclosingFolder(const tw::FolderItem& file, tw::WindowBase* parent = nullptr);
// Opens the file with its default application, or says it could not.
bool File_OpenWithItsApplication(const tw::FolderItem& file, tw::WindowBase* parent = nullptr);

// Opens a file from a server that the program does not show itself: a file
// that could run is never launched (its folder is shown); any other opens
// with its default application once the user agrees.
DownloadedFileOpening File_OpenDownloaded(const tw::FolderItem& file, tw::WindowBase* parent);
