#pragma once

#include <QtGlobal>

// The row of a renamed item, and whether it still held the item under its
// old name (trusted) or was found by its names; row -1 for none.
struct RenameRow {
    qint64 row;
    bool trusted;
};
