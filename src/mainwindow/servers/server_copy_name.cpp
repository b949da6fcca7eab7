/*
 * Splits the source name into a base and a counter, then raises the counter until the candidate is
 * free. The result is the base alone when no name has it, even if the source carried a number.
 */
#include "mainwindow/servers/server_copy_name.h"

#include <QRegularExpression>

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Only plain decimal integers count as a copy number.
bool copyNumber(const QString& word, qint64& number)
{
    // The pattern keeps out signs, which toLongLong would accept; a number too large for 64 bits
    // fails in the conversion.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(word).hasMatch())
        return false;
    bool ok = false;
    number = word.toLongLong(&ok);
    return ok;
}

} // namespace

QString Server_CopyName(const QString& source, const QStringList& names, const QString& suffix)
{
    const QString name = withoutTrailingBlanks(source);
    const QStringList words = name.split(u' ');
    const QString suffixWord = suffix.trimmed();

    QString base;
    qint64 counter = 0;
    qint64 number = 0;
    // "Site Copy 3" gives base "Site Copy" and counter 3, so the first number tried is 4.
    if (words.size() >= 2 && words.at(words.size() - 2).compare(suffixWord, Qt::CaseInsensitive) == 0
        && copyNumber(words.last(), number)) {
        counter = number;
        base = withoutTrailingBlanks(name.left(name.size() - QString::number(counter).size()));
    } else if (name.endsWith(suffix, Qt::CaseInsensitive)) {
        base = name;
    } else {
        base = name + suffix;
    }

    QString candidate = base;
    bool changed = true;
    // A raised candidate may equal a name already passed, so the list is run again. With "Site
    // Copy 1" before "Site Copy", the first pass gives 1, the second 2, and the third finds it
    // free.
    while (changed) {
        changed = false;
        for (const QString& other : names) {
            if (other.compare(candidate, Qt::CaseInsensitive) == 0) {
                ++counter;
                candidate = base + u' ' + QString::number(counter);
                changed = true;
            }
        }
    }
    return candidate;
}
