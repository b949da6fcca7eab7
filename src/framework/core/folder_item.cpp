/*
 * Works on file system entries through a cleaned path. The plain accessors throw on a nil item and
 * then ask the system afresh, while the Listed ones answer from the snapshot that Entries()
 * attached and fall back to the plain ones without it. Renames go through RenameNoReplace; a move
 * to another file system becomes a recursive copy followed by a recursive removal. Those helpers
 * treat a link as an entry of its own, so nothing behind it is copied or deleted.
 */
#include "framework/core/folder_item.h"

#include "framework/core/exceptions.h"
#include "framework/core/rename_no_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

// What a folder listing read of an entry.
struct FolderItem::ListedInfo {
    // Read through a link: a link to a folder has both folder and alias set, a dangling one only
    // alias.
    bool folder;
    bool alias;
    // For a link, the size of what it points at; 0 when that cannot be reached.
    qint64 length;
    // Milliseconds since the epoch; -1 for none. The local date is made at its
    // first use: each making asks the system's time zone.
    qint64 modifiedMs;
    // Mutable because the snapshot is held as const; copies of an item share it, so a date made
    // through one serves them all.
    mutable std::optional<QDateTime> modified;
};

namespace {

// The link itself, with its target text as it stands (relative or not).
bool folderItemCopyLink(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(source.constData(), target.data(), target.size());
    // readlink adds no terminator and cuts a long target without an error, so a result that fills
    // the whole buffer may be incomplete and is refused.
    if (length < 0 || length >= target.size())
        return false;
    target.truncate(length);
    return ::symlink(target.constData(), QFile::encodeName(to).constData()) == 0;
}

bool folderItemPresent(const QString& path)
{
    const QFileInfo info(path);
    // exists() looks through a link and is false for a dangling one; the second test still counts
    // that as present.
    return info.exists() || info.isSymLink();
}

// The entry itself, never what a link points at: a link is copied as a link.
// made tells whether the copy's own entry at to came to be, whole or not.
bool folderItemCopyTree(const QString& from, const QString& to, bool& made)
{
    const QFileInfo info(from);
    made = false;
    // made stays false here, which tells MoveInto that the entry at to is not its own to remove.
    if (folderItemPresent(to))
        return false;
    // isDir() is also true for a link to a folder, so the link test has to come first or the
    // folder behind it would be copied.
    if (info.isSymLink() || !info.isDir()) {
        made = info.isSymLink() ? folderItemCopyLink(from, to) : QFile::copy(from, to);
        return made;
    }
    if (!QDir().mkdir(to))
        return false;
    made = true;
    bool complete = true;
    // Hidden brings in the dot files and System the dangling links and special files, which a
    // plain listing would leave out of the copy.
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        bool inner = false;
        // The call stands before the &&, so one failed entry makes the result false but the
        // remaining entries are still copied.
        complete = folderItemCopyTree(entry.filePath(), to + u'/' + entry.fileName(), inner) && complete;
    }
    return complete;
}

// Removes a tree without following any link in it.
bool folderItemRemoveTree(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    bool complete = true;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        complete = folderItemRemoveTree(entry.filePath()) && complete;
    // rmdir takes only an empty folder, so any entry that could not be removed keeps its parent
    // folders too.
    return QDir().rmdir(path) && complete;
}

} // namespace

// Cleaning turns "/a/b/../c/" into "/a/c". Name(), IsInside() and the comparison of items work on
// the text alone and depend on this form.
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
    // The path is clean: the name is what follows its last separator.
    return path_.mid(path_.lastIndexOf(u'/') + 1);
}

FolderItem FolderItem::Parent() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    // The root has no parent and gives a nil item, which SetName() takes as a refusal.
    return info.isRoot() ? FolderItem() : FolderItem(info.path());
}

FolderItem FolderItem::Child(const QString& name) const
{
    RequireNotNull();
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
        return {};
    // In the root this joins to "//name", which the constructor cleans to "/name".
    return FolderItem(path_ + u'/' + name);
}

