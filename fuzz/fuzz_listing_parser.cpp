// Feeds listing text to the listing's line framing in reads of the sizes the
// input gives, as a data connection may deliver it, and each line to the
// listing parser; checks what every line and entry must satisfy whatever the
// server sent, and that what is held never passes a line.
#include "engine/data/ftp_directory_item_parser.h"
#include "engine/data/ftp_listing_lines.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void ParseLines(const QByteArray& block, qsizetype lineLimit)
{
    // A fixed moment keeps every run reproducible.
    static const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    static const FTP_DirectoryItemParser parser;
    qsizetype start = 0;
    while (start < block.size()) {
        qsizetype end = block.indexOf('\n', start);
        if (end < 0)
            end = block.size();
        QByteArrayView line = QByteArrayView(block).sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        Require(line.size() <= lineLimit);
        const QString text = QString::fromUtf8(line);
        const FTP_DirectoryItemPtr e = parser.Parse(text, now);
        if (!e)
            continue;
        Require(!e->Name.isEmpty());
        Require(e->Name.size() <= text.size());
        Require(!(e->Folder || e->Linked) || e->Size == 0);
        Require(!(e->Folder && e->Linked));
        Require(e->Location.isEmpty());
        Require(!e->ModificationDate.isValid() || e->ModificationDate.time().second() == 0);
    }
}

// The lines of stream no longer than the limit, each with its LF; the last,
// unfinished one apart.
QByteArray LinesWithin(QByteArrayView stream, qsizetype lineLimit, QByteArray& rest)
{
    QByteArray lines;
    qsizetype start = 0;
    for (qsizetype end; (end = stream.indexOf('\n', start)) >= 0; start = end + 1) {
        const QByteArrayView line = stream.sliced(start, end + 1 - start);
        if (line.size() - (line.endsWith("\r\n") ? 2 : 1) <= lineLimit)
            lines.append(line);
    }
    const QByteArrayView last = stream.sliced(start);
    rest = last.size() - (last.endsWith('\r') ? 1 : 0) <= lineLimit ? last.toByteArray() : QByteArray();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (input.isEmpty())
        return 0;
    // The first byte chooses the line limit; after it come reads, each a byte
    // for its size, a byte for how often it comes again, and its bytes.
    const qsizetype lineLimit = 1 + static_cast<unsigned char>(input[0]) * 4;
    FTP_ListingLines lines(lineLimit);
    QByteArray stream;
    QByteArray taken;
    for (qsizetype at = 1; at < input.size();) {
        const qsizetype length = 1 + static_cast<unsigned char>(input[at++]) % 64;
        const int repeats = at < input.size() ? 1 + static_cast<unsigned char>(input[at++]) : 1;
        const QByteArrayView read = input.sliced(std::min(at, input.size())).first(
            std::min(length, input.size() - std::min(at, input.size())));
        at += read.size();
        for (int i = 0; i < repeats; ++i) {
            stream.append(read);
            const QByteArray block = lines.Read(read);
            Require(lines.Held() <= lineLimit + 1);
            Require(block.isEmpty() || block.endsWith('\n'));
            ParseLines(block, lineLimit);
            taken += block;
        }
    }
    const QByteArray last = lines.TakeRest();
    ParseLines(last, lineLimit);

    QByteArray rest;
    Require(taken == LinesWithin(stream, lineLimit, rest));
    Require(last == rest);
    return 0;
}
