#pragma once

#include <QStringList>

// The order favourite folders are kept and shown in, by the places menus and
// the favourites editor alike: ascending, ignoring case.
void ContextMenu_SortFavorites(QStringList& favorites);
