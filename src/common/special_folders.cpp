/*
 * Wraps the platform's standard locations as folder items, with an empty path turned into a nil
 * item.
 */
#include "common/special_folders.h"

#include <QStandardPaths>

namespace {

tw::FolderItem location(QStandardPaths::StandardLocation which)
{
    const QString path = QStandardPaths::writableLocation(which);
    return path.isEmpty() ? tw::FolderItem() : tw::FolderItem(path);
}

} // namespace

tw::FolderItem Folders_GetDocuments()
{
    return location(QStandardPaths::DocumentsLocation);
}

tw::FolderItem Folders_GetDesktop()
{
    return location(QStandardPaths::DesktopLocation);
}

tw::FolderItem Folders_GetUserHome()
{
    return location(QStandardPaths::HomeLocation);
}

tw::FolderItem Folders_GetDownloads()
{
    const tw::FolderItem home = Folders_GetUserHome();
    // A missing home folder is passed on as nil, so Child is asked only of an item that names a
    // folder.
    return home ? home.Child(QStringLiteral("Downloads")) : tw::FolderItem();
}
