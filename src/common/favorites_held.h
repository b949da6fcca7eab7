#pragma once

#include <QString>
#include <QStringList>

// Whether one of the favourite folders names the folder at path, as the file
// system tells folders apart (tw::FolderItem::SamePlace): letter case counts
// where the file system counts it.
bool Favorites_Hold(const QStringList& favorites, const QString& path);
