#pragma once

#include <QChar>

#include <functional>

namespace tw {
class ListBox;
}

// What a key pressed in a file list asks of its selected row.
enum class FileListKey { Other, Delete, Rename };

// Backspace and Delete delete; Return and Enter rename in place.
FileListKey FileList_KeyOf(QChar key);

// A key pressed in a file list with a row selected: a deleting key runs
// deleteSelection and is used up; a renaming key opens the row's name for
// editing and goes on to the list. False when no row is selected.
bool FileList_KeyDown(tw::ListBox* list, QChar key, const std::function<void()>& deleteSelection);
