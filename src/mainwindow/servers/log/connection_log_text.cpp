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

// Scanned by hand: every listing line passes through here.
QStringList ConnectionLog_Lines(const QString& text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, at - start) + u'\n');
        if (c == u'\r' && at + 1 < size && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    // What follows the last line end is a line only when it holds text.
    if (start < size)
        lines.append(text.mid(start) + u'\n');
    return lines;
}

// Built straight into one string: an entry is made for every listing line.
QString ConnectionLog_Entry(const QString& line, qint64 kind, const QDateTime& at)
{
    constexpr qsizetype kStampLength = 20;
    const QDate day = at.date();
    const QTime time = at.time();
    QString entry;
    entry.reserve(kStampLength + line.size());
    entry += u'[';
    entry += Number_Format(double(kind), u"0#");
    entry += QLatin1String("] ");
    entry += QString::number(day.month());
    entry += u'/';
    entry += QString::number(day.day());
    entry += u' ';
    connectionLog_AppendTwoDigits(entry, time.hour());
    entry += u':';
    connectionLog_AppendTwoDigits(entry, time.minute());
    entry += u':';
    connectionLog_AppendTwoDigits(entry, time.second());
    entry += u' ';
    entry += line;
    return entry;
}

QString ConnectionLog_FileName(qint64 connectionNumber, const QDate& day)
{
    QString number = Number_Format(double(connectionNumber), u"###,###,###,###");
    number.replace(u',', QLocale().groupSeparator());
    return QStringLiteral("Connection #") + number + QStringLiteral(" - ") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".log");
}

QString ConnectionLog_MarkLine(qint64 count)
{
    constexpr int kMarkDashes = 72;
    return QString(kMarkDashes, u'-') + u'[' + Number_Format(double(count), u"00") + u']' + u'\n';
}
