#pragma once

#include <QString>

// The count under a file list: "3 of 120 selected" while rows are selected,
// else "1 item" or "1,234 items".
QString Interface_ItemCountText(qint64 rows, qint64 selected);
