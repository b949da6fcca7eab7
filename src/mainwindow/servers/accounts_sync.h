#pragma once

#include "engine/ftp_server.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QWeakPointer>

// What one main window knows of "Accounts.ini": the content it last read or
// wrote and each server's line in it, so that a save can tell this window's
// own changes from another window's and apply only its own.
struct AccountsSync {
    // A load read the file (or found none): saves may write it.
    bool loaded = false;
    // A save was asked for while a load ran.
    bool saveAfterLoad = false;
    // The secret store could not answer during the running load.
    bool storeFailed = false;
    QByteArray bytes;
    // UniqueID -> line as last read or written.
    QHash<QString, QString> lines;
    // The identifiers this window's load made up for lines without one, until
    // a save has written them: the file's lines without one are these servers.
    QSet<QString> madeIDs;
    // The records this window handed out, by UniqueID: a reload updates them
    // in place, so a connection holding one keeps saving through it.
    QHash<QString, QWeakPointer<FTP_Server>> records;
    // The server the settings form edits; empty for a new one.
    QString editedID;
};
