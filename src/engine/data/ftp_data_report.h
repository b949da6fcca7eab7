#pragma once

#include "engine/data/ftp_data_purpose.h"
#include "engine/ftp_directory_item.h"
#include "framework/core/folder_item.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// What a data connection tells its control connection. The data side never
// calls the control side: it queues reports, and the control side takes them
// in the order they were made from its own events, so none of its reactions
// (which may end or destroy the connection) runs inside a data-socket callback.
enum class FTP_DataReportKind {
    Progress, // Bytes more of the transfer went in or out
    Entry,    // one listed entry: Line as it came (with its CR LF), Entry as parsed
    Ended,    // the transfer of Purpose is over on the data side: End says how, Bytes how much
    Error,    // the connection failed; Code is the socket error's
    Fault,    // an exception nothing caught on the data side: the connection can no longer be trusted
};

// How a transfer ended on the data side.
enum class FTP_TransferEnd {
    Complete,    // every byte went; a download may still be shorter than the server announced
    WriteFailed, // the local file did not take every byte of a download
    Short,       // an upload sent less than its file holds
    Silent,      // the data connection stayed open and silent after the "226": the server stopped short
    Reset,       // the data connection was reset, or a protected one ended without the server's close
                 // notify: what came is not known to be the whole
    Failed,      // the data connection failed (its TLS handshake, say): it never carried the data,
                 // whatever the server says after it; Error says how
};

struct FTP_DataReport {
    FTP_DataReportKind Kind = FTP_DataReportKind::Progress;
    // The data side's entry point the report arose in, under which an
    // exception of its handling is logged; empty when the control side called.
    QStringView Location{};
    FTP_DataPurpose Purpose = FTP_DataPurpose::None;
    qint64 Bytes = 0;
    FTP_TransferEnd End = FTP_TransferEnd::Complete;
    qint64 Code = 0;
    QString Line{};
    // Line's bytes were not UTF-8: it was read as ISO 8859-1.
    bool Latin1 = false;
    // Why a data connection that Failed did: the socket's error.
    QString Error{};
    FTP_DirectoryItemPtr Entry{};
    // The Ended of a listing: its lines that gave no entry, other than its
    // "total" line, as they came and without their line ends.
    QStringList Unread{};
    // The transfer's local file.
    tw::FolderItem File{};
};
