/*
 * Builds the connection log's texts: the stamped entry, the name of a day's file and the mark
 * line. An entry is its stamp followed by the line as given, with no line break added. The
 * functions keep no state, and the caller supplies the date and time.
 */
#include "mainwindow/servers/log/connection_log_text.h"

#include "common/number_format.h"

#include <QLocale>

namespace {

// A number of 0 to 99 as the mask "0#" gives it: two digits.
void connectionLog_AppendTwoDigits(QString& text, int number)
{
    text += QChar(u'0' + number / 10);
    text += QChar(u'0' + number % 10);
}

} // namespace

QString ConnectionLog_Stamp(qint64 kind, const QDateTime& at)
{
    // The longest stamp with a two-digit kind, as in "[05] 12/31 14:05:09 " with its final space.
    constexpr qsizetype kStampLength = 20;
    const QDate day = at.date();
    const QTime time = at.time();
    QString stamp;
    stamp.reserve(kStampLength);
    stamp += u'[';
    // The usual kinds skip the general formatter; a negative or longer one goes through it.
    if (kind >= 0 && kind < 100)
        connectionLog_AppendTwoDigits(stamp, int(kind));
    else
        stamp += Number_Format(double(kind), u"0#");
    stamp += QLatin1String("] ");
    stamp += QString::number(day.month());
    stamp += u'/';
    stamp += QString::number(day.day());
    stamp += u' ';
    connectionLog_AppendTwoDigits(stamp, time.hour());
    stamp += u':';
    connectionLog_AppendTwoDigits(stamp, time.minute());
    stamp += u':';
    connectionLog_AppendTwoDigits(stamp, time.second());
    stamp += u' ';
    return stamp;
}

QString ConnectionLog_Entry(const QString& line, qint64 kind, const QDateTime& at)
{
    return ConnectionLog_Stamp(kind, at) + line;
}

QString ConnectionLog_FileName(qint64 connectionNumber, const QDate& day)
{
    QString number = Number_Format(double(connectionNumber), u"###,###,###,###");
    // The mask groups with commas, which become the user's own separator.
    number.replace(u',', QLocale().groupSeparator());
    return QStringLiteral("Connection #") + number + QStringLiteral(" - ") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".log");
}

QString ConnectionLog_MarkLine(qint64 count)
{
    constexpr int kMarkDashes = 72;
    // A count of 3 ends the dashes with "[03]".
    return QString(kMarkDashes, u'-') + u'[' + Number_Format(double(count), u"00") + u']' + u'\n';
}
