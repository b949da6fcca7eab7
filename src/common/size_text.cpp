#include "common/size_text.h"

#include "common/texts/localized_texts.h"

#include <QLocale>

namespace {

// The masks "###,###" and "###,###.00": thousands grouped by ",".
QString sizeTextNumber(double value, int decimals)
{
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(value, 'f', decimals);
}

} // namespace

QString Interface_SizeText(qint64 bytes)
{
    constexpr double kKilo = 1024.0;
    constexpr double kMega = 1048576.0;
    constexpr double kGiga = 1073741824.0;
    const double x = double(bytes);
    if (x / kGiga > 1)
        return sizeTextNumber(x / kGiga, 2) + u' ' + GenericStrings::kGBytes();
    if (x / kMega < 1 && x / kKilo > 1)
        return sizeTextNumber(x / kKilo, 0) + u' ' + GenericStrings::kKBytes();
    if (x / kMega < 1)
        return sizeTextNumber(x, 0) + u' ' + GenericStrings::kBytes();
    return sizeTextNumber(x / kMega, 2) + u' ' + GenericStrings::kMBytes();
}
