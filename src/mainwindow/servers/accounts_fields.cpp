/*
 * Converts single fields of an account line between text and values. Readers answer malformed text
 * with a default or an empty optional instead of throwing, so one bad field does not cost the rest
 * of the line. Writers of free text take out the characters that would split the line.
 */
#include "mainwindow/servers/accounts_fields.h"

#include "app/preferences_format.h"

#include <QRegularExpression>

namespace {

constexpr QStringView kAccountsDateForm = u"yyyy-MM-dd HH:mm:ss";

} // namespace

QStringList Accounts_Fields(const QString& line)
{
    // A line of 15 fields loses its last two, and one of 5 gains eight empty ones, so callers may
    // index up to 12 unchecked.
    QStringList fields = line.split(QChar(9));
    if (fields.size() > kAccountsFieldCount)
        fields.resize(kAccountsFieldCount);
    while (fields.size() < kAccountsFieldCount)
        fields.append(QString());
    return fields;
}

QString Accounts_LineID(const QString& line)
{
    return Accounts_Fields(line).at(kAccountsFieldCount - 1);
}

QString Accounts_StripBreaks(const QString& text)
{
    QString stripped = text;
    stripped.remove(QChar(9)).remove(QChar(13)).remove(QChar(10));
    return stripped;
}

QString Accounts_StripLineEnds(const QString& text)
{
    QString stripped = text;
    stripped.remove(QChar(13)).remove(QChar(10));
    return stripped;
}

qint64 Accounts_ReadPort(QStringView field)
{
    return Prefs_IntegerValue(field);
}

qint64 Accounts_ReadProtocol(QStringView field)
{
    // Matches just the number at the start: "2.0abc" is read as 2, while "2.5" equals none of the
    // kept values and gives 0.
    static const QRegularExpression leadingNumber(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(field);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).toDouble();
    for (const qint64 kept : {1, 2, 3}) {
        if (value == double(kept))
            return kept;
    }
    return 0;
}

bool Accounts_ReadFlag(QStringView field)
{
    return field == u"1";
}

QString Accounts_WriteFlag(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString Accounts_ReadPaths(QStringView field)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(field.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QString::fromUtf8(*decoded);
}

QString Accounts_WritePaths(const QStringList& paths)
{
    // TAB separates the paths once they are joined, so one inside a path would make it read back
    // as two. Base64 then hides the separators from the split of the line.
    QStringList kept;
    for (const QString& path : paths)
        kept.append(Accounts_StripBreaks(path));
    const QString joined = kept.join(QChar(9));
    if (joined.isEmpty())
        return {};
    return QString::fromLatin1(joined.toUtf8().toBase64());
}

std::optional<QDateTime> Accounts_ReadDate(QStringView field)
{
    const QDateTime date = QDateTime::fromString(field.toString(), kAccountsDateForm.toString());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString Accounts_WriteDate(const QDateTime& date)
{
    return date.toString(kAccountsDateForm.toString());
}
