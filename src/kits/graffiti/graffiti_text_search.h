#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace kits {

// What the find bar looks for: its text taken literally, letter case
// significant or not (in every script), anywhere or only as a whole word.
struct GraffitiSearch {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
};

// A stretch of the editor's text in Scintilla's positions: bytes of its UTF-8.
struct GraffitiRange {
    long start = 0;
    long end = 0;

    friend bool operator==(const GraffitiRange&, const GraffitiRange&) = default;
};

// Every occurrence in the text, left to right, none overlapping another;
// none for an empty search.
QList<GraffitiRange> GraffitiOccurrences(const QString& text, const GraffitiSearch& search);

// The first occurrence that starts at from or later, of those counted from
// the start; text is the editor's UTF-8, read from about from on in place.
std::optional<GraffitiRange> GraffitiOccurrenceFrom(QByteArrayView text, const GraffitiSearch& search, long from);

// Forward, the first occurrence that starts at from or later; backward, the
// last that ends at from or earlier. Either wraps round once.
std::optional<GraffitiRange> GraffitiNextOccurrence(const QList<GraffitiRange>& occurrences, long from,
                                                    bool forward);

} // namespace kits
