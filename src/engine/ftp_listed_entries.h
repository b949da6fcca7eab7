#pragma once

#include "engine/data/ftp_data_report.h"

#include <QString>

class FTP_FileTransferQueue;
class FTP_InterfaceHandler;
class FTP_WalkTrail;

// Where the entries of a listing go: a plain listing reports them, the
// recursive runs put them into their work queue right behind the row being
// worked on, so the walk goes depth first, and tell their walk's trail; the
// folder size also sums them up. Every entry's line is passed on for the
// connection log.
struct FTP_ListedEntryTargets {
    FTP_InterfaceHandler& Listener;
    FTP_FileTransferQueue& DeleteQueue;
    FTP_FileTransferQueue& BatchQueue;
    FTP_FileTransferQueue& TransferQueue;
    FTP_FileTransferQueue& SizeQueue;
    qint64& FolderComputedSize;
    FTP_WalkTrail& Trail;
    // The folder listed: the current one.
    QString CurrentPath;
};

// One entry report, as the purpose its listing was received for has it.
void FTP_TakeListedEntry(const FTP_ListedEntryTargets& targets, const FTP_DataReport& report);
