/*
 * Finds literal text for an editor that counts positions in UTF-8 bytes, while matching runs on
 * UTF-16 strings. One path searches a whole string and converts each match to bytes as it goes;
 * the other wraps a UTF-8 buffer in callbacks, so that the shared literal search can decode pieces
 * of it. Both make their pattern with the same call from the same settings. Stepping to the next
 * or previous match uses a list already found and runs no search.
 */
#include "kits/graffiti/graffiti_text_search.h"

#include "common/literal_occurrences.h"
#include "common/literal_search.h"

#include <algorithm>

namespace kits {

namespace {

// The bytes of the text's UTF-8, counted without converting it.
long graffitiUtf8Length(QStringView text)
{
    long bytes = 0;
    for (const QChar c : text) {
        // Below 0x80 takes one byte, below 0x800 two, the rest three: "aé€" gives 1 + 2 + 3 = 6.
        const char16_t unit = c.unicode();
        // A surrogate pair makes four bytes, two for each half.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// True inside a character, where the byte has the form 10xxxxxx. Both ends of the text count as
// boundaries, so loops built on this stop there and read nothing outside.
bool graffitiContinues(QByteArrayView text, qsizetype at)
{
    return at > 0 && at < text.size() && (uchar(text.at(at)) & 0xC0) == 0x80;
}

// The UTF-8 read a piece at a time, in its bytes.
LiteralSearchText graffitiSearchText(QByteArrayView text)
{
    LiteralSearchText search;
    search.length = text.size();
    search.widest = 3;
    // The callbacks hold a view, not a copy: the buffer must stay unchanged and alive as long as
    // the search uses them.
    search.read = [text](qsizetype start, qsizetype count) {
        // The end moves on to a character boundary, as half a character would decode to
        // replacement marks. In "a€b", start 0 and count 2 end inside the euro sign's bytes 1 to
        // 3, so the piece runs to 4.
        qsizetype end = std::min(start + count, text.size());
        while (graffitiContinues(text, end))
            ++end;
        return LiteralSearchText::Piece{QString::fromUtf8(text.sliced(start, end - start)), start, end};
    };
    search.positionOf = [](const LiteralSearchText::Piece& piece, qsizetype index) {
        return piece.start + graffitiUtf8Length(QStringView(piece.text).first(index));
    };
    // A character of four bytes is two code units.
    search.indexOf = [text](const LiteralSearchText::Piece& piece, qsizetype position) {
        // Counts first bytes only: a euro sign and an emoji, 3 + 4 bytes, give 1 + 2 = 3 units.
        // This is the reverse of positionOf.
        qsizetype units = 0;
        for (const char byte : text.sliced(piece.start, position - piece.start)) {
            if ((uchar(byte) & 0xC0) != 0x80)
                units += uchar(byte) >= 0xF0 ? 2 : 1;
        }
        return units;
    };
    search.characterStart = [text](qsizetype position) {
        while (graffitiContinues(text, position))
            --position;
        return position;
    };
    return search;
}

} // namespace

std::optional<GraffitiRange> GraffitiOccurrenceFrom(QByteArrayView text, const GraffitiSearch& search, long from)
{
    if (search.text.isEmpty())
        return std::nullopt;
    // The length passed is in UTF-16 units, while from and the result are byte positions.
    const std::optional<LiteralOccurrence> found =
        LiteralSearch_OccurrenceFrom(LiteralSearch_Pattern(search.text, search.matchCase, search.wholeWord),
                                     search.text.size(), graffitiSearchText(text), from);
    if (!found)
        return std::nullopt;
    return GraffitiRange{long(found->start), long(found->end)};
}

QList<GraffitiRange> GraffitiOccurrences(const QString& text, const GraffitiSearch& search)
{
    QList<GraffitiRange> found;
    if (search.text.isEmpty())
        return found;
    // Matches come in rising order: the bytes before each are counted once.
    qsizetype counted = 0;
    long bytes = 0;
    // The index may not fall below the last one asked for, or the slice would get a negative
    // length. Searching "é ab ab" for "ab" asks for 2, 4, 5 and 7 and gets bytes 3, 5, 6 and 8.
    const auto bytesAt = [&](qsizetype index) {
        bytes += graffitiUtf8Length(QStringView(text).sliced(counted, index - counted));
        counted = index;
        return bytes;
    };
    QRegularExpressionMatchIterator it =
        LiteralSearch_Pattern(search.text, search.matchCase, search.wholeWord).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const long start = bytesAt(match.capturedStart());
        found.append({start, bytesAt(match.capturedEnd())});
    }
    return found;
}

std::optional<GraffitiRange> GraffitiNextOccurrence(const QList<GraffitiRange>& occurrences, long from, bool forward)
{
    if (occurrences.isEmpty())
        return std::nullopt;
    if (forward) {
        // Relies on the list's rising order. With {3,5} and {6,8}, from 4 gives {6,8}, and from 7
        // wraps to {3,5}.
        const auto next = std::find_if(occurrences.begin(), occurrences.end(),
                                       [from](const GraffitiRange& r) { return r.start >= from; });
        return next != occurrences.end() ? *next : occurrences.first();
    }
    // Searched from the back, so the first hit is the nearest one before from: with the same two,
    // 6 gives {3,5}, and 4 wraps to {6,8}.
    const auto previous = std::find_if(occurrences.rbegin(), occurrences.rend(),
                                       [from](const GraffitiRange& r) { return r.end <= from; });
    return previous != occurrences.rend() ? *previous : occurrences.last();
}

} // namespace kits
