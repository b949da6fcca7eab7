/*
 * Works out how a queue row's item is addressed from the current folder, and places the row that
 * brings a folder back after its contents.
 */
#include "engine/ftp_work_rows.h"

#include "engine/data/ftp_file_transfer_queue.h"

QString FTP_RelativeFolder(const QString& folder, const QString& currentPath, bool useAbsolutePaths)
{
    if (useAbsolutePaths || currentPath.isEmpty())
        return folder;
    if (folder.compare(currentPath, Qt::CaseInsensitive) == 0)
        return {};
    // The closing slash keeps "/a/bc" out of "/a/b"; the root "/" already has one.
    const QString inside = currentPath.endsWith(QLatin1Char('/')) ? currentPath : currentPath + QLatin1Char('/');
    if (folder.startsWith(inside, Qt::CaseInsensitive))
        return folder.mid(inside.size());
    return folder;
}

QString FTP_JoinPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

void FTP_ApplyPathRule(FTP_FileTransferQueue& queue, const QString& currentPath, bool useAbsolutePaths)
{
    queue.RelativePath = FTP_RelativeFolder(queue.AbsolutePath, currentPath, useAbsolutePaths);
    // Builds on the RelativePath set just above, so the order matters.
    queue.TargetPath = FTP_JoinPath(queue.RelativePath, queue.ItemName);
}

void FTP_InsertClosingRow(FTP_FileTransferQueue& queue)
{
    queue.SetInsertPosition(queue.Position() + 1);
    const FTP_RemoteRow closing{
        .Name = queue.ItemName, .AbsolutePath = queue.AbsolutePath, .Directory = queue.Directory, .Dredged = true};
    // If the row cannot be inserted there, it goes to the queue's end.
    if (!queue.Insert(closing, -1))
        queue.Append(closing);
}
