#pragma once

#include <QtGlobal>

// The file-exists answer remembered for the rest of a job: the window's for
// its own connection, the listener's for a one-shot upload.
struct FileExistsMemory {
    bool* applyToAll;
    qint64* answer;
};
