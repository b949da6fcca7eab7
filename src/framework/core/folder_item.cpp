#include "framework/core/folder_item.h"

#include "framework/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

FolderItem::FolderItem(const QString& path) : path_(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

void FolderItem::RequireNotNull() const
{
    if (IsNull())
        throw NilObjectException(QStringLiteral("nil folder item"));
}

QString FolderItem::NativePath() const
{
    RequireNotNull();
    return path_;
}

QString FolderItem::Name() const
{
    RequireNotNull();
    return QFileInfo(path_).fileName();
}

FolderItem FolderItem::Parent() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    return info.isRoot() ? FolderItem() : FolderItem(info.path());
}

FolderItem FolderItem::Child(const QString& name) const
{
    RequireNotNull();
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
        return {};
    return FolderItem(path_ + u'/' + name);
}

bool FolderItem::Exists() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    return info.exists() || info.isSymLink();
}

bool FolderItem::IsFolder() const
{
    RequireNotNull();
    return QFileInfo(path_).isDir();
}

bool FolderItem::IsAlias() const
{
    RequireNotNull();
    return QFileInfo(path_).isSymLink();
}

qint64 FolderItem::Length() const
{
    RequireNotNull();
    return QFileInfo(path_).size();
}

QDateTime FolderItem::ModificationDate() const
{
    RequireNotNull();
    return QFileInfo(path_).lastModified();
}

bool FolderItem::Locked() const
{
    RequireNotNull();
    return !(QFile::permissions(path_) & QFileDevice::WriteOwner);
}

void FolderItem::SetLocked(bool locked) const
{
    RequireNotNull();
    auto perms = QFile::permissions(path_);
    if (locked)
        perms &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser);
    else
        perms |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile::setPermissions(path_, perms);
}

bool FolderItem::CreateAsFolder() const
{
    RequireNotNull();
    return QDir().mkdir(path_);
}

bool FolderItem::Remove() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path_);
    return QFile::remove(path_);
}

} // namespace tw
