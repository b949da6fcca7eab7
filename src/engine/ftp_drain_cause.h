#pragma once

// Why the replies in flight are drained: a transfer was cut short, and the
// control connection waits to be in step with the server before its end.
enum class FTP_DrainCause {
    None,  // nothing is drained
    Abort, // the user's abort: the transfer's end stage goes on
    Stall, // a stall: the run fails with the stall's text
};
