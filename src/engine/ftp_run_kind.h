#pragma once

// The runs of a connection, one at a time.
enum class FTP_RunKind {
    None,
    Login,
    Listing,
    RawCommand,
    Download,
    Upload,
    Deletion,
    Batch,
    FolderSize,
    Rename,
    CreateDirectory,
};
