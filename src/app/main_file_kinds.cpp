#include "app/main.h"

#include "framework/core/guarded.h"

namespace {

// Whether name's extension is one of the comma-separated entries of list. A
// name without a point gets noExtension; a name ending in a point is never in.
bool extensionListed(const QString& name, const QString& list, bool noExtension)
{
    const qsizetype point = name.lastIndexOf(u'.');
    if (point < 0)
        return noExtension;
    const QStringView extension = QStringView(name).mid(point + 1);
    if (extension.isEmpty())
        return false;
    // Entries are compared whole and as written: no trimming, letter case ignored.
    for (const QStringView entry : QStringView(list).split(u','))
        if (entry.compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool Main::File_IsaPicture(const tw::FolderItem& file)
{
    return tw::Guarded(u"[Main] File_IsaPicture (method)",
                       [&] { return extensionListed(file.Name(), Prefs_ImageFile_Ext, false); });
}

bool Main::File_IsaTextFile(const tw::FolderItem& file)
{
    return tw::Guarded(u"[Main] File_IsaTextFile (method)",
                       [&] { return extensionListed(file.Name(), Prefs_TextFile_Ext, true); });
}
