/*
 * Builds the regular expression that finds a search text literally.
 */
#include "common/literal_search.h"

#include "common/string_helpers.h"

QRegularExpression LiteralSearch_Pattern(const QString& text, bool matchCase, bool wholeWord)
{
    QString pattern = Strings_EscapeRegEx(text);
    // The boundaries are added after escaping, which would otherwise turn their backslashes into
    // literal text.
    if (wholeWord)
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}
