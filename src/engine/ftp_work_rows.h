#pragma once

#include <QString>

class FTP_FileTransferQueue;

// What the recursive runs share (deletion, batch changes, folder
// size): how a row's item is addressed from the current folder, and the
// closing row that brings a listed folder back after its contents.

// The folder that holds an item, as seen from the current folder: empty when
// it is the current folder, relative when it lies below it, absolute
// otherwise, and always absolute once a connection keeps absolute paths. Only
// whole folder names count as lying below: "/a/bc" is not inside "/a/b".
QString FTP_RelativeFolder(const QString& folder, const QString& currentPath, bool useAbsolutePaths);

// folder + "/" + name; the name alone when folder is empty. A slash is never
// removed, so an item of the root folder "/" is "//name".
QString FTP_JoinPath(const QString& folder, const QString& name);

// The path rule on the queue's current row: RelativePath is the folder that
// holds the item as seen from the current folder, TargetPath the item itself.
void FTP_ApplyPathRule(FTP_FileTransferQueue& queue, const QString& currentPath, bool useAbsolutePaths);

// Just before a folder is listed: its closing row goes directly behind it, and
// the listing's entries will be inserted in front of that row.
void FTP_InsertClosingRow(FTP_FileTransferQueue& queue);
