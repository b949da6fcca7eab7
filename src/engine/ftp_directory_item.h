#pragma once

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// What a link leads to, as far as the server has shown it: a listing does not
// say, a run that enters the link learns it (LinkResolved).
enum class FTP_LinkTarget { Unknown, Folder, File };

// One entry of a remote directory listing, as the listing parser reads it.
class FTP_DirectoryItem {
public:
    // The modification date starts as now; everything else empty.
    FTP_DirectoryItem();
    // As above, with now read once by the caller for many entries.
    explicit FTP_DirectoryItem(const QDateTime& now);

    QDateTime ModificationDate;
    QString Link;           // a link's target, the text after " -> "
    QString Name;
    quint64 Size = 0;       // 0 for folders and links
    bool Folder = false;
    bool Linked = false;
    QString Permissions;    // nine characters such as rwxr-xr-x; empty for DOS listings
    qint64 Links = 0;
    QString Owner;
    QString Group;
    QString Location;       // remote path of the folder holding the entry
    FTP_LinkTarget LinkTarget = FTP_LinkTarget::Unknown; // a link's, once learned
};

// How an entry is acted on: as a folder (a folder, or a link shown to lead to
// one), as a link still to be entered to learn which, or as a file (a link
// the server would not enter among them).
enum class FTP_EntryKind { File, Folder, UnknownLink };
FTP_EntryKind FTP_KindOf(const FTP_DirectoryItem& item);
// What a folder's commands (its size, a Save As into a folder there) apply
// to: a folder, or a link not shown to lead to a file.
inline bool FTP_MayBeFolder(const FTP_DirectoryItem& item)
{
    return FTP_KindOf(item) != FTP_EntryKind::File;
}

using FTP_DirectoryItemPtr = QSharedPointer<FTP_DirectoryItem>;
