/*
 * Turns a menu's shortcut text into Qt key combinations and into display text. Both go through
 * parse, which strips the modifier prefixes and hands the remainder to keyOf; a text that parse
 * rejects gives an empty result. Shortcut_FromKeyPress brings a live key event into the same form,
 * so a press and a notation can be compared as equal keys.
 */
#include "framework/gui/shortcut_notation.h"

#include <QKeySequence>
#include <QStringList>

#include <optional>

namespace tw {

namespace {

// The keypad flag is left out, so a digit on the keypad compares equal to the same digit in the
// main block.
constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier
                                                    | Qt::MetaModifier;

// Characters that need Shift on a US keyboard.
bool typedWithShift(QChar c)
{
    return QStringView(u"~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

std::optional<Qt::Key> keyOf(const QString& name)
{
    if (name.compare(u"backspace", Qt::CaseInsensitive) == 0)
        return Qt::Key_Backspace;
    if (name.compare(u"esc", Qt::CaseInsensitive) == 0)
        return Qt::Key_Escape;
    if (name.size() != 1)
        return std::nullopt;
    // QKeySequence ignores letter case here: "s" and "S" both give Key_S.
    const QKeySequence seq(name);
    if (seq.isEmpty())
        return std::nullopt;
    return seq[0].key();
}

struct Parsed {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key = Qt::Key_unknown;
    QString keyName;
};

std::optional<Parsed> parse(const QString& notation)
{
    if (notation.isEmpty())
        return std::nullopt;
    Parsed p;
    QString rest = notation;
    for (;;) {
        // The size test requires something after the prefix: "Ctrl++" leaves the key "+", while a
        // bare "Ctrl+" is not stripped and fails in keyOf for its length.
        if (rest.startsWith(u"Ctrl+", Qt::CaseInsensitive) && rest.size() > 5) {
            p.modifiers |= Qt::ControlModifier;
            rest = rest.mid(5);
        } else if (rest.startsWith(u"Shift+", Qt::CaseInsensitive) && rest.size() > 6) {
            p.modifiers |= Qt::ShiftModifier;
            rest = rest.mid(6);
        } else {
            break;
        }
    }
    const auto key = keyOf(rest);
    if (!key)
        return std::nullopt;
    p.key = *key;
    p.keyName = rest;
    return p;
}

} // namespace

QList<QKeyCombination> Shortcut_Keys(const QString& notation)
{
    const auto p = parse(notation);
    if (!p)
        return {};
    QList<QKeyCombination> keys{QKeyCombination(p->modifiers, p->key)};
    // "Ctrl+?" gives Ctrl+Question and Ctrl+Shift+Question; "Ctrl+Shift+?" already has Shift and
    // stays a single entry.
    if (p->keyName.size() == 1 && typedWithShift(p->keyName[0]) && !(p->modifiers & Qt::ShiftModifier))
        keys.append(QKeyCombination(p->modifiers | Qt::ShiftModifier, p->key));
    return keys;
}

QString Shortcut_DisplayText(const QString& notation)
{
    const auto p = parse(notation);
    if (!p)
        return {};
    return QKeySequence(QKeyCombination(p->modifiers, p->key)).toString(QKeySequence::NativeText);
}

QKeyCombination Shortcut_FromKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    return QKeyCombination(modifiers & kShortcutModifiers, static_cast<Qt::Key>(key));
}

} // namespace tw
