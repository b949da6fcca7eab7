/*
 * Maps the way a data connection ended to the sentence shown for a failed transfer. Only a reset
 * is worded differently for a listing and a file; a download's missing bytes have a text of their
 * own.
 */
#include "engine/ftp_transfer_cut_text.h"

#include "engine/data/ftp_data_socket_close_watchdog.h"

QString FTP_TransferCutText(const FTP_DataReport& report, bool listing)
{
    switch (report.End) {
    case FTP_TransferEnd::Reset:
        return listing ? QStringLiteral("Transfer aborted: the data connection was reset before the listing's end.")
                       : QStringLiteral("Transfer aborted: the data connection was reset before the file's end.");
    case FTP_TransferEnd::Silent:
        // The limit is kept in milliseconds; the whole-number division drops any part of a second.
        return QStringLiteral("Transfer aborted: no data came for %1 s and the data connection did not close.")
            .arg(FTP_DataSocketCloseWatchDog::kSilentLimitMs / 1000);
    case FTP_TransferEnd::Failed:
        return QStringLiteral("Transfer aborted: the data connection failed: %1").arg(report.Error);
    case FTP_TransferEnd::WriteFailed:
        return QStringLiteral("The data that came could not all be written to the local file.");
    case FTP_TransferEnd::Short:
        return QStringLiteral("File partially uploaded.");
    case FTP_TransferEnd::Complete:
        // Complete leaves the switch for the empty text below, so an empty result means that
        // nothing was cut.
        break;
    }
    return {};
}

QString FTP_DownloadShortText(qint64 bytes, qint64 announced)
{
    return QStringLiteral("File partially downloaded: %1 of %2 bytes came.").arg(bytes).arg(announced);
}
