/*
 * Composes the two label texts from what the caller passes in, reading no settings itself.
 */
#include "updates/program_labels.h"

#include <QRegularExpression>

QString VersionLabel_Text(const QString& appVersion)
{
    // A pointer takes 8 bytes in a 64-bit build, so there "1.5.3" becomes "1.5.3 64bit".
    constexpr bool k64Bit = sizeof(void*) == 8;
    return appVersion + (k64Bit ? QStringLiteral(" 64bit") : QStringLiteral(" 32bit"));
}

QString NoticeLabel_Text(const QString& notice)
{
    // CR LF comes first in the pattern: otherwise its two characters would match singly and give
    // two dashes.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = notice;
    return text.replace(lineEnd, QStringLiteral(" - "));
}
