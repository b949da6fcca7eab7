#pragma once

#include <QDateTime>
#include <QString>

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
    bool IsFolder() const;
    // A symbolic link, whatever it points at (a dangling link exists as an alias).
    bool IsAlias() const;
    qint64 Length() const;
    QDateTime ModificationDate() const;
    bool Locked() const;
    void SetLocked(bool locked) const;

    bool CreateAsFolder() const;
    // Removes a file, an empty folder or a link (never what a link points at).
    bool Remove() const;

    friend bool operator==(const FolderItem&, const FolderItem&) = default;

private:
    void RequireNotNull() const;
    QString path_;
};

} // namespace tw
