#pragma once

#include "engine/ftp_reply_parser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What a server sent past the bounds of a reply.
enum class FTP_ReplyOverrun {
    None,
    Line,  // a line longer than any reply line
    Reply, // a reply of more lines than any reply holds
};

// The framing of the control connection, free of sockets so it can be fuzzed:
// received bytes go in as they come and each line comes out once its line end
// (CR LF, or a lone LF from a sloppy server) is in. Only the new bytes are
// looked at, and only an unfinished line is held, so whatever a server sends
// costs no more than a line's worth.
//
// A reply runs to its line with a code (a multi-line reply's lines before it
// carry none). Past a bound the reader stops: it holds nothing, takes nothing
// more, and tells what overran; what the server meant can no longer be known.
class FTP_ReplyReader {
public:
    // Far above what servers send: a reply line, and a whole reply of many lines.
    static constexpr qsizetype kLineLimit = 64 * 1024;
    static constexpr qsizetype kReplyLimit = 1024 * 1024;

    explicit FTP_ReplyReader(qsizetype lineLimit = kLineLimit, qsizetype replyLimit = kReplyLimit);

    // The lines that bytes complete, oldest first.
    struct Lines {
        // Their text as received, line ends included (for the log).
        QByteArray Text;
        QList<FTP_Reply> Replies;
    };
    Lines Read(QByteArrayView bytes);

    FTP_ReplyOverrun Overrun() const;
    // Part of a reply is in and its last line is not.
    bool ReplyUnderway() const;
    // The bytes held: the unfinished line.
    qsizetype Held() const;
    // For a new connection.
    void Clear();

private:
    // Takes the line of held plus line; false once a bound is passed.
    bool TakeLine(QByteArrayView line, Lines& lines);
    void Overran(FTP_ReplyOverrun overrun);

    qsizetype lineLimit_;
    qsizetype replyLimit_;
    QByteArray held_;
    // The bytes of the reply under way, lines before its coded one.
    qsizetype replyBytes_ = 0;
    FTP_ReplyOverrun overrun_ = FTP_ReplyOverrun::None;
};
