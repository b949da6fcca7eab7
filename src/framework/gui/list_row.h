#pragma once

#include "framework/gui/picture.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

namespace tw {

// One row of a list box. Cells beyond the stored ones read as empty: most rows
// fill a few of their columns and tag fewer.
struct ListRow {
    QVarLengthArray<QString, 4> text;
    QVarLengthArray<QVariant, 1> cellTag;
    // Columns drawn in the bold form of the list's font; empty for most rows.
    QList<bool> bold;
    QVariant rowTag;
    Picture picture;
    bool expandable = false;
};

} // namespace tw
