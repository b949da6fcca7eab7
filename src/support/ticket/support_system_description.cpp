/*
 * Builds the description from a lower-cased copy and the untouched original.
 */
#include "support/ticket/support_system_description.h"

QString Support_SystemDescription(const QString& osText)
{
    QString shortName = osText;
    constexpr QStringView windows = u"Windows ";
    // Text without "Windows " skips the replacement: "Linux" gives "linux;MS Linux".
    if (const qsizetype at = shortName.indexOf(windows); at >= 0)
        shortName.replace(at, windows.size(), QStringLiteral("win"));
    return shortName.toLower() + QStringLiteral(";MS ") + osText;
}
