#include "common/file_list_keys.h"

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
