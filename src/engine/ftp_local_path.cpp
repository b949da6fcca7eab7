#include "engine/ftp_local_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>

#include <sys/stat.h>

bool FTP_IsSafeLocalName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    // A longer name is refused by the system, or stored cut short as another one.
    return QFile::encodeName(name.toString()).size() <= NAME_MAX;
}

QString FTP_NotOneLocalEntry()
{
    return QStringLiteral("The name does not make a single file on this computer.");
}

QString FTP_OutsideDestination()
{
    return QStringLiteral("The file would not lie inside the destination folder.");
}

std::optional<FTP_LocalTarget> FTP_LocalTargetFor(const QStringList& folders, const QString& name)
{
    FTP_LocalTarget target;
    for (const QString& folder : folders) {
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

std::optional<QString> FTP_MakeLocalFolders(const QString& path)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(at);
         at = QFileInfo(at).path()) {
        if (QFileInfo(at).isRoot())
            break;
        missing.prepend(at);
    }
    for (const QString& level : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0)
            continue;
        // Read before anything else can change it.
        const int reason = errno;
        if (!QFileInfo(level).isDir())
            return qt_error_string(reason);
    }
    // A file where the folder should be holds nothing.
    if (!QFileInfo(path).isDir())
        return qt_error_string(ENOTDIR);
    return std::nullopt;
}

// An existing file is opened to append, which leaves it as it is; a new one
// is made only if no entry has the name, and removed again.
std::optional<FTP_LocalFailure> FTP_LocalWriteFailure(const QString& path)
{
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | (existed ? QIODevice::Append : QIODevice::NewOnly)))
        return FTP_LocalFailure{path, file.errorString()};
    file.close();
    if (!existed && !file.remove())
        return FTP_LocalFailure{path, file.errorString()};
    return std::nullopt;
}
