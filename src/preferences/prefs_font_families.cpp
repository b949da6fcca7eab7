/*
 * Strips a trailing bracketed foundry from font names, then keeps the first appearance of each
 * resulting family and skips names left empty.
 */
#include "preferences/prefs_font_families.h"

#include <QRegularExpression>
#include <QSet>

QString PrefsFont_FamilyName(const QString& listed)
{
    // Anchored at the end, so brackets inside a name stay.
    static const QRegularExpression foundry(QStringLiteral(R"(\s*\[[^\]]*\]$)"));
    return QString(listed).remove(foundry);
}

QStringList PrefsFont_Families(const QStringList& listed)
{
    QStringList families;
    QSet<QString> seen;
    for (const QString& name : listed) {
        const QString family = PrefsFont_FamilyName(name);
        if (!family.isEmpty() && !seen.contains(family)) {
            seen.insert(family);
            families.append(family);
        }
    }
    return families;
}
