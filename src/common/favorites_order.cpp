/*
 * Sorts the caller's own list in place, through the shared case-insensitive string sort.
 */
#include "common/favorites_order.h"

#include "common/string_helpers.h"

void ContextMenu_SortFavorites(QStringList& favorites)
{
    Strings_SortIgnoringCase(favorites);
}
