#include "engine/ftp_reply_parser.h"

#include "engine/data/ftp_listing_number.h"

QList<FTP_Reply> FTP_ParseReplies(QByteArray& buffer)
{
    if (!buffer.endsWith('\n'))
        return {};
    const QByteArray text = std::exchange(buffer, QByteArray());
    QList<FTP_Reply> replies;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        QByteArrayView line(text.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        replies.append(FTP_ParseReplyLine(QString::fromUtf8(line)));
        start = end + 1;
    }
    return replies;
}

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
    const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

qint64 FTP_LeadingInteger(QStringView text)
{
    return ftp_listing::ReadNumber(text);
}
