/*
 * Converts between a stored size and its pop-up row through two separate tables, which have to
 * change together when a row is added or moved.
 */
#include "preferences/prefs_size_rows.h"

#include <array>

namespace {

constexpr qint64 kPrefsDefaultSize = 12;

struct PrefsSizeRow {
    int row;
    qint64 size;
};

// Row 5 ("12") shows no stored size: 12 is "Default".
constexpr std::array<PrefsSizeRow, 8> kPrefsShownSizes{
    {{2, 9}, {3, 10}, {4, 11}, {6, 13}, {7, 14}, {8, 16}, {9, 18}, {10, 24}}};

// Indexed by row: row 7 stores 14. Row 5 stores 12, which PrefsSize_RowForSize then shows as row
// 0.
constexpr std::array<qint64, 10> kPrefsStoredSizes{12, 12, 9, 10, 11, 12, 13, 14, 16, 18};

} // namespace

int PrefsSize_RowForSize(qint64 size)
{
    for (const PrefsSizeRow& shown : kPrefsShownSizes) {
        if (shown.size == size)
            return shown.row;
    }
    return 0;
}

qint64 PrefsSize_SizeForRow(int row)
{
    if (row < 0 || row >= int(kPrefsStoredSizes.size()))
        return kPrefsDefaultSize;
    return kPrefsStoredSizes[std::size_t(row)];
}
