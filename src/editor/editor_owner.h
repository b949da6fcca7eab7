#pragma once

#include "common/editor_window_api.h"

#include "framework/core/folder_item.h"

#include <QString>

// What an editor window needs of the main window that opened it (Dlg_Main
// implements it).
class EditorOwner {
public:
    virtual ~EditorOwner() = default;
    // True while the main window runs no operation.
    virtual bool Editor_OwnerIdle() const = 0;
    // The flag that the main window is trying to close.
    virtual bool Editor_OwnerClosing() const = 0;
    virtual void Editor_SetOwnerClosing(bool closing) = 0;
    // Sets the editor's entry of the main window's editor list to nil.
    virtual void Editor_ReleaseSlot(qint64 windowID) = 0;
    virtual void Editor_EnableMenuItems() = 0;
    // True while the main window's current connection is for `account`.
    virtual bool Editor_ConnectedTo(const EditorSourceAccount& account) const = 0;
    // Uploads `file` into the remote `folder` over the current connection,
    // answering the file-exists question with replace for this file only.
    // False, and nothing started, unless that connection is for `account`.
    virtual bool Editor_Upload(const EditorSourceAccount& account, const tw::FolderItem& file, const QString& folder) = 0;
};
