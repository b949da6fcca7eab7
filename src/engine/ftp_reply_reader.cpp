#include "engine/ftp_reply_reader.h"

#include "engine/ftp_server_text.h"

namespace {

// A line's length leaves out its line end; a CR that ends what is held may be the first half of one.
qsizetype LineLength(qsizetype size, bool endsWithCr)
{
    return endsWithCr ? size - 1 : size;
}

} // namespace

FTP_ReplyReader::FTP_ReplyReader(qsizetype lineLimit, qsizetype replyLimit)
    : lineLimit_(lineLimit), replyLimit_(replyLimit)
{
}

FTP_ReplyReader::Lines FTP_ReplyReader::Read(QByteArrayView bytes)
{
    Lines lines;
    if (overrun_ != FTP_ReplyOverrun::None)
        return lines;
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        if (!TakeLine(bytes.sliced(start, end + 1 - start), lines))
            return {};
    }
    const QByteArrayView rest = bytes.sliced(start);
    const bool endsWithCr = rest.isEmpty() ? held_.endsWith('\r') : rest.endsWith('\r');
    if (LineLength(held_.size() + rest.size(), endsWithCr) > lineLimit_) {
        Overran(FTP_ReplyOverrun::Line);
        return {};
    }
    held_.append(rest);
    return lines;
}

// line ends with its LF.
bool FTP_ReplyReader::TakeLine(QByteArrayView line, Lines& lines)
{
    const qsizetype size = held_.size() + line.size();
    const bool crLf = line.size() > 1 ? line.at(line.size() - 2) == '\r' : held_.endsWith('\r');
    if (LineLength(size - 1, crLf) > lineLimit_) {
        Overran(FTP_ReplyOverrun::Line);
        return false;
    }
    const qsizetype from = lines.Text.size();
    lines.Text.append(held_);
    lines.Text.append(line);
    held_.clear();
    const QByteArrayView text = QByteArrayView(lines.Text).sliced(from, LineLength(size - 1, crLf));
    const FTP_ServerText decoded = FTP_DecodeServerText(text);
    FTP_Reply reply = FTP_ParseReplyLine(decoded.Text);
    reply.Latin1 = decoded.Latin1;
    // The lines before a reply's coded one count with their line ends, so
    // that no stream of empty lines goes on for ever either.
    if (reply.Code != 0) {
        replyBytes_ = 0;
    } else if ((replyBytes_ += size) > replyLimit_) {
        Overran(FTP_ReplyOverrun::Reply);
        return false;
    }
    lines.Replies.append(std::move(reply));
    return true;
}

void FTP_ReplyReader::Overran(FTP_ReplyOverrun overrun)
{
    overrun_ = overrun;
    held_ = QByteArray();
    replyBytes_ = 0;
}

FTP_ReplyOverrun FTP_ReplyReader::Overrun() const
{
    return overrun_;
}

bool FTP_ReplyReader::ReplyUnderway() const
{
    return !held_.isEmpty() || replyBytes_ > 0;
}

qsizetype FTP_ReplyReader::Held() const
{
    return held_.size();
}

void FTP_ReplyReader::Clear()
{
    held_ = QByteArray();
    replyBytes_ = 0;
    overrun_ = FTP_ReplyOverrun::None;
}
