#pragma once

#include "startup/resources/manifest.h"

#include <QString>

// The list the accessors are generated from, one X-macro line per resource:
// TW_IMAGE(Name, fileCount) and TW_SOUND(Name). The file is rewritten only when
// its text changes, so an art change rebuilds no code. Returns an error text.
QString AccessorList_Write(const Manifest& manifest, const QString& path);
