#include "engine/data/ftp_data_socket_process.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_directory_item_parser.h"
#include "framework/core/clock.h"

#include <QByteArrayView>

namespace {

// Where the first CR LF at or after from starts, or -1. Looking for the LF
// alone is memchr's work, many times faster than a search for the pair.
qsizetype LineEnd(QByteArrayView text, qsizetype from)
{
    for (qsizetype lf = text.indexOf('\n', from); lf >= 0; lf = text.indexOf('\n', lf + 1)) {
        if (lf > from && text[lf - 1] == '\r')
            return lf - 1;
    }
    return -1;
}

} // namespace

void FTP_DataSocketProcess::Run()
{
    if (!Parent)
        return;
    FTP_DataSocket& data = *Parent;
    const FTP_DataPurpose purpose = data.GetPurpose();
    if (!FTP_IsListing(purpose))
        return;

    const FTP_DirectoryItemParser parser;
    // One reading of the clock for every line of the block.
    const QDateTime now = tw::Clock_Now();
    const QByteArrayView crlf("\r\n");

    // Lines end with CR LF; a lone CR or LF stays inside its line.
    for (qsizetype start = 0; start < Buffer.size();) {
        qsizetype end = LineEnd(Buffer, start);
        if (end < 0)
            end = Buffer.size();
        const QByteArrayView raw = QByteArrayView(Buffer).sliced(start, end - start);
        start = end + crlf.size();
        if (raw.trimmed().isEmpty())
            continue;
        // Decoded with its CR LF, which its report keeps: the parser reads the
        // line without it, and the report needs no copy of its own.
        const QString text = end < Buffer.size()
            ? QString::fromUtf8(QByteArrayView(raw.data(), raw.size() + crlf.size()))
            : QString::fromUtf8(raw) + QLatin1String("\r\n");
        const QStringView line = QStringView(text).chopped(crlf.size());
        data.ResetCloseWatchDog();

        const FTP_DirectoryItemPtr entry = parser.Parse(line, now);
        if (!entry || entry->Name == u"." || entry->Name == u"..")
            continue;
        // Each line's handling is an entry point of its own: a failure in one
        // ends the connection, not the process.
        data.Report({.Kind = FTP_DataReportKind::Entry,
                     .Location = u"[FTP_DataSocketProcess] Run (line)",
                     .Purpose = purpose,
                     .Line = text,
                     .Entry = entry});
    }
}
