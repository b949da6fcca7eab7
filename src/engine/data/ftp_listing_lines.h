#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// The lines of a listing as its bytes arrive: each read gives the lines it
// completes (a line ends at LF, with or without a CR before it). Only the new
// bytes are looked at and only the unfinished last line is held, no longer
// than a line may be: a line past that is no listing line, and is left out
// whole, as a line the parser cannot read; its start is kept to be told.
class FTP_ListingLines {
public:
    // Far above any listing line.
    static constexpr qsizetype kLineLimit = 64 * 1024;
    // What is kept of a line left out for its length.
    static constexpr qsizetype kOverlongStart = 256;

    explicit FTP_ListingLines(qsizetype lineLimit = kLineLimit);

    // The whole lines that bytes complete, each with its LF; empty when none.
    QByteArray Read(QByteArrayView bytes);
    // The unfinished last line, taken out: the end of the listing makes it a line.
    QByteArray TakeRest();
    qsizetype Held() const;
    // The starts of the lines left out for their length since the last call.
    QByteArrayList TakeOverlong();
    // For the next transfer.
    void Clear();

private:
    qsizetype lineLimit_;
    QByteArray held_;
    // The line being received has run past the limit: its bytes go until its LF.
    bool overlong_ = false;
    QByteArrayList overlongStarts_;

    void LeaveOut(QByteArrayView start, QByteArrayView more);
};
