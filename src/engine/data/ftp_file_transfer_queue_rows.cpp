#include "engine/data/ftp_file_transfer_queue.h"

#include "engine/ftp_directory_item.h"

#include <algorithm>
#include <limits>

void FTP_FileTransferQueue::Append(const QString& name, const QString& absolutePath, bool isFolder, bool dredged,
                                   const QString& itemType, qint64 size)
{
    Row row;
    row.ItemName = name;
    row.AbsolutePath = absolutePath;
    row.Directory = isFolder;
    row.Dredged = dredged;
    row.ItemType = itemType;
    row.ItemSize = size;
    AppendRow(std::move(row));
}

// The size is not taken here: callers insert only closing rows of folders.
bool FTP_FileTransferQueue::Insert(const QString& name, const QString& absolutePath, bool isFolder, bool dredged,
                                   const QString& itemType, qint64 position)
{
    Row row;
    row.ItemName = name;
    row.AbsolutePath = absolutePath;
    row.Directory = isFolder;
    row.Dredged = dredged;
    row.ItemType = itemType;
    return InsertRow(std::move(row), position);
}

// A listed size beyond the signed range cannot be a real file; it is held at
// the largest size rather than turning negative.
FTP_FileTransferQueue::Row FTP_FileTransferQueue::EntryRow(const FTP_DirectoryItem& entry, const QString& absolutePath,
                                                           bool dredged, const QString& itemType,
                                                           const QString& newName)
{
    Row row;
    row.ItemName = entry.Name;
    row.AbsolutePath = absolutePath;
    row.Directory = entry.Folder;
    row.Dredged = dredged;
    row.ItemType = itemType;
    row.ItemSize = static_cast<qint64>(std::min<quint64>(entry.Size, std::numeric_limits<qint64>::max()));
    row.ItemNewName = newName;
    return row;
}

void FTP_FileTransferQueue::Append(const FTP_DirectoryItem& entry, const QString& absolutePath, bool dredged,
                                   const QString& itemType, const QString& newName)
{
    AppendRow(EntryRow(entry, absolutePath, dredged, itemType, newName));
}

bool FTP_FileTransferQueue::Insert(const FTP_DirectoryItem& entry, const QString& absolutePath, bool dredged,
                                   const QString& itemType, qint64 position, const QString& newName)
{
    return InsertRow(EntryRow(entry, absolutePath, dredged, itemType, newName), position);
}

void FTP_FileTransferQueue::AppendRow(Row row)
{
    Item.append(std::move(row));
    CountChanged(Count());
}

// Only in front of an existing row, never at the end: a failed insert tells the
// caller to append instead.
bool FTP_FileTransferQueue::InsertRow(Row row, qint64 position)
{
    if (isValid(position))
        SetInsertPosition(position);
    if (!isValid(InsertPosition))
        return false;
    Item.insert(InsertPosition, std::move(row));
    CountChanged(Count());
    return true;
}
