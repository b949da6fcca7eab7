#pragma once

#include "startup/resources/manifest.h"

#include <QString>

// Writes the resources folder: every image's PNG files, the sound, and nothing
// else (files of images the manifest no longer names are removed). Returns
// an error text, empty on success.
QString Resources_Write(const Manifest& manifest, const QString& artDir, const QString& outDir);
