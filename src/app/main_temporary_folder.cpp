#include "app/main.h"

#include "framework/core/guarded.h"

#include <QDir>

namespace {

QStringList entriesOf(const tw::FolderItem& folder)
{
    return QDir(folder.NativePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder to descend into: a real folder, never a link to one.
bool isRealFolder(const tw::FolderItem& item)
{
    return item.IsFolder() && !item.IsAlias();
}

} // namespace

void Main::TemporaryFolder_RemoveAll()
{
    tw::Guarded(u"[Main] TemporaryFolder_RemoveAll (method)", [&] {
        // A link standing at the folder's own name is removed as a link; what
        // it points at lies outside and stays.
        if (Folder_Temporary.IsAlias()) {
            Folder_Temporary.Remove();
            return;
        }
        for (const QString& name : entriesOf(Folder_Temporary)) {
            const tw::FolderItem entry = Folder_Temporary.Child(name);
            if (isRealFolder(entry)) {
                TemporaryFolder_ProcessDirectory(entry);
                TempFile.append(entry);
            } else {
                TempFile.prepend(entry);
            }
        }
        // Files come first and every folder after its contents; an item that
        // cannot be removed stays, and so does each folder above it.
        for (const tw::FolderItem& item : std::as_const(TempFile))
            item.Remove();
    });
}

void Main::TemporaryFolder_ProcessDirectory(const tw::FolderItem& folder)
{
    tw::Guarded(u"[Main] TemporaryFolder_ProcessDirectory (method)", [&] {
        for (const QString& name : entriesOf(folder)) {
            const tw::FolderItem entry = folder.Child(name);
            if (isRealFolder(entry)) {
                TemporaryFolder_ProcessDirectory(entry);
                TempFile.append(entry);
            } else {
                TempFile.prepend(entry);
            }
        }
    });
}
