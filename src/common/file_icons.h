#pragma once

#include "framework/core/folder_item.h"
#include "framework/core/ref.h"
#include "framework/gui/picture.h"

#include <QStringList>

// The system icon of a file at a size, cached per kind (its extension; all
// names without one are one kind) and size for the whole run and served from
// there without a look at the file system. A file that is not on this
// computer (a remote one) is stood in for by an empty placeholder file named
// by Icons_PlaceholderName in folder (the system's temporary folder when
// folder is nil). A folder is asked about on every call. Nil for a nil file,
// a placeholder that could not be made or no system icon; a placeholder that
// cannot be created throws IOException.
tw::Ref<tw::Picture> Icons_GetFileIcon(const tw::FolderItem& file, int size, int flags, const tw::FolderItem& folder);

// The cached icon of a file name's kind at a size, without a look at the file
// system; nil when none is cached.
tw::Ref<tw::Picture> Icons_CachedFileIcon(const QString& fileName, int size);

// The placeholder's name for a file name: "temp" plus "." and the extension
// reduced to letters, digits, "_", "-" and "+" (at most 32 of them), so a name
// from a server can never lead the placeholder out of its folder. "temp" alone
// when nothing is left.
QString Icons_PlaceholderName(const QString& fileName);

// The keys the cache holds, for tests.
QStringList Icons_CacheKeys();
