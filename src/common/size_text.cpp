#include "common/size_text.h"

#include "common/number_format.h"
#include "common/texts/localized_texts.h"

#include <QStringBuilder>

// Each part joined in one string: every row of a listing tells its size.
QString Interface_SizeText(qint64 bytes)
{
    constexpr double kKilo = 1024.0;
    constexpr double kMega = 1048576.0;
    constexpr double kGiga = 1073741824.0;
    const double x = double(bytes);
    if (x / kGiga > 1)
        return Number_Format(x / kGiga, u"###,###.00") % u' ' % GenericStrings::kGBytes();
    if (x / kMega < 1 && x / kKilo > 1)
        return Number_Format(x / kKilo, u"###,###") % u' ' % GenericStrings::kKBytes();
    if (x / kMega < 1)
        return Number_Format(x, u"###,###") % u' ' % GenericStrings::kBytes();
    return Number_Format(x / kMega, u"###,###.00") % u' ' % GenericStrings::kMBytes();
}

QStringList Interface_WidestSizeTexts()
{
    // The largest size of each unit: the next unit starts above it.
    constexpr qint64 kLargest[] = {1024, 1048575, 1073741824, 1099511627775};
    QStringList texts;
    for (const qint64 bytes : kLargest)
        texts.append(Interface_SizeText(bytes));
    return texts;
}
