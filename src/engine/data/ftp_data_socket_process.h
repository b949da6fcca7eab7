#pragma once

#include <QByteArray>
#include <QPointer>

class FTP_DataSocket;

// Turns one block of listing text (whole lines, each ended by LF or CR LF) into
// directory entries, each reported with its line for the control connection to
// act on according to the purpose the block was received for.
//
// A line that is not an entry ("total N", a line the parser cannot read,
// "." and "..") is reported as no entry: work on an entry without a name would
// send commands with an empty name. A line the parser cannot read is kept by
// the data connection, to be told with the listing's end.
class FTP_DataSocketProcess {
public:
    QPointer<FTP_DataSocket> Parent;
    QByteArray Buffer;

    void Run();
};
