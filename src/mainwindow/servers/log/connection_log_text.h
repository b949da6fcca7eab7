#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The texts of the connection log: what an entry of a log file holds and
// which file it goes to.

// The lines of text, each one entry of the log ending with the platform's line
// end (LF): every CR, LF and CR LF ends a line, and a last line without one
// gets one. An empty text has none.
QStringList ConnectionLog_Lines(const QString& text);

// "[", kind as two digits, "] ", then month/day and the time of at, a blank
// and the line.
QString ConnectionLog_Entry(const QString& line, qint64 kind, const QDateTime& at);

// "Connection #1,024 - 2019-03-09.log": the connection number grouped by
// thousands with the locale's separator, and the local date of the entry.
QString ConnectionLog_FileName(qint64 connectionNumber, const QDate& day);

// The mark line of the log window: 72 "-", then "[", count as at least two
// digits, "]" and the line end.
QString ConnectionLog_MarkLine(qint64 count);
