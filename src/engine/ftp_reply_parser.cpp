/*
 * Picks codes, paths and sizes out of single reply lines by position, leaving number reading to
 * the listing parser's reader.
 */
#include "engine/ftp_reply_parser.h"

#include "engine/data/ftp_listing_number.h"

FTP_Reply FTP_ParseReplyLine(const QString& line)
{
    FTP_Reply reply;
    reply.Line = line;
    if (line.indexOf(QLatin1Char(' ')) == 3) {
        reply.Code = FTP_LeadingInteger(QStringView(line).left(3));
        reply.Text = line.mid(4);
    }
    return reply;
}

QString FTP_QuotedPath(const QString& line)
{
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0)
        return {};
    QString path;
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('"')) {
            path += line[i];
            continue;
        }
        // The second quote of a pair is skipped here, or the next pass would take it as the
        // closing one.
        if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            path += QLatin1Char('"');
            ++i;
            continue;
        }
        break;
    }
    return path;
}

qint64 FTP_SizeReply(const QString& line)
{
    // Without a blank indexOf gives -1, so mid(0) keeps the whole line and a bare "213" reads as
    // 213.
    const QStringView text = QStringView(line).mid(line.indexOf(QLatin1Char(' ')) + 1).trimmed();
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    return FTP_LeadingInteger(blank < 0 ? text : text.mid(blank + 1));
}

qint64 FTP_LeadingInteger(QStringView text)
{
    return ftp_listing::ReadNumber(text);
}
