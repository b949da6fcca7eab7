/*
 * Finds a path's parent purely by cutting text.
 */
#include "dialogs/remote_parent_path.h"

QString Remote_ParentPath(const QString& path)
{
    if (path == u"/")
        return path;
    QString folder = path;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return folder;
    // For "/pub" the slash is at 0, where left(0) would be empty.
    if (slash == 0)
        return QStringLiteral("/");
    return folder.left(slash);
}
