/*
 * Copies the plain runs between line ends and puts lineEnd_ in place of each line end. afterCr_
 * carries over from one Convert call to the next, so the blocks of a transfer must come in order,
 * with Restart before another transfer.
 */
#include "engine/data/ftp_line_ends.h"

#include <utility>

FTP_LineEndConverter::FTP_LineEndConverter(QByteArray lineEnd) : lineEnd_(std::move(lineEnd)) {}

QByteArray FTP_LineEndConverter::Convert(QByteArrayView block)
{
    QByteArray out;
    out.reserve(block.size() + block.size() / 16 + lineEnd_.size());
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c != '\r' && c != '\n') {
            afterCr_ = false;
            continue;
        }
        // The run before the line end goes out first: "a\r" then "\nb" gives "a", lineEnd_, and
        // "b" from the second block.
        out.append(block.sliced(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        // The LF of a CR LF: the CR already gave the line end.
        if (c == '\n' && std::exchange(afterCr_, false))
            continue;
        out.append(lineEnd_);
        afterCr_ = c == '\r';
    }
    out.append(block.sliced(plainFrom));
    return out;
}

void FTP_LineEndConverter::Restart()
{
    afterCr_ = false;
}

QByteArray FTP_LineEndConverter::Network()
{
    return QByteArrayLiteral("\r\n");
}

QByteArray FTP_LineEndConverter::Local()
{
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}
