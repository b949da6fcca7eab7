#include "app/folders.h"

#include "framework/core/exceptions.h"
#include "framework/core/guarded.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

tw::FolderItem standardLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? tw::FolderItem() : tw::FolderItem(path);
}

tw::FolderItem requireItem(const tw::FolderItem& item)
{
    if (!item)
        throw tw::NilObjectException(QStringLiteral("no such folder"));
    return item;
}

// Looks up name in parent (following a link standing at that name), creates it
// as a folder when nothing is there, and clears its read-only flag. An item that
// already exists is used as it is, folder or not.
tw::FolderItem ensure(const tw::FolderItem& parent, const QString& name)
{
    tw::FolderItem child = requireItem(requireItem(parent).Child(name));
    if (child.IsAlias())
        child = tw::FolderItem(QFileInfo(child.NativePath()).canonicalFilePath());
    requireItem(child);
    if (!child.Exists())
        child.CreateAsFolder();
    child.SetLocked(false);
    return child;
}

} // namespace

PlatformFolders PlatformFolders::System()
{
    return {[] { return standardLocation(QStandardPaths::GenericConfigLocation); },
            [] { return standardLocation(QStandardPaths::DocumentsLocation); }};
}

tw::FolderItem Prefs_GetAppSupportFolder(const PlatformFolders& platform)
{
    return tw::Guarded(u"[Main] Prefs_GetAppSupportFolder (method)", [&] { return platform.documents(); });
}

void Prefs_CreateFolders(AppFolders& folders, const PlatformFolders& platform)
{
    tw::Guarded(u"[Main] Prefs_CreateFolders (method)", [&] {
        folders.Folder_Prefs = ensure(platform.preferences(), QStringLiteral("Corvane"));
        folders.Folder_Prefs = ensure(folders.Folder_Prefs, QStringLiteral("Tarnwell"));

        tw::FolderItem documents = Prefs_GetAppSupportFolder(platform);
        if (!documents)
            documents = platform.documents();
        const tw::FolderItem data = ensure(ensure(documents, QStringLiteral("Corvane")), QStringLiteral("Tarnwell"));

        folders.Folder_ErrorLogs = ensure(data, QStringLiteral("Error Logs"));
        folders.Folder_ConnectionLogs = ensure(data, QStringLiteral("Connection Logs"));
        folders.Folder_Trash = ensure(data, QStringLiteral("Old files"));
        // The temporary folder is emptied at quit, so it is held by its own name:
        // when a link stands there, the clean-up sees the link, not its target.
        ensure(data, QStringLiteral("Temporary Files"));
        folders.Folder_Temporary = data.Child(QStringLiteral("Temporary Files"));
    });
}