bool FolderItem::Exists() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    return info.exists() || info.isSymLink();
}

bool FolderItem::IsReadable() const
{
    RequireNotNull();
    return QFileInfo(path_).isReadable();
}

bool FolderItem::IsVisible() const
{
    RequireNotNull();
    return !Name().startsWith(u'.');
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

bool FolderItem::ListedIsFolder() const
{
    return listed_ ? listed_->folder : IsFolder();
}

bool FolderItem::ListedIsAlias() const
{
    return listed_ ? listed_->alias : IsAlias();
}

qint64 FolderItem::ListedLength() const
{
    return listed_ ? listed_->length : Length();
}

QDateTime FolderItem::ListedModificationDate() const
{
    if (!listed_)
        return ModificationDate();
    // A missing date is stored as an invalid QDateTime, so it too is worked out only once.
    if (!listed_->modified)
        listed_->modified = listed_->modifiedMs < 0 ? QDateTime() : QDateTime::fromMSecsSinceEpoch(listed_->modifiedMs);
    return *listed_->modified;
}

qint64 FolderItem::ListedModificationMSecs() const
{
    if (listed_)
        return listed_->modifiedMs;
    const QDateTime modified = ModificationDate();
    return modified.isValid() ? modified.toMSecsSinceEpoch() : -1;
}

QList<FolderItem> FolderItem::Entries() const
{
    RequireNotNull();
    QList<FolderItem> entries;
    // One lstat per entry (and a stat for links): a large folder is read in
    // one pass of the system's own listing.
    DIR* folder = ::opendir(QFile::encodeName(path_).constData());
    if (!folder)
        return entries;
    // The entries are looked up relative to the open folder, which saves walking the whole path
    // for each one.
    const int at = ::dirfd(folder);
    // The root already ends in a separator. The paths below are set without the cleaning
    // constructor, so a doubled one would stay and break comparisons.
    const QString prefix = path_.endsWith(u'/') ? path_ : path_ + u'/';
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat own {};
        // An entry that went away after readdir named it is left out, and the listing goes on.
        if (::fstatat(at, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool alias = S_ISLNK(own.st_mode);
        // For anything but a link, the entry's own data serves as the target's; only a link costs
        // a second call, which follows it.
        struct stat target = own;
        const bool reached = !alias || ::fstatat(at, name, &target, 0) == 0;
        FolderItem item;
        item.path_ = prefix + QFile::decodeName(name);
        // 2 s and 500000000 ns give 2 * 1000 + 500 = 2500 ms.
        const qint64 modifiedMs = qint64(target.st_mtim.tv_sec) * 1000 + target.st_mtim.tv_nsec / 1000000;
        item.listed_ = std::make_shared<const ListedInfo>(
            ListedInfo{reached && S_ISDIR(target.st_mode), alias, reached ? qint64(target.st_size) : qint64(0),
                       reached ? modifiedMs : qint64(-1), std::nullopt});
        entries.append(std::move(item));
    }
    ::closedir(folder);
    return entries;
}

QString FolderItem::ShellPath() const
{
    RequireNotNull();
    QString escaped;
    escaped.reserve(path_.size() + 8);
    for (const QChar c : path_) {
        const bool plain = c.isLetterOrNumber() || QStringView(u"/._-+,:@%=").contains(c);
        if (!plain)
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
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
    // Qt turns either flag into the owner's write bit, so both are cleared together; the bits of
    // the group and of others stay as they were.
    if (locked)
        perms &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser);
    else
        perms |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile::setPermissions(path_, perms);
}

bool FolderItem::CreateAsFolder() const
{
    RequireNotNull();
    // Makes one level only: false when the parent folder is missing or the name is taken.
    return QDir().mkdir(path_);
}

bool FolderItem::CreateTextFile() const
{
    RequireNotNull();
    QFile file(path_);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool FolderItem::MoveToTrash() const
{
    RequireNotNull();
    // path_ goes on naming the old place, not the one in the trash.
    return QFile::moveToTrash(path_);
}

bool FolderItem::SetName(const QString& name)
{
    RequireNotNull();
    const FolderItem parent = Parent();
    if (!parent)
        return false;
    const FolderItem target = parent.Child(name);
    if (!target)
        return false;
    // Another entry of that name (on a case-sensitive system, one of another case) is never replaced.
    const bool sameEntry = name.compare(Name(), Qt::CaseInsensitive) == 0
        && QFileInfo(target.path_).canonicalFilePath() == QFileInfo(path_).canonicalFilePath()
        && !QFileInfo(target.path_).canonicalFilePath().isEmpty();
    // RenameNoReplace would report "Readme" to "README" as taken by the entry itself, hence the
    // plain rename. canonicalFilePath() is empty for a missing entry; the last test above keeps
    // two missing paths from passing as the same one.
    if (sameEntry) {
        // A new letter case of the same entry, on a system that ignores case: the name is its own.
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target.path_).constData()) != 0)
            return false;
    } else if (RenameNoReplace(path_, target.path_) != RenameOutcome::Renamed) {
        return false;
    }
    // Reached only after a successful rename, so a refused one leaves the item naming its old
    // entry.
    path_ = target.path_;
    listed_.reset();
    return true;
}

