#pragma once

#include <QtGlobal>

// The rows of the two size pop-ups: "Default", a separator, then 9, 10, 11,
// 12, 13, 14, 16 and 18. A row stands for its size by its place.

// The row that shows a stored size: 12 and every size the rows do not name
// show as "Default" (row 0); 24 asks for a row 10 that no pop-up has.
int PrefsSize_RowForSize(qint64 size);
// The size a chosen row stores; "Default", the separator, no row and any
// other row store 12.
qint64 PrefsSize_SizeForRow(int row);
