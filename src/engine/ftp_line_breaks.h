#pragma once

#include <QString>
#include <QStringView>

// A line break or NUL inside a command would let a name, path or value typed by
// the user smuggle a second command to the server. Every argument is checked
// against this before it goes out.
inline bool FTP_HoldsLineBreak(QStringView text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

// The reply an operation gets in place of the server's when its command is refused.
inline constexpr qint64 kFTP_LineBreakRefusalCode = 501;
inline QString FTP_LineBreakRefusal()
{
    return QStringLiteral("Command refused: it holds a line break.");
}
