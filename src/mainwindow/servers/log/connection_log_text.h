#pragma once

#include <QDateTime>
#include <QString>

// The texts of the connection log: what an entry of a log file holds and
// which file it goes to.

// Every CR, LF and CR LF of text as the platform's line end (LF).
QString ConnectionLog_PlatformLineEnds(const QString& text);

// "[", kind as two digits, "] ", then month/day and the time of at, a blank
// and the text: the date and time stand before the first line only.
QString ConnectionLog_Entry(const QString& text, qint64 kind, const QDateTime& at);

// "Connection #1,024 - 2019-03-09.log": the connection number grouped by
// thousands with the locale's separator, and the local date of the entry.
QString ConnectionLog_FileName(qint64 connectionNumber, const QDate& day);

// The mark line of the log window: 72 "-", then "[", count as at least two
// digits, "]" and the line end.
QString ConnectionLog_MarkLine(qint64 count);
