#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <optional>

// One occurrence found in a text, in the text's own positions.
struct LiteralOccurrence {
    qsizetype start = 0;
    qsizetype end = 0;
};

// A text searched a piece at a time, in positions of its own: the UTF-16
// code units of a text field, the bytes of an editor's UTF-8.
struct LiteralSearchText {
    struct Piece {
        QString text;
        qsizetype start = 0;
        qsizetype end = 0;
    };
    qsizetype length = 0;
    // The text from start, where a character begins, for at least count
    // positions; less only at the text's end.
    std::function<Piece(qsizetype start, qsizetype count)> read;
    // The position of the piece's code unit index, and back.
    std::function<qsizetype(const Piece& piece, qsizetype index)> positionOf;
    std::function<qsizetype(const Piece& piece, qsizetype position)> indexOf;
    // The start of the character that holds position.
    std::function<qsizetype(qsizetype position)> characterStart;
    // The most positions one UTF-16 code unit takes.
    qsizetype widest = 1;
};

// The first occurrence of pattern (LiteralSearch_Pattern of a search text of
// searchLength UTF-16 code units) that begins at from or later, occurrences
// counted from the start of the text, left to right, none overlapping
// another. Only the text about from and after it is read: a match that runs
// across from is looked for just before it, and so on back to a place no
// match runs across.
std::optional<LiteralOccurrence> LiteralSearch_OccurrenceFrom(const QRegularExpression& pattern,
                                                             qsizetype searchLength, const LiteralSearchText& text,
                                                             qsizetype from);

// The first match of pattern that begins at from or later, read as
// LiteralSearch_OccurrenceFrom reads: the next occurrence after one that
// ends at from.
std::optional<LiteralOccurrence> LiteralSearch_MatchFrom(const QRegularExpression& pattern, qsizetype searchLength,
                                                        const LiteralSearchText& text, qsizetype from);
