/*
 * Parses the tab-separated manifest line by line into images and sounds and stops at the first bad
 * row. Small helpers check or convert one field each, and Manifest_Read turns their refusal into
 * an error with path and line number. The result holds either a whole manifest or an error text,
 * not a partly read manifest.
 */
#include "startup/resources/manifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Accepts three exact spellings, so "1,3" and "1, 2" are refused: a plain count can stand for the
// scales only when they run from 1 without a gap.
std::optional<int> fileCountOf(const QString& scales)
{
    if (scales == u"1")
        return 1;
    if (scales == u"1,2")
        return 2;
    if (scales == u"1,2,3")
        return 3;
    return std::nullopt;
}

std::optional<QSize> sizeOf(const QString& text)
{
    // Signs, spaces and leading zeros do not match: "32x16" gives 32 by 16, while "0x16" and
    // "032x16" give nothing.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]*)x([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

// An empty text is a valid answer, None; nullopt is kept for a word that is no effect.
std::optional<ArtEffect> effectOf(const QString& text)
{
    if (text.isEmpty())
        return ArtEffect::None;
    if (text == u"disabled")
        return ArtEffect::Disabled;
    if (text == u"pressed")
        return ArtEffect::Pressed;
    if (text == u"rollover")
        return ArtEffect::Rollover;
    return std::nullopt;
}

// The name becomes a C++ function name as well as a file stem, hence the rules of an identifier.
bool isPlainName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

ManifestResult Manifest_Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {std::nullopt, QStringLiteral("%1: %2").arg(path, file.errorString())};

    Manifest manifest;
    QSet<QString> names;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Counted before comments and blank lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        // Only line ends are cut, not tabs, so an empty last field still counts as one of the
        // five.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString& what) {
            return ManifestResult{std::nullopt, QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(what)};
        };
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 5)
            return fail(QStringLiteral("expected 5 TAB-separated fields, found %1").arg(fields.size()));
        const QString& name = fields[0];
        if (!isPlainName(name))
            return fail(QStringLiteral("\"%1\" is not a usable name").arg(name));
        // Images and sounds share this set, since both become functions in the same scope.
        if (names.contains(name))
            return fail(QStringLiteral("\"%1\" appears twice").arg(name));
        names.insert(name);

        if (fields[1] == u"wav") {
            manifest.sounds.append({name, fields[4]});
            continue;
        }
        ManifestImage image;
        image.name = name;
        image.role = fields[4];
        const auto count = fileCountOf(fields[1]);
        if (!count)
            return fail(QStringLiteral("scales \"%1\" are not 1, 1,2 or 1,2,3").arg(fields[1]));
        image.fileCount = *count;
        const auto size = sizeOf(fields[2]);
        if (!size)
            return fail(QStringLiteral("size \"%1\" is not WIDTHxHEIGHT").arg(fields[2]));
        image.size = *size;
        // For a row named Btn, "-" gives the source Btn without an effect, and "Base:pressed"
        // gives Base and Pressed. The first colon splits, so "Base:pressed:x" asks for the effect
        // "pressed:x" and fails.
        const QString source = fields[3] == u"-" ? name : fields[3];
        const qsizetype colon = source.indexOf(u':');
        image.source = colon < 0 ? source : source.left(colon);
        const auto effect = effectOf(colon < 0 ? QString() : source.mid(colon + 1));
        if (!effect || !isPlainName(image.source))
            return fail(QStringLiteral("source \"%1\" is not NAME or NAME:effect").arg(fields[3]));
        image.effect = *effect;
        manifest.images.append(image);
    }
    return {manifest, {}};
}
