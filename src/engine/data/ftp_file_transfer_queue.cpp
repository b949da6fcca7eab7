/*
 * Moves a cursor over the queued rows and copies the row under it into the public current-item
 * fields. NextItem, PreviousItem and Rewind go through MoveTo and then SelectItem, so Change is
 * raised while those fields still hold the former item. Pointer starts at -1, in front of the
 * rows, so the first NextItem selects row 0.
 */
#include "engine/data/ftp_file_transfer_queue.h"

#include <algorithm>

bool FTP_FileTransferQueue::NextItem()
{
    if (!isValid(Pointer + 1))
        return false;
    MoveTo(Pointer + 1);
    return SelectItem();
}

bool FTP_FileTransferQueue::PreviousItem()
{
    if (!isValid(Pointer - 1))
        return false;
    MoveTo(Pointer - 1);
    return SelectItem();
}

bool FTP_FileTransferQueue::Rewind()
{
    // An empty queue gets -1, so SelectItem clears the fields and returns false.
    MoveTo(Item.Count() == 0 ? -1 : 0);
    return SelectItem();
}

qint64 FTP_FileTransferQueue::Last() const
{
    return Item.Count() - 1;
}

qint64 FTP_FileTransferQueue::Count() const
{
    return Last() + 1;
}

void FTP_FileTransferQueue::DeleteAll()
{
    Item.Clear();
    Pointer = -1;
    SelectItem();
    Change(Pointer);
    CountChanged(0);
}

qint64 FTP_FileTransferQueue::Position() const
{
    return Pointer;
}

bool FTP_FileTransferQueue::Exists() const
{
    return isValid(Pointer);
}

void FTP_FileTransferQueue::SetInsertPosition(qint64 index)
{
    // Stored unchecked; InsertRow tests it against the rows present when it inserts.
    InsertPosition = index;
}

bool FTP_FileTransferQueue::isNextItemADredgedFolder() const
{
    if (!isValid(Pointer + 1))
        return false;
    const Row& next = Item.At(Pointer + 1);
    return next.Directory && next.Dredged;
}

void FTP_FileTransferQueue::RemoveNext(qint64 count)
{
    // Five rows with the cursor at 1 leave 5 - 1 - 1 = 3 to remove, so a count of 10 takes 3 and a
    // negative count none. Pointer never exceeds Last(), which keeps the upper bound at 0 or more,
    // as std::clamp requires.
    const qint64 removed = std::clamp<qint64>(count, 0, Last() - Pointer);
    if (removed == 0)
        return;
    Item.RemoveAfterCursor(removed);
    CountChanged(Count());
}

void FTP_FileTransferQueue::MoveTo(qint64 index)
{
    Pointer = index;
    // RemoveAfterCursor works from the cursor held by Item, so it has to move together with
    // Pointer.
    Item.SetCursor(index);
    Change(Pointer);
}

// Off the rows, the current item is cleared except its name and its two paths,
// which keep the values of the row selected last.
bool FTP_FileTransferQueue::SelectItem()
{
    if (isValid(Pointer)) {
        const Row& row = Item.At(Pointer);
        FolderFile = row.FolderFile;
        ItemName = row.ItemName;
        RelativePath = row.RelativePath;
        AbsolutePath = row.AbsolutePath;
        TargetPath = row.TargetPath;
        Directory = row.Directory;
        Link = row.Link;
        Dredged = row.Dredged;
        ItemType = row.ItemType;
        ItemSize = row.ItemSize;
        ItemNewName = row.ItemNewName;
        ItemLocalFolders = row.ItemLocalFolders;
        ItemDepth = row.ItemDepth;
        return true;
    }
    FolderFile = tw::FolderItem();
    RelativePath.clear();
    ItemType.clear();
    ItemNewName.clear();
    ItemLocalFolders.clear();
    ItemDepth = 0;
    Directory = false;
    Link = false;
    Dredged = false;
    ItemSize = 0;
    return false;
}

bool FTP_FileTransferQueue::isValid(qint64 index) const
{
    return Count() > 0 && index >= 0 && index <= Last();
}
