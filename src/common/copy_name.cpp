/*
 * Splits a name at its last dot, makes the part before the dot end in the localized marker, and
 * numbers the result until no listed name equals it.
 */
#include "common/copy_name.h"

#include "common/texts/localized_texts.h"

#include <cmath>

namespace {

QString copyNameTrimmedEnd(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

QString Files_CopyName(const QString& name, const QString& languageCode, const QStringList& listedNames,
                       qint64& counter)
{
    const QString marker = (languageCode == u"RU" ? QStringLiteral(" - ") : QStringLiteral(" ")) + GenericStrings::kCopy();
    QString base = copyNameTrimmedEnd(name);
    QString extension;
    // Only the last dot counts: "archive.tar.gz" is split into "archive.tar" and ".gz", so the
    // marker lands before ".gz".
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot >= 0) {
        extension = base.mid(dot);
        base.truncate(dot);
    }

    bool numberRemoved = false;
    const QStringList fields = base.split(u' ');
    // For "report Copy 3.txt" the last two fields are "Copy" and "3": counter becomes 3 and base
    // shrinks to "report Copy". If "report Copy.txt" is listed, the next try is "report Copy
    // 4.txt".
    if (fields.size() >= 2 && fields.at(fields.size() - 2).compare(marker.trimmed(), Qt::CaseInsensitive) == 0) {
        bool numeric = false;
        const double value = fields.last().toDouble(&numeric);
        if (numeric && std::isfinite(value)) {
            counter = qint64(std::trunc(value));
            base.chop(std::min(base.size(), QString::number(counter).size()));
            base = copyNameTrimmedEnd(base);
            numberRemoved = true;
        }
    }
    if (!numberRemoved && !base.endsWith(marker, Qt::CaseInsensitive))
        base += marker;

    QString candidate = base;
    bool changed = true;
    // A new candidate may equal a name the pass has already gone by, so passes repeat until one
    // finds no match. With "a Copy 1.txt" listed before "a Copy.txt", the first pass yields 1 and
    // the second moves on to 2.
    while (changed) {
        changed = false;
        for (const QString& listed : listedNames) {
            if (listed.compare(candidate + extension, Qt::CaseInsensitive) == 0) {
                ++counter;
                candidate = base + u' ' + QString::number(counter);
                changed = true;
            }
        }
    }
    return candidate + extension;
}
