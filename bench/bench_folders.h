#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace twbench {

// Makes folder below root with that many empty files "file N.txt".
inline bool FillFolder(const QString& root, const QString& folder, int entries)
{
    const QDir dir(root);
    if (!dir.mkdir(folder))
        return false;
    for (int i = 0; i < entries; ++i) {
        QFile file(dir.filePath(QStringLiteral("%1/file %2.txt").arg(folder).arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace twbench
