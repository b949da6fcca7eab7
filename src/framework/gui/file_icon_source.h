#pragma once

#include "framework/core/folder_item.h"
#include "framework/gui/picture.h"

#include <optional>

namespace tw {

// The system's icon of a file at a size in pixels; nothing when the system has none.
class FileIconSource {
public:
    virtual ~FileIconSource() = default;
    virtual std::optional<Picture> IconOf(const FolderItem& file, int size, int flags) = 0;

    static FileIconSource& Production();
};

FileIconSource& FileIcons();

} // namespace tw
