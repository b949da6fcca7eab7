#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace tw {

// A file or folder of the local file system, named by its path; the framework's
// "folder item". A default-constructed item is nil: every operation on it throws
// NilObjectException, as a use of an empty reference does. Operations that the
// file system refuses report false rather than throwing.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& path);

    bool IsNull() const { return path_.isEmpty(); }
    explicit operator bool() const { return !IsNull(); }

    QString NativePath() const;
    QString Name() const;
    FolderItem Parent() const;
    // The item called name inside this folder (it need not exist). A name that
    // is not a single path component (empty, ".", "..", or holding a separator)
    // gives a nil item.
    FolderItem Child(const QString& name) const;

    bool Exists() const;
    bool IsReadable() const;
    // Not hidden: on this system, a name that does not start with ".".
    bool IsVisible() const;
    bool IsFolder() const;
    // A symbolic link, whatever it points at (a dangling link exists as an alias).
    bool IsAlias() const;
    qint64 Length() const;
    // Invalid when the system has none (a dangling link).
    QDateTime ModificationDate() const;

    // The folder's entries, "." and ".." left out, in the system's order. Each
    // keeps what the listing read of it (kind, size, date) for the Listed
    // accessors, so that showing and sorting a large folder reads it once; every
    // other accessor asks the file system as it is now.
    QList<FolderItem> Entries() const;
    bool ListedIsFolder() const;
    bool ListedIsAlias() const;
    qint64 ListedLength() const;
    QDateTime ListedModificationDate() const;
    // The same as milliseconds since the epoch, with no time-zone look-up; -1 for none.
    qint64 ListedModificationMSecs() const;

    // The path escaped for a POSIX shell: every character that the shell would
    // read specially gets a backslash.
    QString ShellPath() const;
    bool Locked() const;
    void SetLocked(bool locked) const;

    bool CreateAsFolder() const;
    // Creates an empty file, replacing a file of that name by an empty one.
    bool CreateTextFile() const;
    // Removes a file, an empty folder or a link (never what a link points at).
    bool Remove() const;
    // Moves the item into the desktop trash.
    bool MoveToTrash() const;

    // Renames the item inside its folder; this item then names the new entry.
    // A name of more than one path component, or one that is taken (other than
    // by this item itself in another letter case), renames nothing.
    bool SetName(const QString& name);
    // Copies the item under name into folder, a folder with everything in it;
    // links are copied as links. Nothing existing is ever replaced: a taken
    // name copies nothing. False when anything could not be copied.
    bool CopyTo(const FolderItem& folder, const QString& name) const;
    // Moves the item into folder under its own name. Across file systems the
    // item is copied first and removed only once the whole copy has arrived.
    // Refused when the name is taken there or folder lies inside the item.
    bool MoveInto(const FolderItem& folder) const;
    // This item is folder or lies inside it, by path (links are not followed).
    bool IsInside(const FolderItem& folder) const;
    // Two paths name one entry, as the file system tells entries apart: the
    // same path, or both there as one entry (its device and number, a link
    // taken as itself), as on a file system that ignores case. An empty path
    // names nothing but itself.
    static bool SamePlace(const QString& a, const QString& b);

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.path_ == b.path_; }

private:
    struct ListedInfo;
    void RequireNotNull() const;
    QString path_;
    std::shared_ptr<const ListedInfo> listed_;
};

} // namespace tw
