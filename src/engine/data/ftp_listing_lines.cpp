#include "engine/data/ftp_listing_lines.h"

#include <algorithm>
#include <utility>

FTP_ListingLines::FTP_ListingLines(qsizetype lineLimit) : lineLimit_(lineLimit) {}

QByteArray FTP_ListingLines::Read(QByteArrayView bytes)
{
    QByteArray lines;
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        const QByteArrayView line = bytes.sliced(start, end + 1 - start);
        // The LF and a CR before it are no part of the line's length.
        const bool crLf = line.size() > 1 ? line.at(line.size() - 2) == '\r' : held_.endsWith('\r');
        const qsizetype length = held_.size() + line.size() - (crLf ? 2 : 1);
        if (!overlong_ && length <= lineLimit_) {
            lines.append(held_);
            lines.append(line);
        } else if (!overlong_) {
            LeaveOut(held_, line.chopped(1));
        }
        held_.clear();
        overlong_ = false;
    }
    const QByteArrayView rest = bytes.sliced(start);
    if (overlong_)
        return lines;
    // One byte more than a line may hold: its CR may be the start of the line end.
    if (held_.size() + rest.size() > lineLimit_ + 1) {
        LeaveOut(held_, rest);
        held_ = QByteArray();
        overlong_ = true;
    } else {
        held_.append(rest);
    }
    return lines;
}

QByteArray FTP_ListingLines::TakeRest()
{
    QByteArray rest = std::exchange(held_, QByteArray());
    if (rest.size() > lineLimit_ && !rest.endsWith('\r')) {
        LeaveOut(rest, {});
        rest.clear();
    }
    overlong_ = false;
    return rest;
}

qsizetype FTP_ListingLines::Held() const
{
    return held_.size();
}

QByteArrayList FTP_ListingLines::TakeOverlong()
{
    return std::exchange(overlongStarts_, QByteArrayList());
}

void FTP_ListingLines::Clear()
{
    held_ = QByteArray();
    overlong_ = false;
    overlongStarts_.clear();
}

// The line made of start and more goes; its first bytes are kept.
void FTP_ListingLines::LeaveOut(QByteArrayView start, QByteArrayView more)
{
    QByteArray kept = start.first(std::min(start.size(), kOverlongStart)).toByteArray();
    kept.append(more.first(std::min(more.size(), kOverlongStart - kept.size())));
    if (kept.endsWith('\r'))
        kept.chop(1);
    overlongStarts_.append(kept);
}
