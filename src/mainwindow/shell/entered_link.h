#pragma once

#include "engine/ftp_directory_item.h"

#include <Qt>

// The link a double-click is entering, and the keys held at the click:
// refused as a folder, it is opened as a file with those keys.
struct EnteredLink {
    FTP_DirectoryItemPtr Item{};
    Qt::KeyboardModifiers Modifiers{};
};
