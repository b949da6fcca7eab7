#pragma once

#include <QString>

// The folder that holds a remote path: "/pub/incoming/new" gives
// "/pub/incoming". A final "/" names the same folder and is dropped first
// ("/pub/incoming/" gives "/pub"); a first-level folder and the root itself
// give "/", never the empty text that would read as no answer. A path without
// any "/" has nothing to cut and stays as it is.
QString Remote_ParentPath(const QString& path);
