/*
 * Turns a key's character code into an action and carries it out on the list's selected row.
 */
#include "common/file_list_keys.h"

#include "framework/gui/list_box.h"

FileListKey FileList_KeyOf(QChar key)
{
    switch (key.unicode()) {
    case 8:   // Backspace
    case 127: // Delete
        return FileListKey::Delete;
    case 13: // Return
    case 3:  // Enter
        return FileListKey::Rename;
    default:
        return FileListKey::Other;
    }
}

bool FileList_KeyDown(tw::ListBox* list, QChar key, const std::function<void()>& deleteSelection)
{
    // Checked first, so that neither deleteSelection nor EditCellAt runs without a selected row.
    if (list->ListIndex() < 0)
        return false;
    switch (FileList_KeyOf(key)) {
    case FileListKey::Delete:
        deleteSelection();
        return true;
    case FileListKey::Rename:
        list->EditCellAt(list->ListIndex(), 0);
        // True here would mark the key as used up, as a deleting key is.
        return false;
    case FileListKey::Other:
        return false;
    }
    return false;
}
