#pragma once

#include "framework/core/folder_item.h"

#include <QString>

class QObject;

// The server account a file was opened from. A save goes back only through a
// connection for the same account.
struct EditorSourceAccount {
    QString Address; // compared ignoring case
    qint64 Port = 0;
    QString UserID;
    // As the server list names it; not part of the account's identity.
    QString Name;

    bool SameAs(const EditorSourceAccount& other) const;
    // The account as an alert names it: "Name" (host:port), or host:port
    // alone for an account without a name.
    QString Shown() const;
};

// What a main window needs of its editor windows (Dlg_Edit implements it).
class EditorWindowApi {
public:
    virtual ~EditorWindowApi() = default;
    // True while the window shows the remote file `name` of the remote folder
    // `path`, under the name it now saves to.
    virtual bool ShowsRemoteFile(const QString& path, const QString& name) const = 0;
    // The account the window's file came from.
    virtual void SetSourceAccount(const EditorSourceAccount& account) = 0;
    // The upload of `file` that a save started has ended. A null file stands
    // for every upload of the window's connection, ended by the process.
    virtual void SaveEnded(const tw::FolderItem& file, bool success) = 0;
};

// The editor window behind an engine event's caller or a Dialog_Edit entry,
// while it is open; nullptr for anything else.
EditorWindowApi* EditorWindow_Open(QObject* window);
