// Feeds received control-connection bytes to the reply framing in reads of
// the sizes the input gives, as a server may send them, and checks what must
// hold whatever the server sent: each line comes out once and whole, the
// same however the bytes were cut, and what is held never passes a line.
#include "engine/ftp_reply_reader.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const QList<FTP_Reply>& replies, qsizetype lineLimit)
{
    for (const FTP_Reply& r : replies) {
        Require(!r.Line.contains(u'\n'));
        Require(r.Line.size() <= lineLimit);
        Require(r.Code == 0 || (r.Line.size() >= 4 && r.Line.at(3) == u' '));
        Require(r.Code >= -99 && r.Code <= 999);
        Require(r.Text.size() <= r.Line.size());
        Require(FTP_QuotedPath(r.Line).size() <= r.Line.size());
        FTP_LeadingInteger(r.Text);
    }
}

// The input: two bytes choose the bounds, then reads, each a byte for its
// size, a byte for how often it comes again, and its bytes.
struct Input {
    QByteArrayView data;
    qsizetype at = 0;
    int Byte() { return at < data.size() ? static_cast<unsigned char>(data[at++]) : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in{QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))};
    const qsizetype lineLimit = 1 + in.Byte() * 4;
    const qsizetype replyLimit = lineLimit + in.Byte() * 16;

    FTP_ReplyReader reader(lineLimit, replyLimit);
    QByteArray stream;
    QList<FTP_Reply> replies;
    QByteArray text;
    while (in.at < in.data.size()) {
        const qsizetype length = 1 + in.Byte() % 64;
        const int repeats = 1 + in.Byte();
        const QByteArrayView read = in.data.sliced(in.at).first(std::min(length, in.data.size() - in.at));
        in.at += read.size();
        for (int i = 0; i < repeats; ++i) {
            stream.append(read);
            const FTP_ReplyReader::Lines lines = reader.Read(read);
            Require(reader.Held() <= lineLimit + 1);
            Check(lines.Replies, lineLimit);
            Require(lines.Text.count('\n') == lines.Replies.size());
            if (reader.Overrun() != FTP_ReplyOverrun::None) {
                Require(lines.Replies.isEmpty() && reader.Held() == 0 && !reader.ReplyUnderway());
                Require(reader.Read("220 x\r\n").Replies.isEmpty());
            }
            replies += lines.Replies;
            text += lines.Text;
        }
    }
    // What came out is the stream as far as its last line end, as long as no bound was passed.
    if (reader.Overrun() == FTP_ReplyOverrun::None) {
        Require(text.size() + reader.Held() == stream.size());
        Require(QByteArrayView(stream).startsWith(text));
    }

    // The same stream in one read gives the same lines and the same overrun.
    FTP_ReplyReader whole(lineLimit, replyLimit);
    const FTP_ReplyReader::Lines all = whole.Read(stream);
    Require(whole.Overrun() == reader.Overrun());
    if (whole.Overrun() == FTP_ReplyOverrun::None) {
        Require(all.Replies == replies);
        Require(all.Text == text);
        Require(whole.Held() == reader.Held());
    }
    return 0;
}
