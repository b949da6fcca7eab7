#include "kits/graffiti/graffiti_text_search.h"

#include "common/literal_search.h"

#include <algorithm>

namespace kits {

QList<GraffitiRange> GraffitiOccurrences(const QString& text, const GraffitiSearch& search)
{
    QList<GraffitiRange> found;
    if (search.text.isEmpty())
        return found;
    // Matches come in rising order: the bytes before each are counted once.
    qsizetype counted = 0;
    long bytes = 0;
    const auto bytesAt = [&](qsizetype index) {
        bytes += long(QStringView(text).sliced(counted, index - counted).toUtf8().size());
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
        const auto next = std::find_if(occurrences.begin(), occurrences.end(),
                                       [from](const GraffitiRange& r) { return r.start >= from; });
        return next != occurrences.end() ? *next : occurrences.first();
    }
    const auto previous = std::find_if(occurrences.rbegin(), occurrences.rend(),
                                       [from](const GraffitiRange& r) { return r.end <= from; });
    return previous != occurrences.rend() ? *previous : occurrences.last();
}

} // namespace kits
