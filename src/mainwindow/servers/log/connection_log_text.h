#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The texts of the connection log: what an entry of a log file holds and
// which file it goes to.

// Calls each with every line of text, without its end: every CR, LF and CR LF
// ends a line, and what follows the last end is a line when it holds text.
// Each line is one entry of the log, ending with the platform's line end (LF).
template <class Each>
void ConnectionLog_ForEachLine(QStringView text, Each&& each)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n')
            continue;
        each(text.sliced(start, at - start));
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        each(text.sliced(start));
}

// What stands before each entry: "[", kind as two digits, "] ", then month/day
// and the time of at, and a blank.
QString ConnectionLog_Stamp(qint64 kind, const QDateTime& at);
// The stamp and the line.
QString ConnectionLog_Entry(const QString& line, qint64 kind, const QDateTime& at);

// "Connection #1,024 - 2019-03-09.log": the connection number grouped by
// thousands with the locale's separator, and the local date of the entry.
QString ConnectionLog_FileName(qint64 connectionNumber, const QDate& day);

// The mark line of the log window: 72 "-", then "[", count as at least two
// digits, "]" and the line end.
QString ConnectionLog_MarkLine(qint64 count);
