/*
 * Words the row count under a list, looking at the selection first and then at singular or plural.
 */
#include "common/item_count_text.h"

#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

QString Interface_ItemCountText(qint64 rows, qint64 selected)
{
    const QString mask = QStringLiteral("###,###,###");
    // Tested before the single row, so 1 selected of 1 still gets the selection wording.
    if (selected > 0)
        return tw::Fill(GenericStrings::kItemsofCountSelected(), Number_Format(double(selected), mask),
                        Number_Format(double(rows), mask));
    if (rows == 1)
        return tw::Fill(GenericStrings::kItemCustom(), QStringLiteral("1"));
    // Zero rows take the plural text too.
    return tw::Fill(GenericStrings::kItemsCustom(), Number_Format(double(rows), mask));
}
