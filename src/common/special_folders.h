#pragma once

#include "framework/core/folder_item.h"

// The user's special folders; a nil item when the platform names none.
tw::FolderItem Folders_GetDocuments();
tw::FolderItem Folders_GetDesktop();
tw::FolderItem Folders_GetUserHome();
// "Downloads" inside the home folder, whether or not it exists; never created.
tw::FolderItem Folders_GetDownloads();
