#include "engine/data/ftp_file_transfer_queue.h"

#include <QDir>
#include <QFileInfo>

void FTP_FileTransferQueue::Append(const tw::FolderItem& file, const QString& itemType, const QString& relativePath)
{
    if (file.IsFolder()) {
        QStringList ancestors;
        AddFolder(file, relativePath, itemType, ancestors);
    } else {
        AddItem(file, relativePath, itemType);
    }
}

// A folder has no bytes of its own to send, so its row carries size 0.
void FTP_FileTransferQueue::AddItem(const tw::FolderItem& file, const QString& relativePath, const QString& itemType)
{
    Row row;
    row.FolderFile = file;
    row.ItemName = file.Name();
    row.RelativePath = relativePath;
    row.Directory = file.IsFolder();
    row.ItemType = itemType;
    row.ItemSize = row.Directory ? 0 : file.Length();
    AppendRow(std::move(row));
}

// Pre-order: the folder's row, then its children in name order. Hidden files are
// left out, hidden folders are not. Symbolic links are followed, except one that
// leads back into a folder being expanded, which would never end. Special files
// and dangling links are not listed: there is nothing in them to upload.
void FTP_FileTransferQueue::AddFolder(const tw::FolderItem& folder, const QString& relativePath,
                                      const QString& itemType, QStringList& ancestors)
{
    const QString canonical = QFileInfo(folder.NativePath()).canonicalFilePath();
    if (ancestors.contains(canonical))
        return;
    AddItem(folder, relativePath, itemType);

    const QString contentsPath = relativePath + u'/' + folder.Name();
    const QFileInfoList children = QDir(folder.NativePath())
                                       .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                      QDir::Name);
    ancestors.append(canonical);
    for (const QFileInfo& child : children) {
        const tw::FolderItem item(child.filePath());
        if (child.isDir())
            AddFolder(item, contentsPath, itemType, ancestors);
        else if (!child.isHidden())
            AddItem(item, contentsPath, itemType);
    }
    ancestors.removeLast();
}
