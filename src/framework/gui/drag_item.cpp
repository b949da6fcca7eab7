/*
 * Steps through the files, stopping one past the last.
 */
#include "framework/gui/drag_item.h"

namespace tw {

bool DragItem::NextItem()
{
    if (current_ < files_.size())
        ++current_;
    return FolderItemAvailable();
}

} // namespace tw
