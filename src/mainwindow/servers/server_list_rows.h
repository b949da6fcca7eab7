#pragma once

#include "engine/ftp_server.h"

namespace tw {
class ListBox;
}

// The server a row of the servers list stands for; nil for a heading or a
// separator, and for row -1 (none selected).
FTP_ServerPtr ServerList_ServerAt(const tw::ListBox& list, qint64 row);
