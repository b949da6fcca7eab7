#include "app/folders.h"

#include "framework/core/exceptions.h"
#include "framework/core/guarded.h"
#include "framework/core/system_log.h"
#include "framework/gui/modal_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A folder that could not be made, with the system's reason.
struct FolderNotMade {
    QString path;
    QString reason;
};

// Creates one folder level; throws FolderNotMade with the system's reason.
void makeFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0 || QFileInfo(path).isDir())
        return;
    throw FolderNotMade{path, qt_error_string(errno)};
#else
    if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
        throw FolderNotMade{path, QStringLiteral("the folder could not be created")};
#endif
}

// A platform base folder is the platform's; when it is missing it is made with
// its parents, as any XDG application does.
tw::FolderItem ensureBase(const tw::FolderItem& base)
{
    if (!base)
        throw tw::NilObjectException(QStringLiteral("no such folder"));
    const QString path = QDir::cleanPath(base.NativePath());
    QStringList missing;
    for (QString at = path; !QFileInfo::exists(at) && at != QDir::rootPath(); at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& level : missing)
        makeFolder(level);
    return base;
}

void reportFolderNotMade(const FolderNotMade& failure)
{
    const QString text = QStringLiteral("Tarnwell could not create the folder \u201C%1\u201D (%2), so it cannot keep "
                                        "its settings and logs. Make the folder, or give your account the right to, "
                                        "and start Tarnwell again.")
                             .arg(QDir::toNativeSeparators(failure.path), failure.reason);
    tw::SystemLog_Write(text);
    tw::Modal().MsgBox(text, tw::msgbox::OK | tw::msgbox::IconStop, QString(), nullptr);
}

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
        makeFolder(child.NativePath());
    child.SetLocked(false);
    return child;
}

void createFolders(AppFolders& folders, const PlatformFolders& platform)
{
    folders.Folder_Prefs = ensure(ensureBase(platform.preferences()), QStringLiteral("Corvane"));
    folders.Folder_Prefs = ensure(folders.Folder_Prefs, QStringLiteral("Tarnwell"));

    tw::FolderItem documents = Prefs_GetAppSupportFolder(platform);
    if (!documents)
        documents = platform.documents();
    ensureBase(documents);
    const tw::FolderItem data = ensure(ensure(documents, QStringLiteral("Corvane")), QStringLiteral("Tarnwell"));

    folders.Folder_ErrorLogs = ensure(data, QStringLiteral("Error Logs"));
    folders.Folder_ConnectionLogs = ensure(data, QStringLiteral("Connection Logs"));
    folders.Folder_Trash = ensure(data, QStringLiteral("Old files"));
    // The temporary folder is emptied at quit, so it is held by its own name:
    // when a link stands there, the clean-up sees the link, not its target.
    ensure(data, QStringLiteral("Temporary Files"));
    folders.Folder_Temporary = data.Child(QStringLiteral("Temporary Files"));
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

bool Prefs_CreateFolders(AppFolders& folders, const PlatformFolders& platform)
{
    try {
        return tw::Guarded(u"[Main] Prefs_CreateFolders (method)", [&] {
            createFolders(folders, platform);
            return true;
        });
    } catch (const FolderNotMade& failure) {
        reportFolderNotMade(failure);
        return false;
    }
}

