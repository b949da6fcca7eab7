#pragma once

#include <QString>
#include <QStringView>

// One line of a server's reply on the control connection.
struct FTP_Reply {
    qint64 Code = 0; // 0 when the line does not start with a code and a blank
    QString Text;    // the line after the code and its blank; empty without a code
    QString Line;    // the whole line, without its line end
    bool Latin1 = false; // the line's bytes were not UTF-8: read as ISO 8859-1

    friend bool operator==(const FTP_Reply&, const FTP_Reply&) = default;
};

// A line's code is the three characters before a blank in the 4th place, read
// as a number as far as they form one ("226 Done" -> 226; "226-Done", "226"
// and "Hi, there" -> 0).
FTP_Reply FTP_ParseReplyLine(const QString& line);

// The path of a "257" reply: the text after the first double quote up to the
// quote that closes it, where a doubled quote stands for one quote inside the
// path ('"/a ""b"" c"' is /a "b" c); the rest of the line when none closes it,
// "" without quotes.
QString FTP_QuotedPath(const QString& line);

// The size of a "213" reply: its last word, blanks around the text aside
// ("213 4096 " and "213 File size 4096" give 4096); 0 when it is no number.
qint64 FTP_SizeReply(const QString& line);

// The integer at the start of text (an optional sign, then digits), truncating
// any fraction; 0 when it does not start with one, saturated when too large.
// Replies and listing lines share one number reader.
qint64 FTP_LeadingInteger(QStringView text);
