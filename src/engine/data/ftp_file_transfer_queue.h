#pragma once

#include "engine/data/ftp_cursor_rows.h"
#include "framework/core/event.h"
#include "framework/core/folder_item.h"

#include <QString>
#include <QStringList>

class FTP_DirectoryItem;

// A remote row given by name, written with designated initialisers:
//   queue.Append({.Name = name, .AbsolutePath = folder, .Directory = true});
// Every member has a default ("{}" for the texts too), so members left out
// are no omission to the compiler's warnings.
struct FTP_RemoteRow {
    QString Name{};
    QString AbsolutePath{}; // the folder that holds the item
    bool Directory = false;
    // The closing row of a folder, worked on once the folder's entries are done.
    bool Dredged = false;
    QString ItemType{};
    qint64 Size = 0;
};

// How an entry of a listing becomes a row; name, kind and size come from the entry.
struct FTP_EntryRow {
    QString AbsolutePath{}; // the folder that was listed
    bool Dredged = false;
    QString ItemType{};
    QString NewName{}; // the local name, empty for the entry's own
    // The local folders below a download's destination that hold the item's copy.
    QStringList LocalFolders{};
    // How many folders below the walk's own rows the item lies.
    qint64 Depth = 0;
    // A link is taken as what it leads to: a folder once shown to be one, and
    // entered first while that is not known. Left false, a link is a file.
    bool FollowLink = false;
};

// The work list of one connection: rows in processing order, walked by a cursor.
// The row under the cursor is copied into the current-item fields below; the
// engine may overwrite that copy while it works on the row, and the next move of
// the cursor brings back the stored values. Remote folders are expanded while a
// job runs: their entries are inserted right behind the cursor, so a job walks
// the remote tree depth-first without building it first.
class FTP_FileTransferQueue {
public:
    // The current item.
    QString RelativePath;
    bool Directory = false;
    // A link of unknown target: entered first to learn whether it is a folder.
    bool Link = false;
    tw::FolderItem FolderFile;
    QString ItemName;
    QString AbsolutePath;
    QString TargetPath;
    bool Dredged = false;
    QString ItemType;
    qint64 ItemSize = 0;
    QString ItemNewName;
    QStringList ItemLocalFolders;
    qint64 ItemDepth = 0;

    // Raised with the new cursor after the cursor moves.
    tw::Event<void(qint64)> Change;
    // Raised with the new row count after rows are added or removed. Named apart
    // from Count(), which reads the same number.
    tw::Event<void(qint64)> CountChanged;

    // A local file becomes one row; a local folder its own row followed by its
    // contents, depth-first. Note the order: item type, then relative path.
    void Append(const tw::FolderItem& file, const QString& itemType, const QString& relativePath);
    bool NextItem();
    qint64 Last() const;
    bool Rewind();
    qint64 Count() const;
    void DeleteAll();
    bool PreviousItem();
    qint64 Position() const;
    bool Exists() const;
    void Append(const FTP_RemoteRow& row);
    // Inserts in front of the row at the insert position (first set to position
    // when that names a row; -1 keeps it). False, adding nothing, when the insert
    // position names no row. The insert position does not advance, so rows
    // inserted one after another end up in reverse order.
    bool Insert(const FTP_RemoteRow& row, qint64 position);
    void SetInsertPosition(qint64 index);
    void Append(const FTP_DirectoryItem& entry, const FTP_EntryRow& row);
    bool Insert(const FTP_DirectoryItem& entry, const FTP_EntryRow& row, qint64 position);
    bool isNextItemADredgedFolder() const;
    // Takes out the count rows right behind the cursor (no more than there are).
    void RemoveNext(qint64 count);

private:
    struct Row {
        tw::FolderItem FolderFile;
        QString ItemName;
        QString RelativePath;
        QString AbsolutePath;
        QString TargetPath;
        bool Directory = false;
        bool Link = false;
        bool Dredged = false;
        QString ItemType;
        qint64 ItemSize = 0;
        QString ItemNewName;
        QStringList ItemLocalFolders;
        qint64 ItemDepth = 0;
    };

    static Row RemoteRow(const FTP_RemoteRow& row);
    static Row EntryRow(const FTP_DirectoryItem& entry, const FTP_EntryRow& row);
    bool SelectItem();
    bool isValid(qint64 index) const;
    void AddItem(const tw::FolderItem& file, const QString& relativePath, const QString& itemType);
    // ancestors: canonical paths of the folders being expanded, which stops a
    // symbolic link that leads back into one of them.
    void AddFolder(const tw::FolderItem& folder, const QString& relativePath, const QString& itemType,
                   QStringList& ancestors);
    void AppendRow(Row row);
    bool InsertRow(Row row, qint64 position);
    void MoveTo(qint64 index);

    FTP_CursorRows<Row> Item;
    qint64 Pointer = -1;
    qint64 InsertPosition = 0;
};
