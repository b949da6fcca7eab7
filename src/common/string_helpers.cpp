/*
 * Escapes, collapses, trims, strips and sorts text. Collapsing and trimming first split their
 * character set into whole code points, so a surrogate pair is matched as one character and not
 * cut in half; the other functions work on the text directly.
 */
#include "common/string_helpers.h"

#include <algorithm>

#include <QList>
#include <QStringView>

namespace {

// Characters are whole code points, so one outside the basic plane counts as one.
qsizetype widthAt(QStringView text, qsizetype i)
{
    // A lone surrogate counts as one unit, so the width is at least 1 and loops that step by it
    // come to an end.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

qsizetype widthBefore(QStringView text, qsizetype end)
{
    return text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate() ? 2 : 1;
}

QList<QStringView> splitCharacters(QStringView characters)
{
    // The views point into the caller's characters, which must outlive the list.
    QList<QStringView> result;
    for (qsizetype i = 0; i < characters.size(); i += widthAt(characters, i))
        result.append(characters.mid(i, widthAt(characters, i)));
    return result;
}

bool inSet(QStringView character, const QList<QStringView>& set)
{
    for (QStringView member : set)
        if (character.compare(member, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString Strings_EscapeRegEx(const QString& text)
{
    static constexpr QStringView special = u".|*?+(){}[]^$\\";
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (special.contains(c))
            result += u'\\';
        result += c;
    }
    return result;
}

QString Strings_CollapseRepeats(const QString& text, const QString& characters)
{
    if (text.size() < 2)
        return text;
    QString result = text;
    for (QStringView c : splitCharacters(characters)) {
        const QString single = c.toString();
        const QString doubled = single + single;
        // One pass only merges neighbouring pairs, so passes repeat until the length stays the
        // same: five slashes become three, then two, then one. Matching ignores case, so with "a"
        // in the set "aA" becomes "a".
        qsizetype before = -1;
        while (before != result.size()) {
            before = result.size();
            result.replace(doubled, single, Qt::CaseInsensitive);
        }
    }
    return result;
}

QString Strings_TrimChars(const QString& text, const QString& characters)
{
    const QList<QStringView> set = splitCharacters(characters);
    const QStringView view(text);
    qsizetype begin = 0;
    while (begin < view.size() && inSet(view.mid(begin, widthAt(view, begin)), set))
        begin += widthAt(view, begin);
    qsizetype end = view.size();
    // Stopping at begin keeps a text made only of set characters from being trimmed past its
    // start. With "/", "//a/" gives begin 2 and end 3, hence "a".
    while (end > begin && inSet(view.mid(end - widthBefore(view, end), widthBefore(view, end)), set))
        end -= widthBefore(view, end);
    return text.mid(begin, end - begin);
}

QString Strings_RemoveSuffix(const QString& text, const QString& suffix)
{
    if (suffix.isEmpty() || !text.endsWith(suffix, Qt::CaseInsensitive))
        return text;
    return text.chopped(suffix.size());
}

void Strings_SortIgnoringCase(QStringList& texts)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}
