#include "framework/gui/list_box_column_widths.h"

#include <QStringList>

#include <cmath>

namespace tw {

namespace {

struct Entry {
    enum Kind { Pixels, Percent, Share } kind = Share;
    double value = 1;
};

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
    if (text.trimmed().isEmpty())
        return parts;
    for (QStringView part : text.tokenize(u','))
        parts.append(part);
    return parts;
}

} // namespace

QList<int> ColumnWidthsFor(QStringView text, int columnCount, int available)
{
    const QList<QStringView> parts = split(text);
    QList<Entry> entries;
    for (int c = 0; c < columnCount; ++c)
        entries.append(c < parts.size() ? parse(parts[c]) : Entry{});

    QList<int> widths(columnCount, 0);
    int fixed = 0;
    double shares = 0;
    for (int c = 0; c < columnCount; ++c) {
        const Entry& e = entries[c];
        if (e.kind == Entry::Pixels)
            widths[c] = int(e.value);
        else if (e.kind == Entry::Percent)
            widths[c] = int(available * e.value / 100.0);
        else
            shares += e.value;
        if (e.kind != Entry::Share)
            fixed += widths[c];
    }
    const int rest = qMax(0, available - fixed);
    if (shares <= 0)
        return widths;
    int given = 0;
    int lastShare = -1;
    for (int c = 0; c < columnCount; ++c) {
        if (entries[c].kind != Entry::Share || entries[c].value <= 0)
            continue;
        widths[c] = int(rest * entries[c].value / shares);
        given += widths[c];
        lastShare = c;
    }
    // What truncation left over goes to the last shared column, so the columns fill the width.
    if (lastShare >= 0)
        widths[lastShare] += rest - given;
    return widths;
}

QString ColumnWidthsWithPixelEntry(QStringView text, int columnCount, int column, int pixels)
{
    QStringList entries;
    for (QStringView part : split(text))
        entries.append(part.trimmed().toString());
    while (entries.size() < qMax(columnCount, column + 1))
        entries.append(QStringLiteral("*"));
    entries[column] = QString::number(pixels);
    return entries.join(u',');
}

} // namespace tw
