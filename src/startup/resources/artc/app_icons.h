#pragma once

#include <QString>

// The program icon's hicolor theme set for the desktop entry:
// iconsDir/<N>x<N>/apps/tarnwell.png for 16, 32, 48 and 256, drawn from
// Icon_App_Small (16, 32) and Icon_App (the others), and the drawing itself as
// iconsDir/scalable/apps/tarnwell.svg. Returns an error text, empty on success.
QString AppIcons_Write(const QString& artDir, const QString& iconsDir);
