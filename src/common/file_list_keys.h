#pragma once

#include <QChar>

// What a key pressed in a file list asks of its selected row.
enum class FileListKey { Other, Delete, Rename };

// Backspace and Delete delete; Return and Enter rename in place.
FileListKey FileList_KeyOf(QChar key);
