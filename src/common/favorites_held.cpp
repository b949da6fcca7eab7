/*
 * Asks SamePlace of one favourite after another until one matches; an empty list gives false.
 */
#include "common/favorites_held.h"

#include "framework/core/folder_item.h"

#include <algorithm>

bool Favorites_Hold(const QStringList& favorites, const QString& path)
{
    return std::any_of(favorites.cbegin(), favorites.cend(),
                       [&path](const QString& favorite) { return tw::FolderItem::SamePlace(favorite, path); });
}
