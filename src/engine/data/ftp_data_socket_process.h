#pragma once

#include <QByteArray>
#include <QPointer>

class FTP_DataSocket;
class FTP_DirectoryItem;
class FTP_FileTransferQueue;

// Turns one block of listing text (complete lines, each ended by CR LF) into
// directory entries and acts on each according to the data connection's
// purpose when the block is processed: a plain listing reports the entries, the
// recursive operations put them into their work queue right behind the row
// being worked on, so the walk goes depth first; the folder size also sums
// them up. Every entry's line is passed on for the connection log.
//
// A line that is not an entry ("total N", a line the parser cannot read)
// makes neither an event nor a work row: work on an entry without a name would
// send commands with an empty name.
class FTP_DataSocketProcess {
public:
    QPointer<FTP_DataSocket> Parent;
    QByteArray Buffer;

    void Run();

private:
    void PlaceRow(FTP_FileTransferQueue& queue, const FTP_DirectoryItem& entry, const QString& newName);
};
