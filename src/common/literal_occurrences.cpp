#include "common/literal_occurrences.h"

#include <algorithm>

namespace {

// Code units read at first past the place searched from; each further
// piece is twice as long.
constexpr qsizetype kLiteralFirstPiece = 4096;

// Where the character begins that lies the given number of code units
// before position, at most.
qsizetype literalBack(const LiteralSearchText& text, qsizetype position, qsizetype units)
{
    return text.characterStart(std::max<qsizetype>(position - units * text.widest, 0));
}

} // namespace

// The character before from is read for a word boundary there, and a match
// is taken only with the character after it read too.
std::optional<LiteralOccurrence> LiteralSearch_MatchFrom(const QRegularExpression& pattern, qsizetype searchLength,
                                                        const LiteralSearchText& text, qsizetype from)
{
    qsizetype count = std::max(kLiteralFirstPiece, 4 * searchLength) * text.widest;
    while (from < text.length) {
        const qsizetype start = literalBack(text, from, 1);
        const LiteralSearchText::Piece piece = text.read(start, from - start + count);
        const bool toTheEnd = piece.end >= text.length;
        const QRegularExpressionMatch match = pattern.match(piece.text, text.indexOf(piece, from));
        if (match.hasMatch() && (toTheEnd || match.capturedEnd() < piece.text.size()))
            return LiteralOccurrence{text.positionOf(piece, match.capturedStart()),
                                     text.positionOf(piece, match.capturedEnd())};
        if (toTheEnd)
            break;
        // Every match that begins before this was seen whole, with the
        // character after it; the piece is long enough to get past from.
        from = literalBack(text, piece.end, searchLength + 1);
        count *= 2;
    }
    return std::nullopt;
}

std::optional<LiteralOccurrence> LiteralSearch_OccurrenceFrom(const QRegularExpression& pattern,
                                                             qsizetype searchLength, const LiteralSearchText& text,
                                                             qsizetype from)
{
    // Back to a place no match runs across: from there on the occurrences
    // are those counted from the start of the text.
    qsizetype clear = from;
    while (clear > 0) {
        const std::optional<LiteralOccurrence> across =
            LiteralSearch_MatchFrom(pattern, searchLength, text, literalBack(text, clear, searchLength - 1));
        if (!across || across->start >= clear)
            break;
        clear = across->start;
    }
    for (qsizetype at = clear;;) {
        const std::optional<LiteralOccurrence> match = LiteralSearch_MatchFrom(pattern, searchLength, text, at);
        if (!match || match->start >= from)
            return match;
        at = match->end;
    }
}
