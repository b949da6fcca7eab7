#pragma once

#include "engine/data/ftp_data_report.h"

#include <QString>

// Why a transfer is not whole, as its failure tells it: what its data
// connection's end was (listing: the transfer was a listing, else a file).
QString FTP_TransferCutText(const FTP_DataReport& report, bool listing);
// A file that ended whole on its data connection but short of the size the server announced.
QString FTP_DownloadShortText(qint64 bytes, qint64 announced);
