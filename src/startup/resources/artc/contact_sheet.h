#pragma once

#include "startup/resources/manifest.h"

#include <QString>

// One PNG for looking at the art: every image at 1x and 2x with its name, on a
// light and on a dark window colour, and the navigation-bar pieces put
// together as a bar in each look. Returns an error text, empty on success.
QString ContactSheet_Write(const Manifest& manifest, const QString& artDir, const QString& path);
