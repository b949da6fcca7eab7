#include "engine/ftp_local_path.h"

#include <QDir>
#include <QFileInfo>

bool FTP_IsSafeLocalName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

std::optional<FTP_LocalTarget> FTP_LocalTargetFor(QStringView folderPath, const QString& name)
{
    FTP_LocalTarget target;
    for (QStringView field : folderPath.split(u'/')) {
        QString folder = field.toString();
        folder.remove(u':');
        if (folder.isEmpty())
            continue;
        if (!FTP_IsSafeLocalName(folder))
            return std::nullopt;
        target.Folders.append(folder);
    }
    if (!FTP_IsSafeLocalName(name))
        return std::nullopt;
    target.Name = name;
    return target;
}

namespace {

// The real location of path: its deepest existing ancestor resolved through
// links, followed by the parts that do not exist yet.
QString RealLocation(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink()) {
        const QFileInfo info(existing);
        if (info.isRoot())
            break;
        missing.prepend(info.fileName());
        existing = info.absolutePath();
    }
    const QFileInfo found(existing);
    // A dangling link has no canonical form: judge it by where it points.
    QString result = found.canonicalFilePath();
    if (result.isEmpty())
        result = found.isSymLink() ? found.symLinkTarget() : existing;
    for (const QString& part : std::as_const(missing))
        result += u'/' + part;
    return QDir::cleanPath(result);
}

} // namespace

bool FTP_LiesInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QString where = RealLocation(path);
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return where.startsWith(prefix) && where.size() > prefix.size();
}
