// Feeds received control-connection bytes to the reply framing, in two parts as
// they may arrive, and checks what must hold whatever the server sent.
#include "engine/ftp_reply_parser.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const QList<FTP_Reply>& replies)
{
    for (const FTP_Reply& r : replies) {
        Require(!r.Line.contains(u'\n'));
        Require(r.Code == 0 || (r.Line.size() >= 4 && r.Line.at(3) == u' '));
        Require(r.Code >= -99 && r.Code <= 999);
        Require(r.Text.size() <= r.Line.size());
        Require(FTP_QuotedPath(r.Line).size() <= r.Line.size());
        FTP_LeadingInteger(r.Text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The first byte chooses where the bytes are split into two arrivals.
    const qsizetype cut = input.isEmpty() ? 0 : static_cast<qsizetype>(data[0]) % (input.size() + 1);

    QByteArray buffer = input.left(cut);
    const QList<FTP_Reply> first = FTP_ParseReplies(buffer);
    Require(first.isEmpty() ? buffer == input.left(cut) : buffer.isEmpty());
    Check(first);

    buffer += input.mid(cut);
    const QByteArray pending = buffer;
    const QList<FTP_Reply> second = FTP_ParseReplies(buffer);
    Require(second.isEmpty() == !pending.endsWith('\n'));
    Require(second.isEmpty() ? buffer == pending : buffer.isEmpty());
    Check(second);
    return 0;
}
