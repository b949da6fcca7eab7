#include "mainwindow/servers/log/connection_log_text.h"

#include "common/number_format.h"

#include <QLocale>
#include <QRegularExpression>

QStringList ConnectionLog_Lines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // What follows the last line end is a line only when it holds text.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line += u'\n';
    return lines;
}

QString ConnectionLog_Entry(const QString& line, qint64 kind, const QDateTime& at)
{
    const QDate day = at.date();
    const QTime time = at.time();
    return u'[' + Number_Format(double(kind), u"0#") + QStringLiteral("] ") + QString::number(day.month()) + u'/'
           + QString::number(day.day()) + u' ' + Number_Format(time.hour(), u"0#") + u':'
           + Number_Format(time.minute(), u"0#") + u':' + Number_Format(time.second(), u"0#") + u' ' + line;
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
