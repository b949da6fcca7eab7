#pragma once

#include "framework/gui/list_box.h"

#include <QStringList>

// Rows of a list by their name, and the points a drag goes to, in the list's
// own coordinates.
inline int TstListRowNamed(const tw::ListBox& list, const QString& name)
{
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.Cell(row, 0) == name)
            return row;
    }
    return -1;
}

inline QPoint TstListCentreOf(const tw::ListBox& list, const QString& name)
{
    const int row = TstListRowNamed(list, name);
    return list.viewport()->mapTo(&list, list.visualRect(list.model()->index(row, 0)).center());
}

// Empty space below the rows.
inline QPoint TstListBelowRows(const tw::ListBox& list)
{
    return QPoint(list.width() / 2, list.height() - 10);
}

inline void TstListSelect(tw::ListBox& list, const QStringList& names)
{
    list.DeselectAllRows();
    for (const QString& name : names)
        list.SetSelected(TstListRowNamed(list, name), true);
}
