#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// One line of a server's reply on the control connection.
struct FTP_Reply {
    qint64 Code = 0; // 0 when the line does not start with a code and a blank
    QString Text;    // the line after the code and its blank; empty without a code
    QString Line;    // the whole line, without its line end

    friend bool operator==(const FTP_Reply&, const FTP_Reply&) = default;
};

// The framing of the control connection, free of sockets and state so it can be
// fuzzed. Received text is complete once it ends with a line end (CR LF, or a
// lone LF from a sloppy server); until then nothing is returned and buffer is
// left to grow. A complete buffer is taken out whole and its lines returned,
// oldest first. The engine reacts to the last line only: each command gets one
// reply, and a multi-line reply's last line carries its code.
QList<FTP_Reply> FTP_ParseReplies(QByteArray& buffer);

// A line's code is the three characters before a blank in the 4th place, read
// as a number as far as they form one ("226 Done" -> 226; "226-Done", "226"
// and "Hi, there" -> 0).
FTP_Reply FTP_ParseReplyLine(const QString& line);

// The text between the first and the second double quote ("" without quotes):
// the path of a "257" reply.
QString FTP_QuotedPath(const QString& line);

// The integer at the start of text (an optional sign, then digits), truncating
// any fraction; 0 when it does not start with one, saturated when too large.
// Replies and listing lines share one number reader.
qint64 FTP_LeadingInteger(QStringView text);
