#include "engine/data/ftp_data_socket_process.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_directory_item_parser.h"
#include "engine/ftp_server_text.h"
#include "framework/core/clock.h"

#include <QByteArrayView>
#include <QList>

namespace {

// The summary line of ls-based servers: "total" and the blocks the folder takes.
bool IsListingSummary(QStringView line)
{
    const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && words.size() <= 2 && words.front().compare(u"total", Qt::CaseInsensitive) == 0;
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

    // A line ends at LF, with or without a CR before it; a lone CR stays
    // inside its line. Text after the last LF is a line too.
    const QLatin1String kCrLf("\r\n");
    for (qsizetype start = 0; start < Buffer.size();) {
        // Looking for the LF alone is memchr's work.
        qsizetype end = Buffer.indexOf('\n', start);
        const bool ended = end >= 0;
        if (!ended)
            end = Buffer.size();
        QByteArrayView raw = QByteArrayView(Buffer).sliced(start, end - start);
        start = end + 1;
        const bool endedWithCrLf = ended && raw.endsWith('\r');
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.trimmed().isEmpty())
            continue;
        // Decoded with its CR LF where it came with one, which its report
        // keeps: the parser reads the line without it, and the report needs
        // no copy of its own.
        FTP_ServerText decoded = endedWithCrLf
            ? FTP_DecodeServerText(QByteArrayView(raw.data(), raw.size() + kCrLf.size()))
            : FTP_DecodeServerText(raw);
        if (!endedWithCrLf)
            decoded.Text += kCrLf;
        const QString& text = decoded.Text;
        const QStringView line = QStringView(text).chopped(kCrLf.size());
        data.ResetCloseWatchDog();

        const FTP_DirectoryItemPtr entry = parser.Parse(line, now);
        if (!entry && !IsListingSummary(line))
            data.ListingLineUnread(line.toString());
        if (!entry || entry->Name == u"." || entry->Name == u"..")
            continue;
        // Each line's handling is an entry point of its own: a failure in one
        // ends the connection, not the process.
        data.Report({.Kind = FTP_DataReportKind::Entry,
                     .Location = u"[FTP_DataSocketProcess] Run (line)",
                     .Purpose = purpose,
                     .Line = text,
                     .Latin1 = decoded.Latin1,
                     .Entry = entry});
    }
}
