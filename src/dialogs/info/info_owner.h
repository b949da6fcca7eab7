#pragma once

#include "common/c_list_box.h"
#include "engine/ftp_interface_handler.h"
#include "framework/core/ref.h"

#include <QSharedPointer>
#include <QString>

class FTP_CommandSocket;

// What an information window needs of the main window that opened it: the
// remote list whose selection it describes, the window's running task and
// its current connection, and the file operations that carry the window's
// changes to that connection.
class InfoOwner {
public:
    virtual ~InfoOwner() = default;

    // The remote file list; each row carries its FTP_DirectoryItemPtr as the
    // cell tag of column 0.
    virtual tw::Ref<cListBox> Info_RemoteList() const = 0;
    // Whether the toolbar's Abort button is enabled now.
    virtual bool Info_AbortEnabled() const = 0;
    // True while no task runs.
    virtual bool Info_Idle() const = 0;
    // How many operations the window's connections have refused so far (a
    // task ran already): one more after a call means that call was refused.
    virtual qint64 Info_TasksRefused() const = 0;
    // Stops the running task; ask first asks the user.
    virtual void FTP_AbortProcess(bool ask) = 0;
    // The connection the window works on now; nil when it has none.
    virtual QSharedPointer<FTP_CommandSocket> FTP_CurrentConnection() const = 0;

    // Each hands the change to the current connection. path: the folder
    // holding the item, empty for the connection's current folder.
    virtual void File_SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                                     const QString& path) = 0;
    // value: owner + ";" + group.
    virtual void File_SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                                       const QString& path) = 0;
    // Renames an item of the current folder; row and caller come back with the outcome.
    virtual void File_Rename(const QString& oldName, const QString& newName, qint64 row, const FTP_Window& caller) = 0;
};
