#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tw {

// The framework's column-widths text: comma-separated entries, one per column, each
// a width in pixels ("180"), a share of the available width ("30%"), a share of what
// the fixed entries leave ("*", "2*") or "0" (hidden). Missing entries count as "*".

// The pixel widths of columnCount columns at the available width. A share or
// a percentage gives a column no less than its entry in smallest (none for a
// column without one); a width in pixels stands as it is.
QList<int> ColumnWidthsFor(QStringView text, int columnCount, int available, const QList<int>& smallest = {});

// The text after the user has dragged one column to a width: that entry becomes
// a pixel entry, the others keep theirs.
QString ColumnWidthsWithPixelEntry(QStringView text, int columnCount, int column, int pixels);

} // namespace tw
