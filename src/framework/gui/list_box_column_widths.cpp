/*
 * Turns a comma-separated widths text into pixel widths, and rewrites one entry of such a text as
 * a pixel width. Both functions cut the text with split; ColumnWidthsFor then parses the pieces,
 * settles pixel and percentage columns and lets the shares divide the remainder. Nothing is kept
 * between calls: the text is the only state, and the caller holds it.
 */
#include "framework/gui/list_box_column_widths.h"

#include <QStringList>

#include <cmath>

namespace tw {

namespace {

struct Entry {
    enum Kind { Pixels, Percent, Share } kind = Share;
    double value = 1;
};

// An entry that is malformed, blank or negative counts as one share instead of failing. "0*" keeps
// its weight of 0 and ends as width 0.
Entry parse(QStringView raw)
{
    const QStringView t = raw.trimmed();
    bool ok = false;
    if (t.endsWith(u'*')) {
        const QStringView weight = t.chopped(1).trimmed();
        if (weight.isEmpty())
            return {Entry::Share, 1};
        const double w = weight.toDouble(&ok);
        return {Entry::Share, ok && w >= 0 ? w : 1};
    }
    if (t.endsWith(u'%')) {
        const double p = t.chopped(1).trimmed().toDouble(&ok);
        return ok && p >= 0 ? Entry{Entry::Percent, p} : Entry{};
    }
    const double px = t.toDouble(&ok);
    return ok && px >= 0 ? Entry{Entry::Pixels, px} : Entry{};
}

QList<QStringView> split(QStringView text)
{
    QList<QStringView> parts;
    // Tokenizing a blank text would give one blank piece, which ColumnWidthsWithPixelEntry could
    // keep as an empty entry where it now pads with "*".
    if (text.trimmed().isEmpty())
        return parts;
    for (QStringView part : text.tokenize(u','))
        parts.append(part);
    return parts;
}

} // namespace

QList<int> ColumnWidthsFor(QStringView text, int columnCount, int available, const QList<int>& smallest)
{
    const QList<QStringView> parts = split(text);
    QList<Entry> entries;
    for (int c = 0; c < columnCount; ++c)
        entries.append(c < parts.size() ? parse(parts[c]) : Entry{});
    const auto smallestOf = [&smallest](int c) { return c < smallest.size() ? smallest[c] : 0; };

    QList<int> widths(columnCount, 0);
    QList<bool> shared(columnCount, false);
    int fixed = 0;
    for (int c = 0; c < columnCount; ++c) {
        const Entry& e = entries[c];
        if (e.kind == Entry::Share) {
            shared[c] = e.value > 0;
            continue;
        }
        // A percentage of 0 bypasses the smallest width, so its column stays at 0.
        if (e.kind == Entry::Pixels)
            widths[c] = int(e.value);
        else if (e.value > 0)
            widths[c] = qMax(int(available * e.value / 100.0), smallestOf(c));
        fixed += widths[c];
    }
    // A share narrower than its column's smallest width is held at that
    // width, and the other shares split what is left after it.
    for (;;) {
        // With 100 available, "*,*,*" and a smallest width of 50 for column 0, the first pass
        // holds column 0 at 50 and the second splits the other 50 into 25 and 25.
        const int rest = qMax(0, available - fixed);
        double shares = 0;
        for (int c = 0; c < columnCount; ++c) {
            if (shared[c])
                shares += entries[c].value;
        }
        if (shares <= 0)
            return widths;
        bool held = false;
        for (int c = 0; c < columnCount; ++c) {
            if (shared[c] && int(rest * entries[c].value / shares) < smallestOf(c)) {
                widths[c] = smallestOf(c);
                fixed += widths[c];
                shared[c] = false;
                held = true;
            }
        }
        // Once a column is held, rest and shares are out of date, so the pass starts again. Each
        // repeat has at least one share fewer, which ends the loop.
        if (held)
            continue;
        int given = 0;
        int lastShare = -1;
        for (int c = 0; c < columnCount; ++c) {
            if (!shared[c])
                continue;
            // Three equal shares of 100 get 33 each, and the last is then raised to 34.
            widths[c] = int(rest * entries[c].value / shares);
            given += widths[c];
            lastShare = c;
        }
        // What truncation left over goes to the last shared column, so the columns fill the width.
        widths[lastShare] += rest - given;
        return widths;
    }
}

QString ColumnWidthsWithPixelEntry(QStringView text, int columnCount, int column, int pixels)
{
    QStringList entries;
    for (QStringView part : split(text))
        entries.append(part.trimmed().toString());
    // Padding to column + 1 keeps the index below valid even for a smaller columnCount. "180" with
    // three columns and column 2 set to 90 becomes "180,*,90".
    while (entries.size() < qMax(columnCount, column + 1))
        entries.append(QStringLiteral("*"));
    entries[column] = QString::number(pixels);
    return entries.join(u',');
}

} // namespace tw
