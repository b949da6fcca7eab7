#pragma once

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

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
};

using FTP_DirectoryItemPtr = QSharedPointer<FTP_DirectoryItem>;
