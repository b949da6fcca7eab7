#pragma once

#include "common/c_list_box.h"
#include "framework/core/ref.h"

// What an information window needs of the main window that opened it: the
// remote list whose selection it describes and the window's running task.
class InfoOwner {
public:
    virtual ~InfoOwner() = default;

    // The remote file list; each row carries its FTP_DirectoryItemPtr as the
    // cell tag of column 0.
    virtual tw::Ref<cListBox> Info_RemoteList() const = 0;
    // Whether the toolbar's Abort button is enabled now.
    virtual bool Info_AbortEnabled() const = 0;
    // Stops the running task; ask first asks the user.
    virtual void FTP_AbortProcess(bool ask) = 0;
};
