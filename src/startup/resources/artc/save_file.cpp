/*
 * Writes through QSaveFile, whose temporary file replaces the target only at commit(), so a short
 * write or an earlier failure keeps the old content.
 */
#include "startup/resources/artc/save_file.h"

#include <QSaveFile>

QString Artc_SaveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}
