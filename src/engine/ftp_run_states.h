#pragma once

#include "engine/ftp_interface_handler.h"
#include "engine/ftp_overwrite_answer.h"
#include "framework/core/folder_item.h"

#include <QSet>
#include <QString>

// The state of each operation's run on a connection, set afresh when its run starts.

struct FTP_DownloadRun {
    tw::FolderItem Destination{};
    QString StartPath{};
    // The "SIZE" answer for the current binary download, -1 when there was none.
    qint64 ExpectedSize = -1;
    // Items of the run that were refused a local place, and listings of it
    // with lines that gave no entry: the run ends as failed.
    qint64 Refusals = 0;
    // The run has started and has not yet sent its result; its stages do nothing outside a run.
    bool Running = false;
    // An item of the run failed: its one end event says so.
    bool Failed = false;
    // How the current file goes: Replace for a fresh transfer, Resume, Skip,
    // or Stop once the run is cancelled.
    FTP_OverwriteAnswer Status = FTP_OverwriteAnswer::Skip;
};

struct FTP_UploadRun {
    QString StartPath{};
    // The folder the user was looking at, gone back to at the end.
    QString RealCurrentPath{};
    bool RefreshDirectory = false;
    bool Running = false;
    bool Failed = false;
    FTP_OverwriteAnswer Status = FTP_OverwriteAnswer::Skip;
};

struct FTP_DeleteRun {
    QString StartPath{};
    bool RefreshDirectory = false;
};

struct FTP_BatchRun {
    // The change ("Owner", "Group", "Permissions", or several joined by ";"),
    // its value and the recursion: a call during a run changes them for
    // every row not yet done.
    QString Change{};
    QString NewValue{};
    bool FolderItems = false;
    // Which of a row's several changes goes next, from 1.
    qint64 Pointer = 1;
    QString StartPath{};
    bool RefreshDirectory = false;
    // A change of a row with several changes went out in "BATCH-START": its
    // reply continues the row, whatever the code ("200" or "250").
    bool ChangePending = false;
    // The server refused a change of the current row.
    bool RowRefused = false;
};

struct FTP_FolderSizeRun {
    // Where the total goes back to: the caller of the last call.
    FTP_Window Caller{};
    qint64 Row = 0;
    QString StartPath{};
};

struct FTP_CopyRun {
    // A move's destination folder.
    QString Destination{};
    // The local paths of a move's uploaded rows that went up: only a source
    // whose whole copy is among them is deleted.
    QSet<QString> Arrived{};
};

struct FTP_RenameRun {
    QString OldName{};
    QString NewName{};
    qint64 Index = 0;
    FTP_Window Caller{};
};

// The link being entered: the folder that holds it, its name, and the
// path the "CWD" names (kept apart from the folder a login asks for).
struct FTP_LinkRun {
    QString Folder{};
    QString Name{};
    QString Path{};
};
