#pragma once

#include <QString>

namespace tw {

// How a rename that never replaces an entry went.
enum class RenameOutcome {
    Renamed,
    Taken,            // an entry of that name is there: nothing was moved
    OtherFileSystem,  // the target lies on another file system: nothing was moved
    Failed,           // the system refused it otherwise: nothing was moved
};

// Renames the entry at from (a file, a folder or a link itself) to to in one
// step that fails where to exists, whatever appears there meanwhile. A file
// system without such a step (Linux's RENAME_NOREPLACE) first makes an empty
// entry of the source's kind at to, which fails where one is there, and
// lets the rename replace that one only.
RenameOutcome RenameNoReplace(const QString& from, const QString& to);

} // namespace tw
