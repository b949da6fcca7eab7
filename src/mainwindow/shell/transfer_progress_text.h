#pragma once

#include <QString>

// What one progress event of a file transfer gives to describe it.
struct TransferProgressFigures {
    QString itemName;
    // Bytes of the file moved so far, and the file's size.
    qint64 total = 0;
    qint64 itemSize = 0;
    // Since the file's transfer started.
    double elapsedSeconds = 0;
    // "STOR" or "RETR"; the window's kind of operation wins when it is 1 to 4.
    QString task;
    qint64 processType = 0;
    // The item's 1-based place in its queue, and the queue's length.
    qint64 position = 0;
    qint64 count = 0;
};

// The texts of a transfer in progress. The long one, for the status line,
// has the counter and the amounts ("Downloading 3/10 'q3.pdf', 1.5 MB/12.0 MB
// (256 KB/s)"); the short one, for a server row, has neither ("Uploading
// 'q3.pdf' (256 KB/s)").
struct TransferProgressText {
    QString longText;
    QString shortText;
    // Rounded up; above 100 when more bytes came than announced, 0 for a size of 0.
    qint64 percent = 0;
};

TransferProgressText TransferProgress_Describe(const TransferProgressFigures& figures);
