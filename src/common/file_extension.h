#pragma once

#include <QString>

// The text after the last "." of a file name, in lower case; empty when the
// name has no "." or ends in one. "Archive.TAR.GZ" gives "gz", ".profile" "profile".
QString Files_GetExtension(const QString& name);
