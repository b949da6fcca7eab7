#include "engine/data/ftp_file_transfer_queue.h"

#include "engine/ftp_directory_item.h"

#include <algorithm>
#include <limits>

FTP_FileTransferQueue::Row FTP_FileTransferQueue::RemoteRow(const FTP_RemoteRow& remote)
{
    Row row;
    row.ItemName = remote.Name;
    row.AbsolutePath = remote.AbsolutePath;
    row.Directory = remote.Directory;
    row.Dredged = remote.Dredged;
    row.ItemType = remote.ItemType;
    row.ItemSize = remote.Size;
    return row;
}

void FTP_FileTransferQueue::Append(const FTP_RemoteRow& row)
{
    AppendRow(RemoteRow(row));
}

bool FTP_FileTransferQueue::Insert(const FTP_RemoteRow& row, qint64 position)
{
    return InsertRow(RemoteRow(row), position);
}

// A listed size beyond the signed range cannot be a real file; it is held at
// the largest size rather than turning negative.
FTP_FileTransferQueue::Row FTP_FileTransferQueue::EntryRow(const FTP_DirectoryItem& entry, const FTP_EntryRow& listed)
{
    Row row;
    row.ItemName = entry.Name;
    row.AbsolutePath = listed.AbsolutePath;
    const FTP_EntryKind kind = FTP_KindOf(entry);
    row.Directory = entry.Folder || (listed.FollowLink && kind == FTP_EntryKind::Folder);
    row.Link = listed.FollowLink && kind == FTP_EntryKind::UnknownLink;
    row.Dredged = listed.Dredged;
    row.ItemType = listed.ItemType;
    row.ItemSize = static_cast<qint64>(std::min<quint64>(entry.Size, std::numeric_limits<qint64>::max()));
    row.ItemNewName = listed.NewName;
    row.ItemLocalFolders = listed.LocalFolders;
    row.ItemDepth = listed.Depth;
    return row;
}

void FTP_FileTransferQueue::Append(const FTP_DirectoryItem& entry, const FTP_EntryRow& row)
{
    AppendRow(EntryRow(entry, row));
}

bool FTP_FileTransferQueue::Insert(const FTP_DirectoryItem& entry, const FTP_EntryRow& row, qint64 position)
{
    return InsertRow(EntryRow(entry, row), position);
}

void FTP_FileTransferQueue::AppendRow(Row row)
{
    Item.Append(std::move(row));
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
    Item.Insert(InsertPosition, std::move(row));
    CountChanged(Count());
    return true;
}
