/*
 * Splits a remote path at its slashes and grows a joined prefix field by field, so that each level
 * carries the path leading to it.
 */
#include "mainwindow/remote/remote_path_levels.h"

#include <QStringList>

QList<RemotePathLevel> Remote_PathLevels(const QString& path)
{
    const QString root = QStringLiteral("/");
    // Splitting "/" would yield two empty fields and so two levels.
    if (path == root)
        return {{root, root}};
    QList<RemotePathLevel> levels;
    QString joined;
    for (const QString& field : path.split(u'/')) {
        const QString label = field.isEmpty() ? root : field;
        if (!joined.isEmpty() && joined != root)
            joined += u'/';
        joined += label;
        levels.append({label, joined});
    }
    return levels;
}
