#pragma once

#include "framework/core/folder_item.h"

#include <QString>

// Folder bookmarks exist only for sandboxed programs, which this platform has
// none of: the test answers false, and callers reach the bookmark functions
// only when it answers true.
bool System_IsSandboxed();
tw::FolderItem Bookmark_Resolve(const QString& bookmark); // a nil item
void Bookmark_StopAccess(const QString& bookmark);       // does nothing
QString Bookmark_Create(const tw::FolderItem& folder);    // the empty text