bool FolderItem::CopyTo(const FolderItem& folder, const QString& name) const
{
    RequireNotNull();
    const FolderItem target = folder.Child(name);
    // Testing target first matters, as IsInside() throws on a nil item. Copying "/a" to "/a/b/a"
    // is refused, since the copy would become part of what is being copied.
    if (!target || !folderItemPresent(path_) || target.IsInside(*this))
        return false;
    bool made = false;
    // made is not used here: when a folder's copy fails partway, what was copied stays in place,
    // unlike in MoveInto().
    return folderItemCopyTree(path_, target.path_, made);
}

bool FolderItem::IsInside(const FolderItem& folder) const
{
    RequireNotNull();
    const QString outer = folder.NativePath();
    // The added separator keeps "/a/bc" from counting as inside "/a/b"; the root already ends in
    // one.
    return path_ == outer || path_.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
}

bool FolderItem::SamePlace(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a == b;
    const FolderItem first(a);
    const FolderItem second(b);
    // Both paths are clean by now, so "/a/" and "/a" match without asking the file system.
    if (first.path_ == second.path_)
        return true;
    struct stat one {};
    struct stat other {};
    // An inode number is unique only within its file system, so the device has to match as well.
    return ::lstat(QFile::encodeName(first.path_).constData(), &one) == 0
        && ::lstat(QFile::encodeName(second.path_).constData(), &other) == 0 && one.st_dev == other.st_dev
        && one.st_ino == other.st_ino;
}

bool FolderItem::MoveInto(const FolderItem& folder) const
{
    RequireNotNull();
    const FolderItem target = folder.Child(Name());
    // The root has an empty name and so no target. A name taken after this check is still caught
    // by RenameNoReplace or by the copy.
    if (!target || !folderItemPresent(path_) || folderItemPresent(target.path_) || folder.IsInside(*this))
        return false;
    switch (RenameNoReplace(path_, target.path_)) {
    case RenameOutcome::Renamed:
        return true;
    case RenameOutcome::Taken:
    case RenameOutcome::Failed:
        return false;
    case RenameOutcome::OtherFileSystem:
        break;
    }
    // Another file system: the source goes only once its whole copy is there;
    // a copy that failed takes away only what it made, never an entry that
    // took the name meanwhile.
    bool made = false;
    if (!folderItemCopyTree(path_, target.path_, made)) {
        if (made)
            folderItemRemoveTree(target.path_);
        return false;
    }
    // False here means that the whole copy has arrived but part of the source could not be
    // removed, so the item may exist in both places.
    return folderItemRemoveTree(path_);
}

bool FolderItem::Remove() const
{
    RequireNotNull();
    const QFileInfo info(path_);
    // A link to a folder also passes isDir(), but rmdir would refuse it; it is removed as a file.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path_);
    return QFile::remove(path_);
}

} // namespace tw
